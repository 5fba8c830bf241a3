// Painting: each window's update region and the screen areas that windows leave.
#pragma once

#include <w16/w16.h>

#include "w16/user/core/window.h"

namespace w16::user {

// A screen area that nothing covers any more, painted again by whatever lies beneath it now: the windows
// there get it in their update regions, the desktop shows where there is none.
void ExposeScreenArea(const Rect& area);

void InvalidateWholeWindow(Window& window, bool erase);

// The next window, in the filter, that needs a WM_PAINT; 0 when none does.
HWND NextWindowToPaint(HWND filter);

}  // namespace w16::user
