// The keyboard and the pointer held by the full-screen saver on X11 for its whole run, so that no key or click
// reaches another program and no other program can take them: grabbed when the window shows, and taken again
// at the events that let go of them (the window unmapped, or taken into another window), or soon again while
// another program holds them. A window that no window manager handles loses them at no other time. A failure
// to hold one for longer than a moment is said once on stderr.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace w16::display::sdl {

class InputHold {
public:
    // Starts holding for `window`, which is still hidden; call Take once it shows. Nothing happens on
    // any other window system than X11.
    void Start(SDL_Window* window);
    // Grabs both (`now` in milliseconds of the display's clock); taking a grab that is held keeps it.
    void Take(uint32_t now);
    // Called at every wake: takes again what another program held at the last try, once it is time to.
    void Keep(uint32_t now);
    // The window was unmapped: both grabs went with it.
    void Lost() { keyboard_ = pointer_ = false; }
    // When the display must wake for Keep: soon after a failure; never while both are held.
    static constexpr uint32_t kNever = UINT32_MAX;
    uint32_t Due() const { return window_ && !(keyboard_ && pointer_) ? due_ : kNever; }

    // Holding for a window (X11).
    bool Active() const { return window_ != nullptr; }

private:
    SDL_Window* window_ = nullptr;
    bool keyboard_ = false;
    bool pointer_ = false;
    bool missing_ = false;           // a grab has failed at every try since ...
    uint32_t missingSince_ = 0;      // ... this time
    bool told_[2] = {false, false};  // keyboard, pointer: the failure has been said
    uint32_t due_ = kNever;
};

}  // namespace w16::display::sdl
