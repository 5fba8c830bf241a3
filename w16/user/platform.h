// The window system's links to the rest of the platform: the display it runs on, and the entry points that
// the message queue, the input machinery and the painting code offer one another. Internal to w16/user.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <w16/w16.h>

#include "w16/display/display.h"
#include "w16/user/window.h"

namespace w16::user {

// Installs the display that the program runs on and says in which mode it was opened. Called once by the
// start-up, before WinMain.
void AttachDisplay(display::Display* display, display::Mode mode);
display::Mode TheMode();
bool HasDisplay();

// The screen rectangle.
Rect ScreenBounds();

// Input: turns one display event into the messages the platform makes of it. Some events (activation,
// system commands, quit) are carried out at once by sending messages; the others queue input messages.
void HandleInputEvent(const display::InputEvent& event);
// Takes (or, without `remove`, looks at) the first queued input message within the filter; false when there
// is none.
bool TakeInputMessage(MSG& message, HWND filter, UINT first, UINT last, bool remove);
// Whether a message passes a GetMessage filter (a window and its children, a range of message numbers).
bool MessageMatches(const MSG& message, HWND filter, UINT first, UINT last);
void ForgetInputFor(HWND window);
// A window appeared or went away: the window under the cursor hears a mouse move where the cursor is.
void CursorWindowChanged();
// The Shift and Ctrl keys as the last key event left them.
bool ShiftHeld();
bool CtrlHeld();

// Activation and focus (focus.cpp).
void ActivateWindow(HWND window, WORD how);
void ActivateSomeOtherWindow(HWND leaving);
void ForgetFocusFor(HWND window);
void ApplicationDeactivated();
void ApplicationActivated();
bool ApplicationActive();
// Tells the display the caption of the active top-level window, for a windowed desktop's title.
void ShowTitle(HWND window);

// Painting (paint.cpp): a screen area that nothing covers any more, to be painted again by whatever lies
// beneath it now; and the next window that needs a WM_PAINT.
void ExposeScreenArea(const Rect& area);
void InvalidateWholeWindow(Window& window, bool erase);
HWND NextWindowToPaint(HWND filter);

// Non-client area (nonclient.cpp): the frame and caption around the client area.
struct Insets {
    int left = 0, top = 0, right = 0, bottom = 0;
};
Insets NonClientInsets(DWORD style, DWORD exStyle);
void PaintNonClient(Window& window);
// The visible parts of the whole window, frame included, in screen coordinates.
std::vector<Rect> VisibleWindowArea(const Window& window);

// Timers (timer.cpp).
bool TakeTimerMessage(MSG& message, HWND filter, UINT first, UINT last);
uint32_t NextTimerDue();  // display::Display::kForever when no timer runs
void ForgetTimersFor(HWND window);

// The posted-message queue (queue.cpp).
void ForgetPostedFor(HWND window);

// The cursor (cursor.cpp): what the current cursor is, so WM_SETCURSOR's default can restore it.
HCURSOR CurrentCursor();

// The window tree as JSON (describe.cpp).
std::string DescribeWindowTree();

// The input method (winnls).
bool ImeEnabled();

}  // namespace w16::user
