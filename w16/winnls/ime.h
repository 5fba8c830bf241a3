// The input-method switch of the Japanese edition. The state is the whole system's, not a window's; the
// display is told of it, so that a real screen can turn text input on and off with it. The platform starts
// with the input method on; W16_IME=0 starts it off.
#pragma once

#include "w16/display/display.h"

namespace w16::winnls {

bool ImeEnabled();

// The display to tell: given when the desktop opens (it hears the state at once), null when it closes.
void AttachDisplay(display::Display* display);

}  // namespace w16::winnls
