// The monitors that show the screen, and the windows kept on them, as a platform with several monitors keeps
// them: a window that would straddle two monitors or reach past what they show comes up on the monitor that
// holds the cursor, and when the layout changes the windows that covered the screen cover it again and the
// others are brought back onto the monitors.
#pragma once

#include <vector>

#include "w16/user/core/window.h"

namespace w16::user {

// The display's monitors, cut to the screen; the whole screen when none is left.
std::vector<Rect> ScreenMonitors();

// Called as a top-level window is about to show: moves it onto the monitor that holds the cursor when it lies
// on no monitor whole. A window that covers the screen stays as it is.
void KeepOnMonitor(HWND window);

// The screen the window system last laid its windows out on; set as the desktop opens.
void RememberScreen();

// The display's monitors or the screen's size changed.
void LayoutChanged();

}  // namespace w16::user
