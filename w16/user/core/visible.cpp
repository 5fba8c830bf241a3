// The visible region of a window's client area: the parts that lie on the screen, inside every ancestor's
// client area, and under no window in front of it. Drawing through the window's device context is clipped
// to it. It is worked out when first asked for after a change of the window tree and kept until the next.
#include "w16/user/core/visible.h"
#include "w16/user/core/desktop.h"
#include "w16/user/core/window.h"

namespace w16::user {

namespace {

// The parts of `start` (screen coordinates, inside the window) that are visible.
void ComputeVisible(const Window& w, const Rect& start, std::vector<Rect>& visible) {
    visible.clear();
    if (!ReallyVisible(w)) return;
    Rect clip = Intersect(start, ScreenBounds());
    for (const Window* a = w.parent ? Find(w.parent) : nullptr; a; a = a->parent ? Find(a->parent) : nullptr)
        clip = Intersect(clip, ClientScreenRect(*a));
    if (clip.Empty()) return;
    visible.push_back(clip);

    if (w.style & WS_CLIPCHILDREN) {
        for (HWND child : w.children) {
            const Window* c = Find(child);
            if (c && (c->style & WS_VISIBLE)) Subtract(visible, ScreenRect(*c));
        }
    }
    // Siblings in front clip a child window that asks for it; top-level windows in front always clip.
    const Window* cur = &w;
    while (cur->parent) {
        const Window* p = Find(cur->parent);
        if (!p) break;
        if (cur->style & WS_CLIPSIBLINGS) {
            for (HWND sibling : p->children) {
                if (sibling == cur->handle) break;
                const Window* s = Find(sibling);
                if (s && (s->style & WS_VISIBLE)) Subtract(visible, ScreenRect(*s));
            }
        }
        cur = p;
    }
    for (HWND top : TopLevelWindows()) {
        if (top == cur->handle) break;
        const Window* t = Find(top);
        if (t && (t->style & WS_VISIBLE)) Subtract(visible, ScreenRect(*t));
    }
}

}  // namespace

std::vector<Rect> VisibleWindowArea(const Window& window) {
    std::vector<Rect> visible;
    ComputeVisible(window, ScreenRect(window), visible);
    return visible;
}

namespace {

class Views final : public gdi::WindowViews {
public:
    bool Find(uint16_t handle, gdi::WindowView& view) override {
        Window* w = user::Find(handle);
        if (!w || !HasDisplay()) return false;
        if (!w->visibleValid || w->visibleGeneration != TreeGeneration()) {
            ComputeVisible(*w, ClientScreenRect(*w), w->visible);
            w->visibleGeneration = TreeGeneration();
            w->visibleValid = true;
        }
        const Rect c = ClientScreenRect(*w);
        view.originX = c.left;
        view.originY = c.top;
        view.visible = &w->visible;
        return true;
    }
    uint32_t Generation() const override { return TreeGeneration(); }
};

Views views;

}  // namespace

gdi::WindowViews& WindowViews() { return views; }

}  // namespace w16::user
