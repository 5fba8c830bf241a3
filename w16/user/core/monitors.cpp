#include "w16/user/core/monitors.h"

#include <algorithm>
#include <climits>

#include "w16/user/core/desktop.h"
#include "w16/user/core/paint.h"
#include "w16/user/dialogs/dialog.h"

namespace w16::user {

namespace {

Rect laidOutOn;  // the screen as the windows were last laid out on it

bool Holds(const Rect& outer, const Rect& inner) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

bool OnOneMonitor(const Rect& r, const std::vector<Rect>& monitors) {
    return std::any_of(monitors.begin(), monitors.end(), [&](const Rect& m) { return Holds(m, r); });
}

// The monitor that holds the cursor, else the one nearest to it; the primary one while the display has not
// learnt where the cursor is.
Rect CursorMonitor(const std::vector<Rect>& monitors) {
    if (!TheDisplay().CursorKnown()) return monitors.front();
    int x = 0, y = 0;
    TheDisplay().CursorPos(x, y);
    Rect nearest = monitors.front();
    long best = LONG_MAX;
    for (const Rect& m : monitors) {
        const long dx = x < m.left ? m.left - x : x >= m.right ? x - m.right + 1 : 0;
        const long dy = y < m.top ? m.top - y : y >= m.bottom ? y - m.bottom + 1 : 0;
        if (dx + dy < best) {
            best = dx + dy;
            nearest = m;
        }
    }
    return nearest;
}

// Centred on the monitor that holds the cursor; a window larger than the monitor keeps its top left corner,
// and with it its caption, on the monitor.
void MoveOntoCursorMonitor(HWND handle, const Rect& r, const std::vector<Rect>& monitors) {
    const Rect m = CursorMonitor(monitors);
    const int width = r.right - r.left, height = r.bottom - r.top;
    const int x = std::max(m.left, m.left + (m.right - m.left - width) / 2);
    const int y = std::max(m.top, m.top + (m.bottom - m.top - height) / 2);
    MoveWindow(handle, static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(width),
               static_cast<int16_t>(height), TRUE);
}

// A window that covered the screen covers the new one. It is not painted again: the screen kept what it
// showed, and what the screen gained is painted by whatever lies there now.
void CoverScreen(Window& w, const Rect& screen) {
    w.rect = screen;
    TreeChanged();
    RECT client{};
    GetClientRect(w.handle, &client);
    SendMessage(w.handle, WM_SIZE, 0, MAKELPARAM(client.right, client.bottom));
}

}  // namespace

std::vector<Rect> ScreenMonitors() {
    const Rect screen = ScreenBounds();
    std::vector<Rect> shown;
    if (HasDisplay()) {
        for (const Rect& m : TheDisplay().Monitors()) {
            const Rect r = Intersect(m, screen);
            if (!r.Empty()) shown.push_back(r);
        }
    }
    if (shown.empty()) shown.push_back(screen);
    return shown;
}

void KeepOnMonitor(HWND handle) {
    Window* w = FindLive(handle);
    if (!w || w->parent || !HasDisplay() || !FindDialog(handle)) return;
    const Rect r = ScreenRect(*w);
    const std::vector<Rect> monitors = ScreenMonitors();
    if (Holds(r, ScreenBounds()) || OnOneMonitor(r, monitors)) return;
    MoveOntoCursorMonitor(handle, r, monitors);
}

void RememberScreen() { laidOutOn = ScreenBounds(); }

void LayoutChanged() {
    const Rect before = laidOutOn, screen = ScreenBounds();
    laidOutOn = screen;
    const std::vector<HWND> tops = TopLevelWindows();
    if (screen != before) {
        TreeChanged();
        for (HWND top : tops) {
            Window* w = FindLive(top);
            if (w && Holds(ScreenRect(*w), before)) CoverScreen(*w, screen);
        }
        std::vector<Rect> gained{screen};
        Subtract(gained, before);
        for (const Rect& piece : gained) ExposeScreenArea(piece);
    }
    const std::vector<Rect> monitors = ScreenMonitors();
    for (HWND top : tops) {
        Window* w = FindLive(top);
        if (!w || !(w->style & WS_VISIBLE)) continue;
        const Rect r = ScreenRect(*w);
        if (!Holds(r, screen) && !OnOneMonitor(r, monitors)) MoveOntoCursorMonitor(top, r, monitors);
    }
}

}  // namespace w16::user
