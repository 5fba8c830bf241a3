// Which of SDL's video drivers the display lets SDL try, and in which order.
#pragma once

#include <string>
#include <string_view>

namespace w16::display::sdl {

// SDL_VIDEODRIVER's comma-separated list when it is set (`requested` not empty); else the desktops that
// DISPLAY and WAYLAND_DISPLAY name, X11 first; else X11 alone, whose default display fails in one line where
// there is none. Never the console's frame buffer nor an off-screen screen unless asked for by name.
std::string VideoDrivers(std::string_view requested, bool displaySet, bool waylandDisplaySet);

// Whether `list` names `driver` (SDL's names take any letter case), and the list without it.
bool NamesDriver(std::string_view list, std::string_view driver);
std::string WithoutDriver(std::string_view list, std::string_view driver);
// Whether `driver` is the first that `list` names, the one SDL tries first.
bool FirstDriverIs(std::string_view list, std::string_view driver);

}  // namespace w16::display::sdl
