// SDL's events as the window system's input events: keys, typed text in code page 932, the mouse in screen
// coordinates, activation and the request to end. The platform's mice had no wheel: a turn of the wheel comes
// as a click of the middle button, which ends a running saver as any button does and which the standard
// controls and dialogs leave alone.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <deque>

#include "w16/display/display.h"

namespace w16::display::sdl {

class EventTranslator {
public:
    // The screen is width × height pixels, each shown as scale × scale window pixels; event times count
    // from `startTicks` (SDL_GetTicks at the display's opening).
    void Configure(int width, int height, int scale, uint32_t startTicks);

    // Appends the input events that `event` stands for to `out` (none for most of SDL's events).
    void Translate(const SDL_Event& event, std::deque<InputEvent>& out);

    // The cursor as the last MouseMove (or SetCursor) put it, in screen coordinates.
    int CursorX() const { return cursorX_; }
    int CursorY() const { return cursorY_; }
    // Where the cursor is when the display opens; no event.
    void SetCursor(int x, int y);
    // Where the cursor is is not known when the display opens (a Wayland compositor tells a program only once
    // the pointer enters its window): the first position reported is a MouseMove even where it is the
    // cursor's present one, and CursorKnown is false until then.
    void ForgetCursor() { cursorKnown_ = false; }
    bool CursorKnown() const { return cursorKnown_; }
    // The program moved the cursor to (x, y) (clamped to the screen): one MouseMove now. The motion that
    // the window system may report for the move comes at the position already known and so adds none.
    void Warp(int x, int y, uint32_t ticks, std::deque<InputEvent>& out);
    // The point in window coordinates at the middle of screen pixel (x, y).
    int WindowX(int x) const { return x * scale_ + scale_ / 2; }
    int WindowY(int y) const { return y * scale_ + scale_ / 2; }

    // While set, motion is not news: the window system's reports of where the pointer was before the
    // program moved it, and of the move itself, which Warp has already told.
    void SetAbsorbMotion(bool absorb) { absorbMotion_ = absorb; }

    // Text input on: printable characters come from SDL's committed text (input methods included); off:
    // from the keys themselves.
    void SetTextInput(bool on) { textInput_ = on; }

private:
    InputEvent Event(InputEvent::Kind kind, uint32_t ticks) const;
    void MoveTo(int windowX, int windowY, uint32_t ticks, std::deque<InputEvent>& out);
    void Key(const SDL_KeyboardEvent& key, std::deque<InputEvent>& out);
    void Text(const char* utf8, uint32_t ticks, std::deque<InputEvent>& out);
    void Button(const SDL_MouseButtonEvent& button, std::deque<InputEvent>& out);
    void Wheel(const SDL_MouseWheelEvent& wheel, std::deque<InputEvent>& out);
    void Window(const SDL_WindowEvent& window, std::deque<InputEvent>& out);
    int Clamp(int v, int size) const;

    int width_ = 1;
    int height_ = 1;
    int scale_ = 1;
    uint32_t startTicks_ = 0;
    int cursorX_ = 0;
    int cursorY_ = 0;
    bool cursorKnown_ = true;
    bool textInput_ = true;
    bool absorbMotion_ = false;
    bool active_ = true;
    bool middleDown_ = false;  // the middle button is held: a wheel turn adds no click of its own
    // The modifiers as the last key event translated left them. SDL's own state (SDL_GetModState) is where
    // every event pumped so far has left it: text typed with Alt held and already released by the time the
    // text is translated would lose its Alt, and a shortcut would type its letter.
    uint16_t modState_ = KMOD_NONE;
};

}  // namespace w16::display::sdl
