// The non-client area: the frame and caption around a window's client area.
#pragma once

#include <w16/w16.h>

#include "w16/user/core/window.h"

namespace w16::user {

struct Insets {
    int left = 0, top = 0, right = 0, bottom = 0;
};
Insets NonClientInsets(DWORD style, DWORD exStyle);

void PaintNonClient(Window& window);

// What lies at a screen position of the window: HTCLIENT, HTCAPTION, HTSYSMENU (the menu box), HTBORDER (the
// frame), HTNOWHERE outside it. A child window is client area to its edges.
int16_t HitTest(const Window& window, int x, int y);

}  // namespace w16::user
