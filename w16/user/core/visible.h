// The visible parts of windows, and the view of them that the drawing layer is given.
#pragma once

#include <vector>

#include "w16/gdi/screen.h"
#include "w16/user/core/window.h"

namespace w16::user {

// The visible parts of the whole window, frame included, in screen coordinates.
std::vector<Rect> VisibleWindowArea(const Window& window);

// What the drawing layer knows of the windows: each client area's origin and visible parts.
gdi::WindowViews& WindowViews();

}  // namespace w16::user
