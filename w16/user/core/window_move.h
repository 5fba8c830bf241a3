// Moving a top-level window by its caption (SC_MOVE): with the mouse held down on the caption, or with the
// arrow keys and the mouse after the system menu's Move.
#pragma once

#include <w16/w16.h>

namespace w16::user {

// Runs the move: the window follows the mouse (and, from the keyboard, the arrow keys) until the button is
// released, a click, or Enter; Esc puts it back where it was. The loop calls the message-filter hook with
// MSGF_MOVE.
void MoveWithInput(HWND window, bool byMouse);

}  // namespace w16::user
