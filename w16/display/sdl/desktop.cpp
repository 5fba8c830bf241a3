#include "w16/display/sdl/desktop.h"

#include <cstdio>

namespace w16::display::sdl {

std::string X11Desktop(std::string_view displayName, uint64_t hostWindow) {
    // HOST:DISPLAY[.SCREEN]: the local socket may be spelt "unix" or not at all, and the screen defaults to 0.
    std::string_view host, rest = displayName;
    if (const size_t colon = displayName.rfind(':'); colon != std::string_view::npos) {
        host = displayName.substr(0, colon);
        rest = displayName.substr(colon + 1);
    }
    if (host == "unix") host = {};
    std::string name = "x11:" + std::string(host) + ":" + std::string(rest);
    if (rest.find('.') == std::string_view::npos) name += ".0";
    if (hostWindow != 0) {
        char id[24];
        std::snprintf(id, sizeof id, "/0x%llx", static_cast<unsigned long long>(hostWindow));
        name += id;
    }
    return name;
}

std::string WaylandDesktop(std::string_view socket) {
    return "wayland:" + std::string(socket.empty() ? std::string_view("wayland-0") : socket);
}

}  // namespace w16::display::sdl
