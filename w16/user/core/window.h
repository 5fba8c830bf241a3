// The window manager's records: window classes and windows, and the tree that holds them. Internal to
// w16/user; the drawing layer sees windows only through the views of gdi/screen.h.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <w16/w16.h>

#include "w16/display/display.h"
#include "w16/gdi/raster.h"

namespace w16::user {

using display::Rect;

struct WindowClass {
    std::string name;  // as registered; compared case-insensitively
    WNDCLASS info{};
    int windows = 0;  // live windows of the class
};

// The class of that name: one the program registered, or else one of the system's (the standard controls).
// Null when there is none.
WindowClass* FindClass(LPCSTR name);

// What a standard control keeps beside its window (the edit field's text, a button's state): made by its
// window procedure, gone with the window.
struct ControlState {
    virtual ~ControlState() = default;
};

struct Window {
    HWND handle = 0;
    WindowClass* windowClass = nullptr;
    WNDPROC procedure = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    HINSTANCE instance = 0;
    WORD id = 0;                 // child windows: their identifier
    HWND parent = 0;             // child windows: the window whose client area holds them
    HWND owner = 0;              // top-level windows: the window that owns them
    std::string text;            // code page 932
    Rect rect;                   // the window's rectangle: screen coordinates for top-level windows, else the
                                 // parent's client coordinates
    std::vector<HWND> children;  // front first
    std::vector<uint8_t> extra;  // the class's window extra bytes
    std::unique_ptr<ControlState> control;

    // Painting: the part of the client area that needs painting, in client coordinates.
    std::vector<Rect> update;
    bool eraseBackground = false;
    // The frame (border, caption) must be drawn again when the window next paints: a parent that paints its
    // client area paints over the frames of its children, and children paint after their parent.
    bool frameDue = false;
    bool paintPending() const { return !update.empty(); }

    // The visible parts of the client area in screen coordinates, as of `visibleGeneration`.
    std::vector<Rect> visible;
    uint32_t visibleGeneration = 0;
    bool visibleValid = false;

    // Whether the caption shows in the active colours: as the last WM_NCACTIVATE that the window took said.
    bool captionActive = false;

    bool created = false;     // WM_CREATE answered
    bool destroying = false;  // inside DestroyWindow
};

// The window of a live handle, or null.
Window* Find(HWND handle);
// The window of a live handle that is not being destroyed, or null.
Window* FindLive(HWND handle);
// How many windows are live, for leak checks.
size_t LiveWindowCount();

// The top-level windows, front first (topmost windows ahead of the others).
const std::vector<HWND>& TopLevelWindows();

// The window's whole text as it answers WM_GETTEXTLENGTH and WM_GETTEXT; empty for a handle that is not live.
std::string TextOf(HWND window);

// The top-level window that holds `window` (itself when it is top-level).
HWND TopLevelOf(HWND window);

// Puts a top-level window in front of the others of its kind, as activating it does, and lets it paint what
// the windows before it covered.
void BringToFront(HWND window);

// Whether the window and all its ancestors are visible.
bool ReallyVisible(const Window& window);

// The window rectangle and the client rectangle in screen coordinates.
Rect ScreenRect(const Window& window);
Rect ClientScreenRect(const Window& window);

// The window at a screen position: the frontmost visible top-level window there, then down through its
// enabled children that do not let the point through (WM_NCHITTEST). 0 when the desktop is there.
HWND WindowFromScreenPoint(int x, int y);

// Marks the window tree as changed: every view must be taken again. The generation counts the changes.
void TreeChanged();
uint32_t TreeGeneration();

// Called by DestroyWindow's machinery for each window that goes away, so the other parts can forget it
// (focus, capture, activation, timers, posted messages).
void ForgetWindow(HWND window);

// Rect helpers
using gdi::raster::Intersect;
inline bool Contains(const Rect& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }
// Removes `cut` from every rectangle of `rects`, keeping them disjoint.
void Subtract(std::vector<Rect>& rects, const Rect& cut);

}  // namespace w16::user
