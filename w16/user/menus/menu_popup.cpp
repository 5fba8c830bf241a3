// The system menu's popup and its loop. The popup opens below the window's menu box without taking the
// activation, holds the mouse, and takes every key and mouse message while it is open; the loop hands each
// message to the message-filter hook with MSGF_MENU first. Up and Down move the selection, Enter or a click
// chooses, the item's letter chooses it, Esc, Alt or a click outside closes the menu. A greyed item shows
// greyed and is never chosen.
#include <algorithm>

#include "w16/gdi/font.h"
#include "w16/user/core/desktop.h"
#include "w16/user/core/look.h"
#include "w16/user/core/metrics.h"
#include "w16/user/core/window.h"
#include "w16/user/dialogs/modal.h"
#include "w16/user/menus/menu.h"

namespace w16::user {

namespace {

struct OpenMenu {
    HWND popup = 0;
    Menu menu;
    int selected = -1;
    POINT mouse{};  // where the mouse was last: only a real move changes the selection
    int textLeft = 0, acceleratorLeft = 0;
    bool done = false;
    WORD chosen = 0;
    LPARAM chosenAt = 0;  // where the mouse chose, 0 for the keyboard
};
OpenMenu open;

using font::TextWidth;

LRESULT PaintPopup(HWND popup) {
    PAINTSTRUCT ps;
    const HDC dc = BeginPaint(popup, &ps);
    RECT r;
    GetClientRect(popup, &r);
    look::MenuFrame(dc, r);
    for (size_t i = 0; i < open.menu.items.size(); ++i) {
        const MenuItem& item = open.menu.items[i];
        const int top = metrics::kBorder + static_cast<int>(i) * metrics::kMenuItemHeight;
        const RECT band{static_cast<int16_t>(metrics::kBorder), static_cast<int16_t>(top),
                        static_cast<int16_t>(r.right - metrics::kBorder),
                        static_cast<int16_t>(top + metrics::kMenuItemHeight)};
        look::MenuItem(dc, band, open.textLeft, open.acceleratorLeft, {item.text, item.underline, item.accelerator},
                       static_cast<int>(i) == open.selected, item.Grayed());
    }
    EndPaint(popup, &ps);
    return 0;
}

void Select(int index) {
    if (index == open.selected) return;
    open.selected = index;
    InvalidateRect(open.popup, nullptr, FALSE);
}

void Choose(int index, LPARAM at) {
    if (index < 0 || index >= static_cast<int>(open.menu.items.size())) return;
    const MenuItem& item = open.menu.items[index];
    if (item.Grayed()) return;
    open.chosen = item.command;
    open.chosenAt = at;
    open.done = true;
}

// The item under a screen position, -1 when it is outside the items.
int ItemAt(POINT screen) {
    ScreenToClient(open.popup, &screen);
    RECT r;
    GetClientRect(open.popup, &r);
    if (screen.x < metrics::kBorder || screen.x >= r.right - metrics::kBorder || screen.y < metrics::kBorder) return -1;
    const int index = (screen.y - metrics::kBorder) / metrics::kMenuItemHeight;
    return index < static_cast<int>(open.menu.items.size()) ? index : -1;
}

bool Inside(POINT screen) {
    RECT r;
    GetWindowRect(open.popup, &r);
    return screen.x >= r.left && screen.x < r.right && screen.y >= r.top && screen.y < r.bottom;
}

void Key(WPARAM vk) {
    const int count = static_cast<int>(open.menu.items.size());
    switch (vk) {
        case VK_UP: Select(open.selected <= 0 ? count - 1 : open.selected - 1); return;
        case VK_DOWN: Select(open.selected < 0 || open.selected >= count - 1 ? 0 : open.selected + 1); return;
        case VK_RETURN: Choose(open.selected, 0); return;
        case VK_ESCAPE:
        case VK_MENU:
        case VK_LEFT:
        case VK_RIGHT: open.done = true; return;
        default:
            for (int i = 0; i < count; ++i)
                if (open.menu.items[i].key == static_cast<char>(vk)) {
                    Select(i);
                    Choose(i, 0);
                    return;
                }
    }
}

void Mouse(const MSG& m) {
    const int item = ItemAt(m.pt);
    const LPARAM at = MAKELPARAM(m.pt.x, m.pt.y);
    switch (m.message) {
        case WM_MOUSEMOVE:
            // The platform's own moves (the popup appearing under the cursor) leave the selection as it is.
            if (m.pt.x == open.mouse.x && m.pt.y == open.mouse.y) return;
            open.mouse = m.pt;
            Select(item);
            return;
        case WM_LBUTTONUP:
            // The release of the press that opened the menu, over the menu box, leaves it open.
            if (item >= 0) Choose(item, at);
            return;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDBLCLK:
            if (!Inside(m.pt))
                open.done = true;
            else
                Select(item);
            return;
        default: return;
    }
}

// The menu takes every key and mouse message; the others (timers, painting) take their course.
bool Take(const MSG& m) {
    if (m.message >= WM_KEYDOWN && m.message <= WM_SYSCHAR) {
        if (m.message == WM_KEYDOWN || m.message == WM_SYSKEYDOWN) Key(m.wParam);
        return true;
    }
    if (m.message >= WM_MOUSEMOVE && m.message <= WM_MBUTTONDBLCLK) {
        Mouse(m);
        return true;
    }
    return m.message >= WM_NCMOUSEMOVE && m.message <= WM_NCMBUTTONDBLCLK;
}

// Below the menu box, on the screen.
Rect PopupRect(HWND window, int width, int height) {
    const Window* w = Find(window);
    const Rect client = ClientScreenRect(*w);
    const Rect screen = ScreenBounds();
    const int x = std::max(screen.left, std::min(client.left, screen.right - width));
    int y = client.top;
    if (y + height > screen.bottom) y = std::max(screen.top, screen.bottom - height);
    return Rect{x, y, x + width, y + height};
}

}  // namespace

LRESULT MenuPopupProc(HWND popup, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT && popup == open.popup) return PaintPopup(popup);
    return DefWindowProc(popup, message, wParam, lParam);
}

