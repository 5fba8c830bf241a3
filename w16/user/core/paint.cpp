// Painting: each window's update region, the WM_PAINT that it brings, and what happens to a screen area that
// a window leaves: the windows beneath it paint it again, and where no window lies the desktop shows.
#include <algorithm>

#include "w16/display/canvas.h"
#include "w16/gdi/dc.h"
#include "w16/gdi/objects.h"
#include "w16/gdi/raster.h"
#include "w16/user/core/caret.h"
#include "w16/user/core/desktop.h"
#include "w16/user/core/nonclient.h"
#include "w16/user/core/paint.h"
#include "w16/user/core/window.h"

namespace w16::user {

namespace {

// Collects the parts of a window that need painting as disjoint rectangles in client coordinates,
// then turns them into a clipped WM_PAINT. Invalidation and exposure both feed the list through
// AddUpdate, NextWindowToPaint lets the message queue find a pending window, and BeginPaint
// converts the list to a screen clip and empties it. The erase and frame flags travel with the
// list in the Window record. BeginPaint must come before EndPaint, which releases the device
// context and ends the caret's paint bracket.
Rect ToClient(const Window& w, const Rect& screen) {
    const Rect c = ClientScreenRect(w);
    return Rect{screen.left - c.left, screen.top - c.top, screen.right - c.left, screen.bottom - c.top};
}

void AddUpdate(Window& w, const Rect& clientArea, bool erase) {
    RECT cr{};
    GetClientRect(w.handle, &cr);
    const Rect r = Intersect(clientArea, Rect{0, 0, cr.right, cr.bottom});
    if (r.Empty()) return;
    // Keep the update region disjoint: add only what it does not hold yet.
    std::vector<Rect> add{r};
    // With {0,0,10,10} already held, adding {5,0,20,10} stores only {10,0,20,10}.
    for (const Rect& have : w.update) Subtract(add, have);
    w.update.insert(w.update.end(), add.begin(), add.end());
    // The flag only ever rises here, so a later call without erase does not cancel an erase
    // already owed.
    if (erase) w.eraseBackground = true;
}

// Invalidates the parts of `area` (screen coordinates) that lie over the window and its visible children.
void ExposeWindow(Window& w, const Rect& area) {
    if (!(w.style & WS_VISIBLE)) return;
    const Rect whole = Intersect(ScreenRect(w), area);
    if (whole.Empty()) return;
    PaintNonClient(w);
    w.frameDue = true;
    AddUpdate(w, ToClient(w, whole), true);
    // Children get the part already cut to this window, so nothing outside their parent is
    // exposed.
    for (HWND child : w.children)
        if (Window* c = Find(child)) ExposeWindow(*c, whole);
}

void FillDesktop(const Rect& area) {
    const Rect changed = Intersect(area, ScreenBounds());
    if (changed.Empty()) return;
    TheDisplay().Screen().Fill(changed, gdi::ToPixel(GetSysColor(COLOR_BACKGROUND)));
    TheDisplay().Damage(changed);
}

HWND FirstToPaint(HWND handle, HWND filter) {
    Window* w = Find(handle);
    if (!w || !(w->style & WS_VISIBLE)) return 0;
    // A failed filter does not end the search: the filter window may lie further down among the
    // children.
    if (w->paintPending() && (!filter || handle == filter || IsChild(filter, handle))) return handle;
    for (HWND child : w->children)
        if (HWND found = FirstToPaint(child, filter)) return found;
    return 0;
}

}  // namespace

void InvalidateWholeWindow(Window& window, bool erase) {
    window.frameDue = true;
    RECT cr{};
    GetClientRect(window.handle, &cr);
    AddUpdate(window, Rect{0, 0, cr.right, cr.bottom}, erase);
    for (HWND child : window.children)
        if (Window* c = Find(child); c && (c->style & WS_VISIBLE)) InvalidateWholeWindow(*c, erase);
}

// Walks the top-level windows front to back and hands on what is left. For an area 100 wide whose
// left 60 lie under the first window, that window gets 0 to 60, and 60 to 100 goes to the windows
// behind it and at last to the desktop.
void ExposeScreenArea(const Rect& area) {
    if (!HasDisplay()) return;
    std::vector<Rect> uncovered{Intersect(area, ScreenBounds())};
    if (uncovered.front().Empty()) return;
    for (HWND top : TopLevelWindows()) {
        Window* w = Find(top);
        if (!w || !(w->style & WS_VISIBLE) || w->destroying) continue;
        const Rect wr = ScreenRect(*w);
        for (const Rect& piece : uncovered) ExposeWindow(*w, piece);
        Subtract(uncovered, wr);
        if (uncovered.empty()) break;
    }
    for (const Rect& piece : uncovered) FillDesktop(piece);
}

HWND NextWindowToPaint(HWND filter) {
    for (HWND top : TopLevelWindows())
        if (HWND found = FirstToPaint(top, filter)) return found;
    return 0;
}

}  // namespace w16::user

