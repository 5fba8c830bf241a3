// The platform's default handling of the messages that a window procedure leaves to it.
#include <algorithm>
#include <cstring>

#include "w16/kernel/cp932.h"
#include "w16/user/core/focus.h"
#include "w16/user/core/input.h"
#include "w16/user/core/nonclient.h"
#include "w16/user/core/window.h"
#include "w16/user/core/window_move.h"
#include "w16/user/menus/menu.h"

namespace w16::user {

namespace {

// The class background: a brush, or a system colour given as its index plus one, which FillRect takes as is.
LRESULT EraseBackground(HWND window, HDC dc) {
    Window* w = Find(window);
    if (!w || !w->windowClass->info.hbrBackground) return 0;
    RECT r{};
    GetClientRect(window, &r);
    FillRect(dc, &r, w->windowClass->info.hbrBackground);
    return 1;
}

// `under` is the window under the cursor, `window` itself or one of its children.
LRESULT SetCursorDefault(HWND window, HWND under, LPARAM lParam) {
    Window* w = Find(window);
    if (!w) return FALSE;
    // A child first lets its parent decide, and a parent decides only what its own procedure says: its class
    // cursor is for its own client area, so that a field shows its I-beam in a dialog.
    if (w->parent && SendMessage(w->parent, WM_SETCURSOR, under, lParam)) return TRUE;
    if (under != window) return FALSE;
    const int16_t hit = static_cast<int16_t>(LOWORD(lParam));
    if (hit == HTCLIENT) {
        if (HCURSOR c = w->windowClass->info.hCursor) {
            SetCursor(c);
            return TRUE;
        }
        return FALSE;
    }
    if (hit != HTERROR) SetCursor(LoadCursor(0, IDC_ARROW));
    return FALSE;
}

// A press on the frame: the menu box opens the system menu, the caption moves the window.
void NonClientPress(HWND window, WPARAM hit, LPARAM at) {
    const HWND top = TopLevelOf(window);
    if (hit == HTSYSMENU)
        SendMessage(top, WM_SYSCOMMAND, SC_MOUSEMENU, at);
    else if (hit == HTCAPTION)
        SendMessage(top, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, at);
}

// Activates the next (or, going back, the last) visible, enabled top-level window after the active one.
void SwitchWindow(bool back) {
    std::vector<HWND> order;
    for (HWND top : TopLevelWindows()) {
        Window* t = FindLive(top);
        if (t && (t->style & WS_VISIBLE) && !(t->style & WS_DISABLED)) order.push_back(top);
    }
    if (order.size() < 2) return;
    ActivateWindow(back ? order.back() : order[1], WA_ACTIVE);
}

LRESULT SysCommand(HWND window, WPARAM command, LPARAM lParam) {
    const HWND top = TopLevelOf(window);
    switch (command & 0xFFF0) {
        case SC_CLOSE: SendMessage(top, WM_CLOSE, 0, 0); break;
        // The low bits of SC_MOVE say HTCAPTION when the mouse moves the window by its caption.
        case SC_MOVE: MoveWithInput(top, (command & 0x000F) == HTCAPTION); break;
        // Alt+Space opens the system menu; the platform's windows have no menu bar for Alt alone to open.
        case SC_KEYMENU:
            if (LOWORD(lParam) == ' ') TrackSystemMenu(top, true);
            break;
        case SC_MOUSEMENU: TrackSystemMenu(top, false); break;
        case SC_NEXTWINDOW: SwitchWindow(false); break;
        case SC_PREVWINDOW: SwitchWindow(true); break;
        case SC_HOTKEY:
            if (FindLive(static_cast<HWND>(LOWORD(lParam))))
                ActivateWindow(static_cast<HWND>(LOWORD(lParam)), WA_ACTIVE);
            break;
        // There is no task list to open, no other screen saver to start, and windows keep their size.
        default: break;
    }
    return 0;
}

// Keys with a system meaning: Alt+F4 closes, Alt+Space opens the system menu, Alt+Tab and Alt+Esc switch
// windows (with Shift, backwards), Ctrl+Esc opens the task list.
void SystemKey(HWND window, WPARAM vk, bool alt) {
    const HWND top = TopLevelOf(window);
    if (alt && vk == VK_F4)
        SendMessage(top, WM_SYSCOMMAND, SC_CLOSE, 0);
    else if (alt && vk == VK_SPACE)
        SendMessage(top, WM_SYSCOMMAND, SC_KEYMENU, ' ');
    else if (alt && (vk == VK_TAB || vk == VK_ESCAPE))
        SendMessage(top, WM_SYSCOMMAND, ShiftHeld() ? SC_PREVWINDOW : SC_NEXTWINDOW, 0);
}

}  // namespace

}  // namespace w16::user

using namespace w16::user;

LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = Find(window);
    if (!w) return 0;
    switch (message) {
        case WM_NCCREATE: return TRUE;
        case WM_CLOSE: DestroyWindow(window); return 0;
        case WM_ERASEBKGND: return EraseBackground(window, static_cast<HDC>(wParam));
        case WM_PAINT: {
            PAINTSTRUCT ps;
            BeginPaint(window, &ps);
            EndPaint(window, &ps);
            return 0;
        }
        case WM_SETCURSOR: return SetCursorDefault(window, static_cast<HWND>(wParam), lParam);
        case WM_MOUSEACTIVATE: return 1;  // activate
        case WM_ACTIVATE:
            if (LOWORD(wParam) != WA_INACTIVE) SetFocus(window);
            return 0;
        case WM_NCACTIVATE: return TRUE;
        case WM_ACTIVATEAPP: return 0;
        case WM_SETTEXT:
            w->text = lParam ? reinterpret_cast<const char*>(lParam) : "";
            PaintNonClient(*w);
            if (!w->parent && GetActiveWindow()) ShowTitle(GetActiveWindow());
            return TRUE;
        case WM_GETTEXT: {
            if (wParam == 0 || !lParam) return 0;
            // As much as the buffer holds, less its NUL, and never the first half of a double-byte character.
            const size_t n = w16::cp932::WholePrefix(w->text, wParam - 1u);
            std::memcpy(reinterpret_cast<char*>(lParam), w->text.data(), n);
            reinterpret_cast<char*>(lParam)[n] = 0;
            return static_cast<LRESULT>(n);
        }
        case WM_GETTEXTLENGTH: return static_cast<LRESULT>(w->text.size());
        case WM_SYSKEYDOWN: SystemKey(window, wParam, (lParam & (1 << 29)) != 0); return 0;
        case WM_KEYDOWN:
            if (wParam == VK_ESCAPE && CtrlHeld()) SendMessage(TopLevelOf(window), WM_SYSCOMMAND, SC_TASKLIST, 0);
            return 0;
        case WM_SYSCOMMAND: return SysCommand(window, wParam, lParam);
        case WM_NCHITTEST:
            return HitTest(*w, static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam)));
        case WM_NCLBUTTONDOWN: NonClientPress(window, wParam, lParam); return 0;
        default: return 0;
    }
}
