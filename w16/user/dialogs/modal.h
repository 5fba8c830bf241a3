// The one modal loop of the platform, which dialogs, message boxes, the system menu and moving a window
// run: each message goes first to the message-filter hook with the loop's code, then to what the loop itself
// takes (the dialog keyboard, the menu's keys), and only then is it dispatched.
#pragma once

#include <functional>

#include <w16/w16.h>

namespace w16::user {

struct ModalLoop {
    HWND window = 0;                       // the loop ends when this window is gone
    int16_t filterCode = MSGF_DIALOGBOX;   // handed to CallMsgFilter with every message
    std::function<bool(const MSG&)> take;  // true when it has handled the message; may be empty
    std::function<bool()> ended;           // asked before each message
};

// Runs until `ended` answers true or the window is gone. False when the quit message came, which is posted
// again so that the loop outside ends too.
bool RunModalLoop(const ModalLoop& loop);

// The loop of `window` has something to see before the next input: its window went away, or its dialog was
// ended by something that GetMessage carried out (a system command from the input queue). A loop that runs for
// it wakes up, with a message of its own (WM_NULL).
void WakeModalLoop(HWND window);

}  // namespace w16::user