using namespace w16::user;

void InvalidateRect(HWND handle, const RECT* rect, BOOL erase) {
    if (!handle) {
        for (HWND top : TopLevelWindows())
            if (Window* w = FindLive(top); w && ReallyVisible(*w)) InvalidateWholeWindow(*w, erase);
        return;
    }
    Window* w = FindLive(handle);
    // Dropping the request for a hidden window loses nothing, since ShowWindow invalidates the
    // whole window when it appears.
    if (!w || !ReallyVisible(*w)) return;
    if (!rect) {
        RECT cr{};
        GetClientRect(handle, &cr);
        AddUpdate(*w, Rect{0, 0, cr.right, cr.bottom}, erase);
    } else {
        AddUpdate(*w, Rect{rect->left, rect->top, rect->right, rect->bottom}, erase);
    }
}

void ValidateRect(HWND handle, const RECT* rect) {
    Window* w = FindLive(handle);
    if (!w) return;
    if (!rect) {
        w->update.clear();
        w->eraseBackground = false;
        return;
    }
    Subtract(w->update, Rect{rect->left, rect->top, rect->right, rect->bottom});
    // While any part still waits, the erase stays owed for it.
    if (w->update.empty()) w->eraseBackground = false;
}

// Sends WM_PAINT straight to the window procedure, past the queue, and for this window alone, not
// its children.
void UpdateWindow(HWND handle) {
    Window* w = FindLive(handle);
    if (w && w->paintPending()) SendMessage(handle, WM_PAINT, 0, 0);
}

HDC BeginPaint(HWND handle, PAINTSTRUCT* paint) {
    Window* w = FindLive(handle);
    if (!w || !paint) return 0;
    *paint = PAINTSTRUCT{};
    CaretPaintBegins(handle);
    if (w->frameDue) {
        w->frameDue = false;
        PaintNonClient(*w);
    }
    // The device context draws only into what needed painting, taken in screen coordinates.
    std::vector<Rect> clip;
    const Rect c = ClientScreenRect(*w);
    Rect bounds{};
    for (const Rect& r : w->update) {
        clip.push_back(Rect{r.left + c.left, r.top + c.top, r.right + c.left, r.bottom + c.top});
        // The bounding box stays in client coordinates and may cover more than the clip:
        // {0,0,10,10} and {50,20,60,30} give {0,0,60,30}.
        bounds = bounds.Empty() ? r
                                : Rect{std::min(bounds.left, r.left), std::min(bounds.top, r.top),
                                       std::max(bounds.right, r.right), std::max(bounds.bottom, r.bottom)};
    }
    const bool erase = w->eraseBackground;
    // Emptied before WM_ERASEBKGND is sent, so whatever the handler invalidates is kept for the
    // next WM_PAINT.
    w->update.clear();
    w->eraseBackground = false;
    const HDC dc = w16::gdi::GetDCEx(handle, &clip);
    paint->hdc = dc;
    paint->rcPaint = RECT{static_cast<int16_t>(bounds.left), static_cast<int16_t>(bounds.top),
                          static_cast<int16_t>(bounds.right), static_cast<int16_t>(bounds.bottom)};
    paint->fErase = FALSE;
    // A zero answer means the background was not erased, and fErase tells the program to do it.
    // The handler may destroy the window, so w is not used after this.
    if (erase && dc) paint->fErase = SendMessage(handle, WM_ERASEBKGND, dc, 0) ? FALSE : TRUE;
    return dc;
}

void EndPaint(HWND handle, const PAINTSTRUCT* paint) {
    if (paint && paint->hdc) ReleaseDC(handle, paint->hdc);
    CaretPaintEnds(handle);
}
