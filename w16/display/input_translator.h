// What a real screen's input becomes, whatever library or page reports it: keys, typed text in code page 932,
// the mouse in screen coordinates, activation and the request to end. A backend hands each report of its own
// source to one of these calls and takes the input events it appends. The platform's mice had no wheel: a
// turn of the wheel comes as a click of the middle button, which ends a running saver as any button does and
// which the standard controls and dialogs leave alone.
#pragma once

#include <cstdint>
#include <deque>
#include <string_view>

#include "w16/display/cursor_place.h"
#include "w16/display/display.h"

namespace w16::display {

class InputTranslator {
public:
    // The screen is width × height pixels, each shown as scale × scale window pixels; report times count from
    // `startTime` (the source's clock at the display's opening); `modifiers` are those held at that moment.
    void Configure(int width, int height, int scale, uint32_t startTime, uint8_t modifiers);
    // The screen is width × height pixels now.
    void Resize(int width, int height);

    // A key pressed or released; its modifiers are those held with it, and every report after it carries
    // them until the next key.
    void Key(bool down, uint16_t vk, uint8_t modifiers, uint32_t time, std::deque<InputEvent>& out);
    // Committed text, an input method's included, while text input is on.
    void Text(std::string_view utf8, uint32_t time, std::deque<InputEvent>& out);
    // The pointer at window position (windowX, windowY).
    void Motion(int windowX, int windowY, uint32_t time, std::deque<InputEvent>& out);
    void Press(Button button, bool down, int windowX, int windowY, uint32_t time, std::deque<InputEvent>& out);
    void Wheel(int dx, int dy, uint32_t time, std::deque<InputEvent>& out);
    // The window got or lost the keyboard's focus.
    void Focus(bool gained, uint32_t time, std::deque<InputEvent>& out);
    // The window was closed, or the program asked to end.
    void Close(uint32_t time, std::deque<InputEvent>& out);

    // The cursor as the last MouseMove (or SetCursor) put it, in screen coordinates.
    int CursorX() const { return cursor_.X(); }
    int CursorY() const { return cursor_.Y(); }
    // Where the cursor is when the display opens; no event.
    void SetCursor(int x, int y);
    // Where the cursor is is not known when the display opens (a Wayland compositor, or a web page, tells a
    // program only once the pointer moves over its window): the first position reported is a MouseMove even
    // where it is the cursor's present one, and CursorKnown is false until then.
    void ForgetCursor() { cursorKnown_ = false; }
    bool CursorKnown() const { return cursorKnown_; }
    // The program moved the cursor to (x, y) (clamped to the screen) and the pointer to (pointerX, pointerY),
    // in screen pixels: one MouseMove now. The motion that the window system may report for the move comes at
    // the position already known and so adds none. Without the pointer's place, it went where the cursor did.
    void Warp(int x, int y, int pointerX, int pointerY, uint32_t time, std::deque<InputEvent>& out);
    void Warp(int x, int y, uint32_t time, std::deque<InputEvent>& out) {
        Warp(x, y, Clamp(x, width_), Clamp(y, height_), time, out);
    }
    // Where the pointer must go, in screen pixels, for the cursor to be at (x, y) (see cursor_place.h).
    int PointerX(int x) const { return cursor_.PointerX(x); }
    int PointerY(int y) const { return cursor_.PointerY(y); }
    // The screen's layout changed, and the pointer is at (windowX, windowY) in window pixels: a MouseMove
    // when the cursor went with it.
    void LayoutChanged(int windowX, int windowY, uint32_t time, std::deque<InputEvent>& out);
    // The cursor shows or hides: a MouseMove when it went to the pointer as it showed.
    void ShowCursor(bool visible, uint32_t time, std::deque<InputEvent>& out);
    int Scale() const { return scale_; }
    // The point in window coordinates at the middle of screen pixel (x, y).
    int WindowX(int x) const { return x * scale_ + scale_ / 2; }
    int WindowY(int y) const { return y * scale_ + scale_ / 2; }

    // While set, motion is not news: the window system's reports of where the pointer was before the
    // program moved it, and of the move itself, which Warp has already told.
    void SetAbsorbMotion(bool absorb) { absorbMotion_ = absorb; }

    // Text input on: printable characters come from committed text (input methods included); off: from the
    // keys themselves.
    void SetTextInput(bool on) { textInput_ = on; }
    bool TextInput() const { return textInput_; }

private:
    InputEvent Event(InputEvent::Kind kind, uint32_t time) const;
    int Clamp(int v, int size) const;

    int width_ = 1;
    int height_ = 1;
    int scale_ = 1;
    uint32_t startTime_ = 0;
    CursorPlace cursor_;
    bool cursorKnown_ = true;
    bool textInput_ = true;
    bool absorbMotion_ = false;
    bool active_ = true;
    bool middleDown_ = false;  // the middle button is held: a wheel turn adds no click of its own
    // The modifiers as the last key report left them, not the source's state when the report is translated:
    // text typed with Alt held and already released by then would lose its Alt, and a shortcut would type its
    // letter.
    uint8_t modifiers_ = 0;
};

}  // namespace w16::display
