// The names of the desktops that the SDL display shows, for the rule that a saver runs once per desktop: an X
// display's screen (each X session its own), a window that a host screen saver hands over (each of
// xscreensaver's monitors its own), a Wayland compositor.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace w16::display::sdl {

// "x11:HOST:D.S" for the X display named `displayName` (":0" and "unix:0.0" are one display, ":0.0"), with
// "/0x..." after it for a window handed over (`hostWindow`, 0 for none).
std::string X11Desktop(std::string_view displayName, uint64_t hostWindow);

// "wayland:NAME" for the compositor's socket (WAYLAND_DISPLAY; empty means its default, "wayland-0").
std::string WaylandDesktop(std::string_view socket);

}  // namespace w16::display::sdl
