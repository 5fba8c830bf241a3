// What the window system asks of the drawing layer beyond the public calls: device contexts with clipping of
// its own choosing, for painting (BeginPaint) and for drawing outside client areas (frames, captions).
#pragma once

#include <w16/w16.h>

#include <cstddef>
#include <vector>

#include "w16/display/display.h"

namespace w16::gdi {

// A device context on the window's client area, like GetDC, clipped further to `clip` (screen coordinates,
// disjoint) when it is not null: it draws only where the window's visible rectangles and `clip` meet. BeginPaint passes
// the update region. The rectangles are copied; when the window tree changes, the visible part is taken
// again and met with the same rectangles. Released with ReleaseDC(window, dc). 0 for a window that does not
// exist.
HDC GetDCEx(HWND window, const std::vector<display::Rect>* clip);

// A device context whose logical (0, 0) lies at screen position (originX, originY) and which draws only
// inside `clip` (screen coordinates, disjoint; parts outside the screen are ignored). It does not follow the
// window tree. Released with ReleaseDC(0, dc).
HDC GetScreenDC(int originX, int originY, const std::vector<display::Rect>& clip);

// How many device contexts are live (window, screen and memory ones), for leak checks.
size_t LiveDcCount();

}  // namespace w16::gdi
