/*
 * Runs nested message loops over a stack of their windows, by which WakeModalLoop posts only for a
 * window with a loop.
 */
#include "w16/user/dialogs/modal.h"

#include <algorithm>
#include <vector>

namespace w16::user {

namespace {

std::vector<HWND> running;  // the windows of the loops that run, innermost last

}  // namespace

void WakeModalLoop(HWND window) {
    // GetMessage blocks while the queue is empty, so the loop needs a message to reach its ended()
    // test again.
    if (std::find(running.begin(), running.end(), window) != running.end()) PostMessage(0, WM_NULL, 0, 0);
}

bool RunModalLoop(const ModalLoop& loop) {
    running.push_back(loop.window);
    // Pops on either return, and when a callback's exception unwinds.
    struct Done {
        ~Done() { running.pop_back(); }
    } done;
    MSG message;
    while (!loop.ended() && IsWindow(loop.window)) {
        if (!GetMessage(&message, 0, 0, 0)) {
            PostQuitMessage(static_cast<int16_t>(message.wParam));
            return false;
        }
        if (CallMsgFilter(&message, loop.filterCode)) continue;
        if (loop.take && loop.take(message)) continue;
        TranslateMessage(&message);
        DispatchMessage(&message);
    }
    return true;
}

}  // namespace w16::user