HWND OpenMenuPopup() { return open.popup; }
int OpenMenuSelection() { return open.popup ? open.selected : -1; }

void TrackSystemMenu(HWND window, bool byKeyboard) {
    const Window* w = FindLive(window);
    if (!w || !(w->style & WS_SYSMENU) || open.popup) return;
    open = OpenMenu{};
    open.menu = SystemMenuOf(window);
    if (open.menu.items.empty()) return;

    int textWidth = 0, acceleratorWidth = 0;
    for (const MenuItem& item : open.menu.items) {
        textWidth = std::max(textWidth, TextWidth(item.text));
        acceleratorWidth = std::max(acceleratorWidth, TextWidth(item.accelerator));
    }
    open.textLeft = metrics::kBorder + metrics::kMenuTextLeft;
    open.acceleratorLeft = open.textLeft + textWidth + metrics::kMenuAcceleratorGap;
    const int width = (acceleratorWidth > 0 ? open.acceleratorLeft + acceleratorWidth : open.textLeft + textWidth) +
                      metrics::kMenuTextRight + metrics::kBorder;
    const int height = 2 * metrics::kBorder + static_cast<int>(open.menu.items.size()) * metrics::kMenuItemHeight;
    const Rect r = PopupRect(window, width, height);

    open.popup =
        CreateWindowEx(0, kMenuClass, "", WS_POPUP, static_cast<int16_t>(r.left), static_cast<int16_t>(r.top),
                       static_cast<int16_t>(width), static_cast<int16_t>(height), window, 0, w->instance, nullptr);
    if (!open.popup) return;
    open.selected = byKeyboard ? 0 : -1;
    GetCursorPos(&open.mouse);
    const HWND popup = open.popup;
    ShowWindow(popup, SW_SHOWNOACTIVATE);
    const HWND heldBefore = SetCapture(popup);
    RunModalLoop({popup, MSGF_MENU, Take, [] { return open.done; }});
    if (GetCapture() == popup) {
        ReleaseCapture();
        if (IsWindow(heldBefore)) SetCapture(heldBefore);
    }
    if (IsWindow(popup)) DestroyWindow(popup);
    const WORD chosen = open.done ? open.chosen : 0;
    const LPARAM at = open.chosenAt;
    open = OpenMenu{};
    if (chosen && IsWindow(window)) SendMessage(window, WM_SYSCOMMAND, chosen, at);
}

}  // namespace w16::user
