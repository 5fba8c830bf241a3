// The caret as the window system drives it: its blinking on the display's clock, in the waits of the message
// queue (so that no message and no hook ever sees it), and its hiding while its window paints.
#pragma once

#include <cstdint>

#include <w16/w16.h>

namespace w16::user {

// When the caret next blinks; display::Display::kForever while it does not (there is none, or it is hidden).
uint32_t NextCaretBlink();
// Blinks the caret if its time has come.
void BlinkCaret();

// BeginPaint and EndPaint of `window`: its caret is off while it paints, and shows again after.
void CaretPaintBegins(HWND window);
void CaretPaintEnds(HWND window);

// The window is going: its caret goes with it, leaving its pixels to what paints the place next.
void ForgetCaretFor(HWND window);

}  // namespace w16::user
