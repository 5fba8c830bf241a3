// The registry of display backends. Each backend folder defines its factory; display.cpp picks one.
#pragma once

#include <memory>

#include "w16/display/display.h"

namespace w16::display {

std::unique_ptr<Display> CreateHeadless();
#if W16_WITH_SDL
// The real screen: SDL's display, or for a full-screen saver on a Wayland compositor the display's own client.
std::unique_ptr<Display> CreateSdl();
std::unique_ptr<Display> CreateWaylandSaver();
#endif
#if W16_WITH_WEB
std::unique_ptr<Display> CreateWeb();
#endif

}  // namespace w16::display
