// Windows: creation and destruction, the window tree and its z-order, and the window's own properties.
#include <algorithm>
#include <cstring>

#include "w16/kernel/handle_table.h"
#include "w16/kernel/resources.h"
#include "w16/user/core/caret.h"
#include "w16/user/core/desktop.h"
#include "w16/user/core/focus.h"
#include "w16/user/core/input.h"
#include "w16/user/core/monitors.h"
#include "w16/user/core/nonclient.h"
#include "w16/user/core/paint.h"
#include "w16/user/core/queue.h"
#include "w16/user/core/timer.h"
#include "w16/user/core/window.h"
#include "w16/user/dialogs/modal.h"
#include "w16/user/menus/menu.h"

namespace w16::user {

namespace {

// Owns the window records and carries a window from creation through moving, showing and
// restacking to its release. Other code holds handles and looks them up here, because a message
// sent to a window procedure can destroy the window behind a pointer. Children hang in their
// parent's list and parentless windows in topLevel, both front first, and screen positions are
// worked out by climbing the parent links. Changes to the tree raise a shared generation number
// that tells cached visible regions to renew themselves. Destruction runs in a fixed order: owned
// windows, hiding, WM_DESTROY, then release.
HandleTable<Window> windows(handles::kWindows);
std::vector<HWND> topLevel;  // front first
uint32_t generation = 1;

// A topmost window, and every window it owns, stands in front of all the others.
bool IsTopmost(const Window& w) {
    for (const Window* o = &w; o; o = o->owner ? Find(o->owner) : nullptr)
        if (o->exStyle & WS_EX_TOPMOST) return true;
    return false;
}

// The hit test sends WM_NCHITTEST, so this can run window procedures.
HWND WindowUnderCursor() {
    if (!HasDisplay()) return 0;
    int x = 0, y = 0;
    TheDisplay().CursorPos(x, y);
    return WindowFromScreenPoint(x, y);
}

// Puts a top-level window in front of the others of its kind (topmost windows before everything, any other
// window before every window that is not topmost), and the windows it owns in front of it again: an owned
// window, a dialog over its owner, is never behind its owner.
void PlaceInFront(HWND handle) {
    // The handle must name an existing window, but it need not be in topLevel yet: a new window
    // and a moved one take the same path.
    Window* w = Find(handle);
    topLevel.erase(std::remove(topLevel.begin(), topLevel.end(), handle), topLevel.end());
    auto at = topLevel.begin();
    // With a topmost T in the list T, A, B, placing B gives T, B, A.
    if (!IsTopmost(*w)) {
        while (at != topLevel.end() && IsTopmost(*Find(*at))) ++at;
    }
    topLevel.insert(at, handle);
    std::vector<HWND> owned;
    // Collected from back to front, since the one placed last ends up foremost. With D1 in front
    // of D2, D2 is placed first and then D1, which keeps their order. The separate list is needed
    // because the recursion rearranges topLevel.
    for (auto it = topLevel.rbegin(); it != topLevel.rend(); ++it)
        if (Find(*it)->owner == handle) owned.push_back(*it);
    for (HWND o : owned) PlaceInFront(o);
}

void Unlink(Window& w) {
    if (w.parent) {
        if (Window* p = Find(w.parent)) {
            auto& c = p->children;
            c.erase(std::remove(c.begin(), c.end(), w.handle), c.end());
        }
    } else {
        topLevel.erase(std::remove(topLevel.begin(), topLevel.end(), w.handle), topLevel.end());
    }
}

void SendDestroy(HWND handle) {
    Window* w = Find(handle);
    if (!w) return;
    SendMessage(handle, WM_DESTROY, 0, 0);
    // The children hear of it after their parent, as the platform does it.
    std::vector<HWND> children = Find(handle) ? Find(handle)->children : std::vector<HWND>{};
    for (HWND child : children) {
        // Marked before its WM_DESTROY, so FindLive already refuses the child while SendMessage,
        // which uses Find, still reaches it.
        if (Window* c = Find(child)) c->destroying = true;
        SendDestroy(child);
    }
}

void Release(HWND handle) {
    Window* w = Find(handle);
    if (!w) return;
    // A copy, because each child's Release takes it out of this very list through Unlink. Children
    // go first, so WM_NCDESTROY runs from the bottom up while WM_DESTROY ran from the top down.
    std::vector<HWND> children = w->children;
    for (HWND child : children) Release(child);
    SendMessage(handle, WM_NCDESTROY, 0, 0);
    w = Find(handle);
    // The other modules let go of the handle while the record still exists. Then the window leaves
    // its list and its class's count, and the record goes last, after which w is dangling.
    ForgetWindow(handle);
    Unlink(*w);
    if (w->windowClass) --w->windowClass->windows;
    windows.Remove(handle);
}

}  // namespace

size_t LiveWindowCount() { return windows.Count(); }

// Also finds a window that is being destroyed, which its last messages rely on. FindLive is for
// callers that must not start anything new with such a window.
Window* Find(HWND handle) { return windows.Find(handle); }

Window* FindLive(HWND handle) {
    Window* w = windows.Find(handle);
    return (w && !w->destroying) ? w : nullptr;
}

// This is the list itself, not a copy. A loop whose body can create, destroy or restack windows
// has to collect the handles first, as DestroyWindow does.
const std::vector<HWND>& TopLevelWindows() { return topLevel; }

// Must follow any change of position, visibility or order: the visible regions kept for drawing
// are worked out anew only when this number differs from theirs.
void TreeChanged() { ++generation; }
uint32_t TreeGeneration() { return generation; }

std::string TextOf(HWND handle) {
    if (!FindLive(handle)) return {};
    const auto length = static_cast<uint16_t>(SendMessage(handle, WM_GETTEXTLENGTH, 0, 0));
    std::string text(size_t{length} + 1, '\0');
    const LRESULT got =
        SendMessage(handle, WM_GETTEXT, static_cast<WPARAM>(text.size()), reinterpret_cast<LPARAM>(text.data()));
    // The shorter of the announced length and the count copied wins, which also drops the
    // terminator's place. A length of 5 with 3 copied leaves 3 characters, and a negative answer
    // leaves none.
    text.resize(std::min<size_t>(got > 0 ? static_cast<size_t>(got) : 0, length));
    return text;
}

// Climbs parent links only, so an owned dialog is its own top-level window. An unknown handle
// gives 0.
HWND TopLevelOf(HWND handle) {
    Window* w = Find(handle);
    while (w && w->parent) {
        handle = w->parent;
        w = Find(handle);
    }
    return w ? handle : 0;
}

void BringToFront(HWND handle) {
    Window* w = FindLive(handle);
    if (!w || w->parent) return;
    // Compared after the move, so that a window already in place causes no repaint.
    const std::vector<HWND> before = topLevel;
    // Has to be asked before the order changes, to tell afterwards whether another window has come
    // under the cursor.
    const HWND underCursor = WindowUnderCursor();
    PlaceInFront(handle);
    if (topLevel == before) return;
    TreeChanged();
    if (ReallyVisible(*w)) {
        PaintNonClient(*w);
        InvalidateWholeWindow(*w, true);
    }
    if (WindowUnderCursor() != underCursor) CursorWindowChanged();
}

// A window shows only if it and all its ancestors have WS_VISIBLE; owners do not count.
bool ReallyVisible(const Window& window) {
    const Window* w = &window;
    while (w) {
        if (!(w->style & WS_VISIBLE)) return false;
        w = w->parent ? Find(w->parent) : nullptr;
    }
    return true;
}

// A child's rect is relative to its parent's client area, a top-level window's is already in
// screen coordinates. With the parent's client origin at (100,80), a child at {10,10,60,30} lies
// at {110,90,160,110}. ClientScreenRect calls back here for the parent, so the sum runs up the
// whole chain.
Rect ScreenRect(const Window& window) {
    Rect r = window.rect;
    if (window.parent) {
        if (const Window* p = Find(window.parent)) {
            const Rect pc = ClientScreenRect(*p);
            r.left += pc.left;
            r.right += pc.left;
            r.top += pc.top;
            r.bottom += pc.top;
        }
    }
    return r;
}

Rect ClientScreenRect(const Window& window) {
    const Rect r = ScreenRect(window);
    const Insets in = NonClientInsets(window.style, window.exStyle);
    Rect c{r.left + in.left, r.top + in.top, r.right - in.right, r.bottom - in.bottom};
    // A window smaller than its frame gets an empty client area, never a negative one: width 4
    // with insets of 3 gives left 3 and right 1, and right is raised to 3.
    if (c.right < c.left) c.right = c.left;
    if (c.bottom < c.top) c.bottom = c.top;
    return c;
}

HWND WindowFromScreenPoint(int x, int y) {
    for (HWND top : topLevel) {
        Window* w = Find(top);
        if (!w || !(w->style & WS_VISIBLE) || !Contains(ScreenRect(*w), x, y)) continue;
        HWND found = top;
        // Down through the children: the frontmost enabled, visible child under the point, and so on. A child
        // that answers WM_NCHITTEST with HTTRANSPARENT (a group box, a static text) lets the point through to
        // the windows behind it.
        bool descended = true;
        while (descended) {
            descended = false;
            Window* cur = Find(found);
            // A point on the frame ends the descent, and the window reached so far is the answer.
            if (!cur || !Contains(ClientScreenRect(*cur), x, y)) break;
            // A copy, because the hit test message may change the list during the loop.
            const std::vector<HWND> children = cur->children;
            for (HWND child : children) {
                Window* c = Find(child);
                if (!c || !(c->style & WS_VISIBLE) || (c->style & WS_DISABLED) || !Contains(ScreenRect(*c), x, y))
                    continue;
                if (static_cast<int16_t>(SendMessage(child, WM_NCHITTEST, 0, MAKELPARAM(x, y))) == HTTRANSPARENT)
                    continue;
                found = child;
                descended = true;
                break;
            }
        }
        // Returning here also means that the loop over topLevel does not go on after messages that
        // may have changed it.
        return found;
    }
    return 0;
}

// Called from Release for each window. Any new module that stores window handles needs its call
// here, or it would keep a handle to a window that is gone.
void ForgetWindow(HWND window) {
    ForgetFocusFor(window);
    ForgetCaretFor(window);
    ForgetTimersFor(window);
    ForgetMenusFor(window);
    WakeModalLoop(window);
    ForgetPostedFor(window);
    ForgetInputFor(window);
    TreeChanged();
}

}  // namespace w16::user

