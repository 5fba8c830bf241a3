// The full-screen saver's window kept above every other window on X11 for its whole run, as a screen locker
// keeps its own: raised whenever another window may have come above it (a notification's window mapped, a
// window that asks to stay above restacked by a window manager), so that no other program's pixels stay on
// the screen for longer than the saver takes to hear of them. At most one raise in kGapMs: a program that
// raises its own window again at each of the saver's costs each a raise a frame and no more.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace w16::display::sdl {

class OnTop {
public:
    static constexpr uint32_t kGapMs = 10;
    static constexpr uint32_t kNever = UINT32_MAX;

    // Keeps `window` on top from now on (X11 only).
    void Start(SDL_Window* window) { window_ = window; }
    // Another window may stand above the saver's now.
    void Covered() { due_ = window_ != nullptr; }
    // Raises the window when it is due (`now` in milliseconds of the display's clock).
    void Keep(uint32_t now);
    // When the display must wake for Keep.
    uint32_t Due() const { return due_ ? raised_ + kGapMs : kNever; }

private:
    SDL_Window* window_ = nullptr;
    bool due_ = false;
    uint32_t raised_ = 0;
};

}  // namespace w16::display::sdl
