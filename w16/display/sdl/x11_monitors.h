// The monitors of an X screen, as its layout changes: RandR's (1.5), or Xinerama's where the screen is several
// X screens joined (RandR then knows of the first alone), the primary monitor first; the whole root window
// where neither tells of any.
#pragma once

#include <X11/Xlib.h>

#include <vector>

#include "w16/display/surface.h"

namespace w16::display::sdl::x11 {

// The monitors of `display`'s screen, in root window coordinates.
std::vector<Rect> Monitors(::Display* display);

// The root window's size; false when the server does not answer.
bool RootSize(::Display* display, int& width, int& height);

// From now on the server tells of each change of the screen's monitors (RandR's events); nothing happens
// where it has no RandR.
void WatchMonitors(::Display* display);
// Whether `event` tells of a change of the monitors or of the screen's size.
bool IsLayoutEvent(const XEvent& event);

}  // namespace w16::display::sdl::x11