using namespace w16::user;

HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int16_t x, int16_t y,
                    int16_t width, int16_t height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
    WindowClass* cls = className ? FindClass(className) : nullptr;
    if (!cls) return 0;
    const bool child = (style & WS_CHILD) != 0;
    // A child cannot exist without a live parent. For other windows the parent is optional, but
    // one that is given must be live.
    if (child && !FindLive(parent)) return 0;
    if (parent && !child && !FindLive(parent)) return 0;

    auto record = std::make_unique<Window>();
    Window& w = *record;
    w.windowClass = cls;
    w.procedure = cls->info.lpfnWndProc;
    w.style = style & ~WS_VISIBLE;  // shown after WM_CREATE, as the platform does
    w.exStyle = exStyle;
    w.instance = instance;
    // A resource number as the name (an icon static's icon) becomes its text form, "#100".
    if (windowName && IS_INTRESOURCE(windowName))
        w.text = w16::resources::NameText(windowName).Text();
    else
        w.text = windowName ? windowName : "";
    w.extra.assign(cls->info.cbWndExtra > 0 ? cls->info.cbWndExtra : 0, 0);
    if (x == CW_USEDEFAULT) x = 0;
    if (y == CW_USEDEFAULT) y = 0;
    // Three quarters of the screen: 480 on a screen 640 wide.
    if (width == CW_USEDEFAULT) width = static_cast<int16_t>(ScreenBounds().right * 3 / 4);
    if (height == CW_USEDEFAULT) height = static_cast<int16_t>(ScreenBounds().bottom * 3 / 4);
    w.rect = Rect{x, y, x + width, y + height};
    if (child) {
        w.parent = parent;
        // For a child the menu argument carries the control's id.
        w.id = menu;
    } else if (parent) {
        // A control passed as parent makes its top-level window the owner.
        w.owner = TopLevelOf(parent);
    }

    const HWND handle = windows.Add(std::move(record));
    if (!handle) return 0;
    Window* made = Find(handle);
    made->handle = handle;
    ++cls->windows;
    if (child) {
        Find(parent)->children.push_back(handle);  // template order is tab order: first child first
    } else {
        PlaceInFront(handle);
    }
    TreeChanged();

    CREATESTRUCT cs{param,      instance,  menu,   parent, height, width, y, x, static_cast<LONG>(style),
                    windowName, className, exStyle};
    // The window is already in the table and the tree, so its procedure can use the handle and
    // create children. A zero from WM_NCCREATE or -1 from WM_CREATE undoes it all through
    // DestroyWindow.
    if (!SendMessage(handle, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs)) ||
        SendMessage(handle, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(handle);
        return 0;
    }
    // Looked up again, because the procedure may have destroyed the window during WM_CREATE.
    made = Find(handle);
    if (!made) return 0;
    made->created = true;
    if (style & WS_VISIBLE) ShowWindow(handle, SW_SHOW);
    return handle;
}

HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int16_t x, int16_t y, int16_t width, int16_t height,
                  HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
    return CreateWindowEx(0, className, windowName, style, x, y, width, height, parent, menu, instance, param);
}

BOOL DestroyWindow(HWND handle) {
    Window* w = FindLive(handle);
    if (!w) return FALSE;
    // Windows owned by this one go first.
    std::vector<HWND> owned;
    for (HWND top : TopLevelWindows())
        if (Window* o = Find(top); o && o->owner == handle) owned.push_back(top);
    for (HWND o : owned) DestroyWindow(o);

    // Destroying the owned windows ran their procedures, which may have destroyed this window too.
    w = FindLive(handle);
    if (!w) return FALSE;
    // Hidden while still live, because ShowWindow ignores a window marked as destroying. This
    // repaints the area beneath and lets another window become active.
    if (w->style & WS_VISIBLE) ShowWindow(handle, SW_HIDE);
    w = Find(handle);
    // From here on a nested DestroyWindow, say from WM_DESTROY, returns FALSE instead of starting
    // again.
    w->destroying = true;
    SendDestroy(handle);
    Release(handle);
    return TRUE;
}

BOOL IsWindow(HWND handle) { return FindLive(handle) ? TRUE : FALSE; }

BOOL IsWindowVisible(HWND handle) {
    Window* w = FindLive(handle);
    return (w && ReallyVisible(*w)) ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND handle) {
    Window* w = FindLive(handle);
    return (w && !(w->style & WS_DISABLED)) ? TRUE : FALSE;
}

