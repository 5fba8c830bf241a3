// Why a display that SDL could not open does not open, in words a user can act on. SDL says only that its
// driver is "not available"; the reason is found here by connecting to the socket that the display's name
// stands for, as the client libraries do, and saying what that found.
#pragma once

#include <string>
#include <string_view>

namespace w16::display::sdl {

// The X display `name` (DISPLAY's value; empty when unset): why it does not open. `socketFolder` is where
// local servers have their sockets. When a server answers there, the reason is its refusal, with `sdlError`.
std::string WhyXDisplayFails(std::string_view name, std::string_view sdlError,
                             std::string_view socketFolder = "/tmp/.X11-unix");

// The Wayland display `name` (WAYLAND_DISPLAY's value, a socket in `runtimeFolder` unless absolute).
std::string WhyWaylandDisplayFails(std::string_view name, const char* runtimeFolder, std::string_view sdlError);

}  // namespace w16::display::sdl
