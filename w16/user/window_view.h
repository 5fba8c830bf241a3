// What the drawing layer needs to know of a window: where its client area lies on the screen and which parts
// of it are not covered by other windows. Drawing through a window's device context goes straight onto the
// screen, clipped to these rectangles.
#pragma once

#include <cstdint>
#include <vector>

#include "w16/display/display.h"

namespace w16::user {

struct WindowView {
    int originX = 0;  // screen position of the client area's (0, 0)
    int originY = 0;
    // The visible parts of the client area in screen coordinates, disjoint, inside the screen. Valid until the
    // window tree next changes (a window created, destroyed, moved, shown or hidden, or the z-order changed).
    const std::vector<display::Rect>* visible = nullptr;
};

// False for a handle that names no window.
bool GetWindowView(uint16_t window, WindowView& view);

// Counts every change of the window tree that can change a view; a device context keeps the count at which it
// took its view and takes it again when the count has moved on.
uint32_t ViewGeneration();

// The display that the program runs on. Valid from start-up until the program ends.
display::Display& TheDisplay();

}  // namespace w16::user
