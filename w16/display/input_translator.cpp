/*
 * Turns reports of keys, text, pointer, buttons, wheel and focus into InputEvents appended to the
 * caller's queue. Event stamps each of them with the cursor's place, the modifiers of the last key
 * report and the time since the start, so a method must update cursor_ or modifiers_ before it
 * builds its event. Pointer positions come in window pixels and are divided by the scale; cursor_
 * then settles where the cursor goes.
 */
#include "w16/display/input_translator.h"

#include <algorithm>

#include "w16/display/key_positions.h"
#include "w16/kernel/cp932.h"

namespace w16::display {

void InputTranslator::Configure(int width, int height, int scale, uint32_t startTime, uint8_t modifiers) {
    // The floor of 1 keeps Clamp's upper bound, size - 1, from falling below 0, which std::clamp
    // does not allow, and keeps the divisions by scale_ valid.
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    scale_ = std::max(scale, 1);
    startTime_ = startTime;
    modifiers_ = modifiers;
    cursor_.SetScreen(width_, height_);
}

void InputTranslator::Resize(int width, int height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    cursor_.SetScreen(width_, height_);
}

void InputTranslator::SetCursor(int x, int y) {
    cursor_.Reset(Clamp(x, width_), Clamp(y, height_));
    cursorKnown_ = true;
}

int InputTranslator::Clamp(int v, int size) const { return std::clamp(v, 0, size - 1); }

InputEvent InputTranslator::Event(InputEvent::Kind kind, uint32_t time) const {
    InputEvent e;
    e.kind = kind;
    e.x = cursor_.X();
    e.y = cursor_.Y();
    e.modifiers = modifiers_;
    // Unsigned subtraction stays right when the source's 32-bit clock wraps: a start of 0xFFFFFFF0
    // and a time of 0x10 give 0x20.
    e.time = time - startTime_;
    return e;
}

void InputTranslator::Warp(int x, int y, int pointerX, int pointerY, uint32_t time, std::deque<InputEvent>& out) {
    cursor_.Warped(x, y, pointerX, pointerY);
    cursorKnown_ = true;
    out.push_back(Event(InputEvent::Kind::MouseMove, time));
}

void InputTranslator::LayoutChanged(int windowX, int windowY, uint32_t time, std::deque<InputEvent>& out) {
    if (cursor_.LayoutChanged(windowX / scale_, windowY / scale_))
        out.push_back(Event(InputEvent::Kind::MouseMove, time));
}

void InputTranslator::ShowCursor(bool visible, uint32_t time, std::deque<InputEvent>& out) {
    if (cursor_.Show(visible)) out.push_back(Event(InputEvent::Kind::MouseMove, time));
}

void InputTranslator::Motion(int windowX, int windowY, uint32_t time, std::deque<InputEvent>& out) {
    if (absorbMotion_) return;
    // A window pointer outside the screen (held buttons keep reporting past the edge) stays at the edge.
    const int beforeX = cursor_.X(), beforeY = cursor_.Y();
    // At scale 2 and width 640, window x 1279 gives 639, 1300 gives 650 and is held at 639, and -5
    // becomes -1 and is held at 0.
    cursor_.PointerMoved(Clamp(windowX >= 0 ? windowX / scale_ : -1, width_),
                         Clamp(windowY >= 0 ? windowY / scale_ : -1, height_));
    // Movement within one screen pixel adds no event: at scale 2, window x 10 and 11 are both 5.
    if (cursorKnown_ && cursor_.X() == beforeX && cursor_.Y() == beforeY) return;
    cursorKnown_ = true;
    out.push_back(Event(InputEvent::Kind::MouseMove, time));
}

void InputTranslator::Key(bool down, uint16_t vk, uint8_t modifiers, uint32_t time, std::deque<InputEvent>& out) {
    // Set before Event, which copies it into this key's events.
    modifiers_ = modifiers;
    InputEvent e = Event(down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp, time);
    e.vk = vk;
    out.push_back(e);
    if (!down) return;
    // With text input on, printable characters arrive through Text, so taking them from the key
    // too would type them twice.
    const uint8_t c = textInput_ ? ControlCharacterForKey(vk, modifiers) : CharacterForKey(vk, modifiers);
    if (c == 0) return;
    InputEvent typed = e;
    typed.kind = InputEvent::Kind::Char;
    typed.vk = 0;
    typed.ch = c;
    out.push_back(typed);
}

void InputTranslator::Text(std::string_view utf8, uint32_t time, std::deque<InputEvent>& out) {
    if (!textInput_) return;
    // One Char event per byte: a two-byte character comes as two events, lead byte first.
    for (const char byte : cp932::FromUtf8(utf8)) {
        InputEvent e = Event(InputEvent::Kind::Char, time);
        e.ch = static_cast<uint8_t>(byte);
        out.push_back(e);
    }
}

void InputTranslator::Press(Button button, bool down, int windowX, int windowY, uint32_t time,
                            std::deque<InputEvent>& out) {
    // The cursor reaches the button's position first, as a move would have brought it there.
    Motion(windowX, windowY, time, out);
    InputEvent e = Event(down ? InputEvent::Kind::ButtonDown : InputEvent::Kind::ButtonUp, time);
    e.button = button;
    if (button == Button::Middle) middleDown_ = down;
    out.push_back(e);
}

void InputTranslator::Wheel(int dx, int dy, uint32_t time, std::deque<InputEvent>& out) {
    // While the middle button is held, the click's ButtonUp would look like its release. Otherwise
    // a report gives one click whatever its size, so dy = 3 is still one.
    if ((dx == 0 && dy == 0) || middleDown_) return;
    for (const InputEvent::Kind kind : {InputEvent::Kind::ButtonDown, InputEvent::Kind::ButtonUp}) {
        InputEvent e = Event(kind, time);
        e.button = Button::Middle;
        out.push_back(e);
    }
}

void InputTranslator::Focus(bool gained, uint32_t time, std::deque<InputEvent>& out) {
    // The program starts active: only a return after a loss is news.
    if (gained == active_) return;
    active_ = gained;
    out.push_back(Event(gained ? InputEvent::Kind::Activate : InputEvent::Kind::Deactivate, time));
}

void InputTranslator::Close(uint32_t time, std::deque<InputEvent>& out) {
    out.push_back(Event(InputEvent::Kind::Quit, time));
}

}  // namespace w16::display
