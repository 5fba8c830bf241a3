// The desktop: the screen that the window system runs on, opened by the program's start before WinMain and
// closed after it. Opening it hands the display to the layers beneath (the drawing layer, the input method)
// and offers the services the display has (the pen services); in configure mode the empty desktop is
// painted, for a configuration dialog comes up on it.
#pragma once

#include "w16/display/display.h"
#include "w16/user/core/window.h"

namespace w16::user {

void OpenDesktop(display::Display& display, display::Mode mode);
void CloseDesktop();

// Whether a desktop is open, and its display. TheDisplay() only while HasDisplay().
bool HasDisplay();
display::Display& TheDisplay();

// The screen rectangle; empty while no desktop is open.
Rect ScreenBounds();

}  // namespace w16::user
