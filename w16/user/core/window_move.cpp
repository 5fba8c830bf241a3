#include "w16/user/core/window_move.h"

#include <algorithm>

#include "w16/user/core/desktop.h"
#include "w16/user/core/metrics.h"
#include "w16/user/core/window.h"
#include "w16/user/dialogs/modal.h"

namespace w16::user {

namespace {

bool IsButtonDown(UINT message) {
    return message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN;
}

}  // namespace

void MoveWithInput(HWND window, bool byMouse) {
    const Window* w = FindLive(window);
    if (!w || w->parent) return;
    const Rect start = ScreenRect(*w);
    const int width = start.right - start.left, height = start.bottom - start.top;
    POINT anchor;
    GetCursorPos(&anchor);
    int keyX = 0, keyY = 0;      // what the arrow keys added
    int mouseX = 0, mouseY = 0;  // how far the mouse went from where the move began
    bool done = false;

    // Some of the window, its caption's top line among it, stays on the screen.
    const auto place = [&] {
        const Rect screen = ScreenBounds();
        const int x = std::clamp(start.left + keyX + mouseX, screen.left - width + metrics::kMoveKeepsVisible,
                                 screen.right - metrics::kMoveKeepsVisible);
        const int y = std::clamp(start.top + keyY + mouseY, screen.top, screen.bottom - metrics::kCaption);
        RECT now;
        GetWindowRect(window, &now);
        if (now.left != x || now.top != y)
            MoveWindow(window, static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(width),
                       static_cast<int16_t>(height), TRUE);
    };
    const auto take = [&](const MSG& m) {
        if (m.message == WM_MOUSEMOVE) {
            mouseX = m.pt.x - anchor.x;
            mouseY = m.pt.y - anchor.y;
            place();
        } else if ((byMouse && m.message == WM_LBUTTONUP) || (!byMouse && IsButtonDown(m.message))) {
            done = true;
        } else if (m.message == WM_KEYDOWN || m.message == WM_SYSKEYDOWN) {
            switch (m.wParam) {
                case VK_LEFT: keyX -= metrics::kKeyboardMoveStep; break;
                case VK_RIGHT: keyX += metrics::kKeyboardMoveStep; break;
                case VK_UP: keyY -= metrics::kKeyboardMoveStep; break;
                case VK_DOWN: keyY += metrics::kKeyboardMoveStep; break;
                case VK_RETURN: done = true; return true;
                case VK_ESCAPE:
                    keyX = keyY = mouseX = mouseY = 0;
                    done = true;
                    break;
                default: return true;
            }
            place();
        } else if (!(m.message >= WM_KEYDOWN && m.message <= WM_SYSCHAR) &&
                   !(m.message >= WM_MOUSEMOVE && m.message <= WM_MBUTTONDBLCLK)) {
            return false;  // not input: it takes its course
        }
        return true;
    };
    const HWND heldBefore = SetCapture(window);
    RunModalLoop({window, MSGF_MOVE, take, [&done] { return done; }});
    if (GetCapture() == window) {
        ReleaseCapture();
        if (IsWindow(heldBefore)) SetCapture(heldBefore);
    }
}

}  // namespace w16::user
