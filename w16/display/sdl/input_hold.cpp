#include "w16/display/sdl/input_hold.h"

#include <X11/X.h>

#include "w16/display/sdl/x11.h"
#include "w16/kernel/say.h"

namespace w16::display::sdl {

namespace {

// How soon a grab that another program held is tried again: no event says when it lets go.
constexpr uint32_t kRetryMs = 50;
// How long a grab may fail before the user is told: a window manager holds the keyboard while the keys that
// started the saver are still down, and lets go a moment later.
constexpr uint32_t kPatienceMs = 500;

}  // namespace

void InputHold::Start(SDL_Window* window) {
    if (!x11::IsX11(window)) return;
    window_ = window;
    x11::HideFocusAndCrossingFromSdl(window);
}

void InputHold::Take(uint32_t now) {
    if (!window_) return;
    // Grabbing what is held already keeps it, so each try is also the check.
    const x11::GrabStatus status = x11::Grab(window_);
    keyboard_ = status.keyboard == GrabSuccess;
    pointer_ = status.pointer == GrabSuccess;
    if (keyboard_ && pointer_) {
        missing_ = false;
        return;
    }
    due_ = now + kRetryMs;
    if (!missing_) {
        missing_ = true;
        missingSince_ = now;
    }
    if (now - missingSince_ < kPatienceMs) return;
    if (!keyboard_ && !told_[0]) {
        told_[0] = true;
        Say("cannot grab the keyboard (%s): keys may reach other programs until the saver can take it",
            x11::GrabProblem(status.keyboard));
    }
    if (!pointer_ && !told_[1]) {
        told_[1] = true;
        Say("cannot grab the pointer (%s): clicks may reach other programs until the saver can take it",
            x11::GrabProblem(status.pointer));
    }
}

void InputHold::Keep(uint32_t now) {
    if (Due() != kNever && static_cast<int32_t>(now - due_) >= 0) Take(now);
}

}  // namespace w16::display::sdl
