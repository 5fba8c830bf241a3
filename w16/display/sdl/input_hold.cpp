#include "w16/display/sdl/input_hold.h"

#include <X11/X.h>

#include <cstdio>

#include "w16/display/sdl/x11.h"

namespace w16::display::sdl {

namespace {

// How soon a grab that failed is tried again; how often held ones are looked at, at a wake that comes
// anyway; and how long they may go without a look when nothing else wakes the display.
// Each look is a round trip to the X server for each grab, which shows in the saver's wake-ups.
constexpr uint32_t kRetryMs = 50;
constexpr uint32_t kCheckMs = 2000;
constexpr uint32_t kLongestMs = 5000;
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
    taken_ = now;
    if (keyboard_ && pointer_) {
        missing_ = false;
        due_ = now + kLongestMs;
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
        std::fprintf(stderr, "w16: cannot grab the keyboard (%s): keys may reach other programs until the saver can take it\n",
                     x11::GrabProblem(status.keyboard));
    }
    if (!pointer_ && !told_[1]) {
        told_[1] = true;
        std::fprintf(stderr, "w16: cannot grab the pointer (%s): clicks may reach other programs until the saver can take it\n",
                     x11::GrabProblem(status.pointer));
    }
}

bool InputHold::Keep(uint32_t now) {
    if (!window_) return false;
    const bool held = keyboard_ && pointer_;
    if (static_cast<int32_t>(now - due_) < 0 && (!held || now - taken_ < kCheckMs)) return false;
    Take(now);
    return true;
}

}  // namespace w16::display::sdl
