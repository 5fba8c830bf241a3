// Input: the display's events become the platform's messages, queued until a GetMessage whose filter takes
// them. Events that are no input messages (an activation change, a system command, the request to quit)
// are carried out when their turn in the input queue comes.
#pragma once

#include <w16/w16.h>

#include "w16/display/display.h"

namespace w16::user {

void HandleInputEvent(const display::InputEvent& event);

// Takes (or, without `remove`, looks at) the first queued input message within the filter; false when there
// is none.
bool TakeInputMessage(MSG& message, HWND filter, UINT first, UINT last, bool remove);

void ForgetInputFor(HWND window);

// A window appeared or went away: the window under the cursor hears a mouse move where the cursor is.
void CursorWindowChanged();

// The Shift and Ctrl keys as the last key event left them.
bool ShiftHeld();
bool CtrlHeld();

}  // namespace w16::user
