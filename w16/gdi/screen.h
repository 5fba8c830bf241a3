// The screen that the drawing layer draws on, and what it needs to know of a window to draw into it: where
// its client area lies and which parts of it no other window covers. The window system gives both when it
// opens the desktop, so that drawing never reaches up into it.
#pragma once

#include <cstdint>
#include <vector>

#include "w16/display/display.h"

namespace w16::gdi {

struct WindowView {
    int originX = 0;  // screen position of the client area's (0, 0)
    int originY = 0;
    // The visible parts of the client area in screen coordinates, disjoint, inside the screen. Valid until the
    // window tree next changes (a window created, destroyed, moved, shown or hidden, or the z-order changed).
    const std::vector<display::Rect>* visible = nullptr;
};

class WindowViews {
public:
    virtual ~WindowViews() = default;
    // The window's view; false for a handle that names no window.
    virtual bool Find(uint16_t window, WindowView& view) = 0;
    // Counts every change of the window tree that can change a view; a device context keeps the count at
    // which it took its view and takes it again when the count has moved on.
    virtual uint32_t Generation() const = 0;
};

// Given when the desktop opens, taken back (nulls) when it closes. Without a screen no device context on the
// screen can be had.
void AttachScreen(display::Display* screen, WindowViews* windows);

}  // namespace w16::gdi
