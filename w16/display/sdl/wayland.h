// What the SDL display needs to know of Wayland beyond SDL: whether the compositor offers a seat, asked before
// SDL starts, since SDL 2.26 crashes in its Wayland start-up where there is none (a headless compositor, a
// kiosk with no input devices); and a window's own Wayland objects, for drawing into it (shm_buffers.h).
#pragma once

#include <SDL.h>

struct wl_display;
struct wl_surface;

namespace w16::display::sdl::wayland {

enum class Seat {
    Offered,      // the compositor has a seat (with or without a keyboard and a pointer at the moment)
    Missing,      // it has none
    Unreachable,  // no compositor answers at WAYLAND_DISPLAY (SDL then fails and says so itself)
};

// Asks the compositor that WAYLAND_DISPLAY names (wayland-0 when it is unset) for its seat, on a connection
// of its own that is closed again.
Seat FindSeat();

// The connection and the surface of `window` when it is on Wayland; false elsewhere.
bool WindowSurface(SDL_Window* window, wl_display*& display, wl_surface*& surface);

}  // namespace w16::display::sdl::wayland
