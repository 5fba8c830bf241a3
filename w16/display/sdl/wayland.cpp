/*
 * Reads two things from Wayland: whether the compositor announces a seat, found through a
 * short-lived connection and a registry listener that sets a flag, and the display and surface
 * behind an SDL window, which stay SDL's own.
 */
#include "w16/display/sdl/wayland.h"

#include <SDL_syswm.h>
#include <wayland-client.h>

#include <cstring>

namespace w16::display::sdl::wayland {

namespace {

void Global(void* data, wl_registry*, uint32_t, const char* interface, uint32_t) {
    if (std::strcmp(interface, wl_seat_interface.name) == 0) *static_cast<bool*>(data) = true;
}

// libwayland calls through the listener's table, so the entry must be filled even with nothing to
// do.
void GlobalRemoved(void*, wl_registry*, uint32_t) {}

const wl_registry_listener kSeatListener = {Global, GlobalRemoved};

}  // namespace

Seat FindSeat() {
    wl_display* display = wl_display_connect(nullptr);
    if (!display) return Seat::Unreachable;
    bool seat = false;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &kSeatListener, &seat);
    // The globals come before the answer to the round trip's sync.
    const bool answered = wl_display_roundtrip(display) >= 0;
    // Proxies belong to the connection and go before it.
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    if (!answered) return Seat::Unreachable;
    return seat ? Seat::Offered : Seat::Missing;
}

bool WindowSurface(SDL_Window* window, wl_display*& display, wl_surface*& surface) {
    SDL_SysWMinfo info;
    // SDL reads the version from the caller and fails the query without it.
    SDL_VERSION(&info.version);
    // info.info is a union: its wl member means something only under this subsystem.
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WAYLAND) return false;
    display = info.info.wl.display;
    surface = info.info.wl.surface;
    return display && surface;
}

}  // namespace w16::display::sdl::wayland
