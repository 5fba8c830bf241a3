// Activation and the keyboard focus as the window system moves them itself: a window shown, hidden or
// clicked, and the program losing or regaining the activation to another program.
#pragma once

#include <w16/w16.h>

namespace w16::user {

void ActivateWindow(HWND window, WORD how);
// The active window `leaving` is hidden or goes away: the activation passes to its owner or the frontmost
// other window, or, with none left, to another program.
void ActivateSomeOtherWindow(HWND leaving);
void ApplicationDeactivated();
void ApplicationActivated();
void ForgetFocusFor(HWND window);

// Tells the display the caption of the program's main window while `window` is active, for a windowed
// desktop's title.
void ShowTitle(HWND window);

}  // namespace w16::user