// Matches at any depth through parent links. A window is not its own child, and owned windows do
// not count.
BOOL IsChild(HWND parent, HWND handle) {
    Window* w = FindLive(handle);
    while (w && w->parent) {
        if (w->parent == parent) return TRUE;
        w = Find(w->parent);
    }
    return FALSE;
}

HWND GetParent(HWND handle) {
    Window* w = FindLive(handle);
    if (!w) return 0;
    return w->parent ? w->parent : w->owner;
}

HWND GetDesktopWindow() { return 0; }

LONG GetWindowLong(HWND handle, int16_t index) {
    Window* w = Find(handle);
    if (!w) return 0;
    switch (index) {
        case GWL_STYLE: return static_cast<LONG>(w->style);
        case GWL_EXSTYLE: return static_cast<LONG>(w->exStyle);
        default:
            // All four bytes must fit: with 6 extra bytes index 2 is the last one accepted. The
            // copy by memcpy allows odd offsets.
            if (index >= 0 && static_cast<size_t>(index) + 4 <= w->extra.size()) {
                LONG v;
                std::memcpy(&v, w->extra.data() + index, 4);
                return v;
            }
            return 0;
    }
}

LONG SetWindowLong(HWND handle, int16_t index, LONG value) {
    Window* w = Find(handle);
    if (!w) return 0;
    LONG old = GetWindowLong(handle, index);
    switch (index) {
        case GWL_STYLE:
            w->style = static_cast<DWORD>(value);
            // WS_VISIBLE and the clipping styles decide the visible regions, but nothing is
            // repainted here.
            TreeChanged();
            break;
        case GWL_EXSTYLE: w->exStyle = static_cast<DWORD>(value); break;
        default:
            if (index >= 0 && static_cast<size_t>(index) + 4 <= w->extra.size())
                std::memcpy(w->extra.data() + index, &value, 4);
            else
                return 0;
    }
    return old;
}

WORD GetWindowWord(HWND handle, int16_t index) {
    Window* w = Find(handle);
    if (!w) return 0;
    switch (index) {
        case GWW_HINSTANCE: return w->instance;
        case GWW_HWNDPARENT: return w->parent ? w->parent : w->owner;
        case GWW_ID: return w->id;
        default:
            if (index >= 0 && static_cast<size_t>(index) + 2 <= w->extra.size()) {
                WORD v;
                std::memcpy(&v, w->extra.data() + index, 2);
                return v;
            }
            return 0;
    }
}

// Leaves the rectangle untouched for an unknown window, so callers clear theirs first.
void GetClientRect(HWND handle, LPRECT rect) {
    Window* w = Find(handle);
    if (!w || !rect) return;
    const Rect c = ClientScreenRect(*w);
    *rect = RECT{0, 0, static_cast<int16_t>(c.right - c.left), static_cast<int16_t>(c.bottom - c.top)};
}

void GetWindowRect(HWND handle, LPRECT rect) {
    Window* w = Find(handle);
    if (!w || !rect) return;
    const Rect r = ScreenRect(*w);
    *rect = RECT{static_cast<int16_t>(r.left), static_cast<int16_t>(r.top), static_cast<int16_t>(r.right),
                 static_cast<int16_t>(r.bottom)};
}

void ClientToScreen(HWND handle, LPPOINT point) {
    Window* w = Find(handle);
    if (!w || !point) return;
    const Rect c = ClientScreenRect(*w);
    point->x = static_cast<int16_t>(point->x + c.left);
    point->y = static_cast<int16_t>(point->y + c.top);
}

