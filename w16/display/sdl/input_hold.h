// The keyboard and the pointer held by the full-screen saver on X11 for its whole run, so that no key or click
// reaches another program and no other program can take them: grabbed when the window shows, taken again
// when they are lost (another program held them first, the window was unmapped), and checked while held.
// A failure to hold one for longer than a moment is said once on stderr.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace w16::display::sdl {

class InputHold {
public:
    // Starts holding for `window`, which is still hidden; call Take once it shows. Nothing happens on
    // any other window system than X11.
    void Start(SDL_Window* window);
    // Grabs what is not held now (`now` in milliseconds of the display's clock).
    void Take(uint32_t now);
    // Called at every wake: takes again what is not held when it is time to (after a failure soon), and
    // while both are held looks now and then whether they still are (which finds a grab that went without
    // a word). True when it took or looked.
    bool Keep(uint32_t now);
    // The window was unmapped: both grabs went with it.
    void Lost() { keyboard_ = pointer_ = false; }
    // The latest time at which the display must wake for Keep: soon after a failure; while both are held,
    // only when no other wake has come for a while (a saver's own timer wakes it often enough).
    static constexpr uint32_t kNever = UINT32_MAX;
    uint32_t Due() const { return window_ ? due_ : kNever; }

    // Holding for a window (X11).
    bool Active() const { return window_ != nullptr; }

private:
    SDL_Window* window_ = nullptr;
    bool keyboard_ = false;
    bool pointer_ = false;
    bool missing_ = false;       // a grab has failed at every try since ...
    uint32_t missingSince_ = 0;  // ... this time
    bool told_[2] = {false, false};  // keyboard, pointer: the failure has been said
    uint32_t taken_ = 0;              // the last try
    uint32_t due_ = kNever;
};

}  // namespace w16::display::sdl
