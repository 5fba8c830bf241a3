// The full-screen saver's window kept above every other window on X11 for its whole run, as a screen locker
// keeps its own: raised whenever another window may have come above it (a notification's window mapped, a
// window that asks to stay above restacked by a window manager), so that no other program's pixels stay on
// the screen for longer than the saver takes to hear of them. A window that comes back above the saver's at
// once, again and again (another program that keeps itself on top the same way, another saver), would make
// the two raise each other without end: the saver then waits longer before each raise, twice as long each
// time up to a third of a second, and again as little as it can once the other has left off.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace w16::display::sdl {

class OnTop {
public:
    static constexpr uint32_t kGapMs = 10;
    static constexpr uint32_t kLongestGapMs = 320;
    static constexpr uint32_t kNever = UINT32_MAX;

    // Keeps `window` on top from now on (X11 only).
    void Start(SDL_Window* window) { window_ = window; }
    // Another window may stand above the saver's now (`now` in milliseconds of the display's clock).
    void Covered(uint32_t now);
    // Raises the window when it is due.
    void Keep(uint32_t now);
    // When the display must wake for Keep.
    uint32_t Due() const { return due_ ? raised_ + gap_ : kNever; }

private:
    SDL_Window* window_ = nullptr;
    bool due_ = false;
    bool raisedOnce_ = false;
    uint32_t raised_ = 0;
    uint32_t gap_ = kGapMs;
};

}  // namespace w16::display::sdl