void ScreenToClient(HWND handle, LPPOINT point) {
    Window* w = Find(handle);
    if (!w || !point) return;
    const Rect c = ClientScreenRect(*w);
    point->x = static_cast<int16_t>(point->x - c.left);
    point->y = static_cast<int16_t>(point->y - c.top);
}

void MoveWindow(HWND handle, int16_t x, int16_t y, int16_t width, int16_t height, BOOL repaint) {
    Window* w = FindLive(handle);
    if (!w) return;
    const bool shown = ReallyVisible(*w);
    // Taken before the move, since ExposeScreenArea later works with the new position: where old
    // and new overlap, the window itself covers the area and gets the update.
    const Rect before = ScreenRect(*w);
    const Rect oldRect = w->rect;
    w->rect = Rect{x, y, x + width, y + height};
    TreeChanged();
    if (oldRect.right - oldRect.left != width || oldRect.bottom - oldRect.top != height) {
        RECT c{};
        GetClientRect(handle, &c);
        SendMessage(handle, WM_SIZE, 0, MAKELPARAM(c.right, c.bottom));
    }
    if (oldRect.left != x || oldRect.top != y) {
        POINT p{0, 0};
        ClientToScreen(handle, &p);
        SendMessage(handle, WM_MOVE, 0, MAKELPARAM(p.x, p.y));
    }
    // The WM_SIZE and WM_MOVE handlers may have destroyed the window.
    w = FindLive(handle);
    if (!w || !shown) return;
    // What the window left behind is painted by what lies beneath; the window itself paints anew. Without
    // repaint the platform leaves the window's pixels to the program.
    ExposeScreenArea(before);
    if (repaint) {
        InvalidateWholeWindow(*w, true);
        PaintNonClient(*w);
    }
}

// Returns whether the window had WS_VISIBLE before the call, whatever its ancestors' state.
BOOL ShowWindow(HWND handle, int16_t command) {
    Window* w = FindLive(handle);
    if (!w) return FALSE;
    const BOOL wasVisible = (w->style & WS_VISIBLE) ? TRUE : FALSE;
    if (command == SW_HIDE) {
        if (!wasVisible) return FALSE;
        SendMessage(handle, WM_SHOWWINDOW, FALSE, 0);
        w = Find(handle);
        if (!w) return FALSE;
        const Rect area = ScreenRect(*w);
        // Cleared before the area is exposed, or the window would still count as covering it and
        // nothing beneath would be painted.
        w->style &= ~WS_VISIBLE;
        TreeChanged();
        ExposeScreenArea(area);
        if (!w->parent) ActivateSomeOtherWindow(handle);
        CursorWindowChanged();
        return wasVisible;
    }
    if (!wasVisible) {
        SendMessage(handle, WM_SHOWWINDOW, TRUE, 0);
        // Both the message and the move onto a monitor may run program code, hence a fresh lookup
        // after each.
        if (!FindLive(handle)) return FALSE;
        KeepOnMonitor(handle);
        w = FindLive(handle);
        if (!w) return FALSE;
        w->style |= WS_VISIBLE;
        if (!w->parent) PlaceInFront(handle);
        TreeChanged();
        // A child shown inside a hidden parent draws nothing yet; it is invalidated along with the
        // parent when that appears.
        if (ReallyVisible(*w)) {
            PaintNonClient(*w);
            InvalidateWholeWindow(*w, true);
        }
        CursorWindowChanged();
    }
    const bool activate = command != SW_SHOWNA && command != SW_SHOWNOACTIVATE && command != SW_SHOWMINNOACTIVE;
    // Also reached when the window was already visible, so a plain SW_SHOW still activates it.
    if (!w->parent && activate) ActivateWindow(handle, WA_ACTIVE);
    return wasVisible;
}

void SetWindowText(HWND handle, LPCSTR text) {
    if (!FindLive(handle)) return;
    // Goes through the window procedure, so a control can react to its new text. Null becomes the
    // empty string.
    SendMessage(handle, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : ""));
}

int16_t GetWindowText(HWND handle, LPSTR buffer, int16_t bufferSize) {
    if (!FindLive(handle) || !buffer || bufferSize <= 0) return 0;
    return static_cast<int16_t>(SendMessage(handle, WM_GETTEXT, bufferSize, reinterpret_cast<LPARAM>(buffer)));
}

int16_t GetWindowTextLength(HWND handle) {
    if (!FindLive(handle)) return 0;
    return static_cast<int16_t>(SendMessage(handle, WM_GETTEXTLENGTH, 0, 0));
}
