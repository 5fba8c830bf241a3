// The registry of display backends. Each backend folder defines its factory; display.cpp picks one.
#pragma once

#include <memory>

#include "w16/display/display.h"

namespace w16::display {

std::unique_ptr<Display> CreateHeadless();
#if W16_WITH_SDL
std::unique_ptr<Display> CreateSdl();
#endif

}  // namespace w16::display
