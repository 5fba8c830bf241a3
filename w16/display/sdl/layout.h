// Where the saver's screen lies on the desktop: one rectangle that covers every monitor.
#pragma once

#include <vector>

#include "w16/display/display.h"

namespace w16::display::sdl {

// The smallest rectangle that holds every display in `displays` (desktop coordinates; empty displays are
// left out). Monitors of different sizes leave parts of it on no monitor: the saver draws there unseen.
// An empty rectangle when there is no display.
Rect UnionOfDisplays(const std::vector<Rect>& displays);

}  // namespace w16::display::sdl
