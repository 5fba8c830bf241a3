/*
 * Turns each SDL event into input events appended to the caller's queue. Translate picks the
 * handler by type, and Event stamps what it makes with the cursor, modifiers and time. The cursor
 * and modifiers are what earlier events left behind, so events must be translated in the order
 * they came. Configure comes first, as clamping, scaling and times rest on it.
 */
#include "w16/display/sdl/events.h"

#include <algorithm>
#include <string>

#include "w16/display/sdl/keymap.h"
#include "w16/kernel/cp932.h"

namespace w16::display::sdl {

void EventTranslator::Configure(int width, int height, int scale, uint32_t startTicks) {
    // At least 1 each: Clamp needs size - 1 not below 0, and MoveTo divides by scale_.
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    scale_ = std::max(scale, 1);
    startTicks_ = startTicks;
    // Modifiers already held at the opening count until the first key event brings its own.
    modState_ = static_cast<uint16_t>(SDL_GetModState());
}

void EventTranslator::SetCursor(int x, int y) {
    cursorX_ = Clamp(x, width_);
    cursorY_ = Clamp(y, height_);
    cursorKnown_ = true;
}

int EventTranslator::Clamp(int v, int size) const { return std::clamp(v, 0, size - 1); }

InputEvent EventTranslator::Event(InputEvent::Kind kind, uint32_t ticks) const {
    InputEvent e;
    e.kind = kind;
    e.x = cursorX_;
    e.y = cursorY_;
    e.modifiers = Modifiers(modState_);
    // Unsigned, so the difference stays right when SDL's 32-bit tick count wraps past zero.
    e.time = ticks - startTicks_;
    return e;
}

// Unlike MoveTo, this reports a move even to the place where the cursor already is.
void EventTranslator::Warp(int x, int y, uint32_t ticks, std::deque<InputEvent>& out) {
    SetCursor(x, y);
    out.push_back(Event(InputEvent::Kind::MouseMove, ticks));
}

// With scale_ 2 and width_ 640, window x 1281 gives 640, clamped to 639. Window x 10 and 11 both
// give 5, so motion inside one screen pixel adds no event.
void EventTranslator::MoveTo(int windowX, int windowY, uint32_t ticks, std::deque<InputEvent>& out) {
    // The cursor stays as it was too, so a stale position cannot replace the one that Warp sets
    // next.
    if (absorbMotion_) return;
    // A window pointer outside the screen (held buttons keep reporting past the edge) stays at the edge.
    const int x = Clamp(windowX >= 0 ? windowX / scale_ : -1, width_);
    const int y = Clamp(windowY >= 0 ? windowY / scale_ : -1, height_);
    if (cursorKnown_ && x == cursorX_ && y == cursorY_) return;
    cursorX_ = x;
    cursorY_ = y;
    cursorKnown_ = true;
    out.push_back(Event(InputEvent::Kind::MouseMove, ticks));
}

void EventTranslator::Key(const SDL_KeyboardEvent& key, std::deque<InputEvent>& out) {
    const bool down = key.type == SDL_KEYDOWN;
    // Set before Event reads it, so that this key event carries its own modifiers; mouse and text
    // events after it use them too.
    modState_ = key.keysym.mod;
    InputEvent e = Event(down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp, key.timestamp);
    e.vk = VirtualKey(key.keysym);
    out.push_back(e);
    if (!down) return;
    // With text input on, a printable character also comes as SDL_TEXTINPUT; taking it here as
    // well would type it twice.
    const uint8_t c = textInput_ ? ControlCharacterForKey(e.vk, e.modifiers) : CharacterForKey(e.vk, e.modifiers);
    if (c == 0) return;
    InputEvent typed = e;
    typed.kind = InputEvent::Kind::Char;
    typed.vk = 0;
    typed.ch = c;
    out.push_back(typed);
}

void EventTranslator::Text(const char* utf8, uint32_t ticks, std::deque<InputEvent>& out) {
    // One Char for each byte: a double-byte character such as あ comes as two events, 0x82 and then
    // 0xA0. The cast keeps bytes from 0x80 up positive where char is signed.
    for (const char byte : cp932::FromUtf8(utf8)) {
        InputEvent e = Event(InputEvent::Kind::Char, ticks);
        e.ch = static_cast<uint8_t>(byte);
        out.push_back(e);
    }
}

void EventTranslator::Button(const SDL_MouseButtonEvent& button, std::deque<InputEvent>& out) {
    display::Button which;
    switch (button.button) {
        case SDL_BUTTON_LEFT: which = display::Button::Left; break;
        case SDL_BUTTON_RIGHT: which = display::Button::Right; break;
        case SDL_BUTTON_MIDDLE: which = display::Button::Middle; break;
        // Other buttons are dropped before MoveTo, so they do not move the cursor either.
        default: return;
    }
    // The cursor reaches the button's position first, as a move would have brought it there.
    MoveTo(button.x, button.y, button.timestamp, out);
    InputEvent e = Event(button.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::ButtonDown
                                                            : InputEvent::Kind::ButtonUp,
                         button.timestamp);
    e.button = which;
    if (which == display::Button::Middle) middleDown_ = button.type == SDL_MOUSEBUTTONDOWN;
    out.push_back(e);
}

void EventTranslator::Wheel(const SDL_MouseWheelEvent& wheel, std::deque<InputEvent>& out) {
    // While the user holds the middle button, the click's ButtonUp would release it too early.
    // Otherwise one wheel event is one click, however far the wheel turned.
    if ((wheel.x == 0 && wheel.y == 0) || middleDown_) return;
    for (const InputEvent::Kind kind : {InputEvent::Kind::ButtonDown, InputEvent::Kind::ButtonUp}) {
        InputEvent e = Event(kind, wheel.timestamp);
        e.button = display::Button::Middle;
        out.push_back(e);
    }
}

void EventTranslator::Window(const SDL_WindowEvent& window, std::deque<InputEvent>& out) {
    switch (window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // A second loss in a row is dropped, so Deactivate and Activate strictly alternate.
            if (!active_) return;
            active_ = false;
            out.push_back(Event(InputEvent::Kind::Deactivate, window.timestamp));
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            // The program starts active: only a return after a loss is news.
            if (active_) return;
            active_ = true;
            out.push_back(Event(InputEvent::Kind::Activate, window.timestamp));
            break;
        case SDL_WINDOWEVENT_CLOSE: out.push_back(Event(InputEvent::Kind::Quit, window.timestamp)); break;
        default: break;
    }
}

void EventTranslator::Translate(const SDL_Event& event, std::deque<InputEvent>& out) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: Key(event.key, out); break;
        case SDL_TEXTINPUT:
            // With text input off, Key types the characters, and text still queued in SDL would
            // double them.
            if (textInput_) Text(event.text.text, event.text.timestamp, out);
            break;
        case SDL_MOUSEMOTION: MoveTo(event.motion.x, event.motion.y, event.motion.timestamp, out); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: Button(event.button, out); break;
        case SDL_MOUSEWHEEL: Wheel(event.wheel, out); break;
        case SDL_WINDOWEVENT: Window(event.window, out); break;
        // The event that SdlDisplay::PostQuit pushes arrives here and becomes the same Quit as
        // closing the window.
        case SDL_QUIT: out.push_back(Event(InputEvent::Kind::Quit, event.quit.timestamp)); break;
        default: break;
    }
}

}  // namespace w16::display::sdl
