// The non-client area: the border, the dialog frame and the caption with its system-menu box and title, in
// the platform's look, drawn on a screen context around the window. A popup without border or caption (the
// saver window) has none at all.
#include "w16/user/core/nonclient.h"

#include "w16/gdi/dc.h"
#include "w16/gdi/raster.h"
#include "w16/user/core/desktop.h"
#include "w16/user/core/look.h"
#include "w16/user/core/metrics.h"
#include "w16/user/core/visible.h"

namespace w16::user {

namespace {

bool HasDialogFrame(DWORD style, DWORD exStyle) {
    return (exStyle & WS_EX_DLGMODALFRAME) || (style & WS_THICKFRAME) || ((style & WS_CAPTION) == WS_DLGFRAME);
}

bool HasCaption(DWORD style) { return (style & WS_CAPTION) == WS_CAPTION; }

RECT ToRECT(int left, int top, int right, int bottom) {
    return RECT{static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(right),
                static_cast<int16_t>(bottom)};
}

// The title goes on a context of its own that clips it to its place in the caption.
void PaintTitle(const Window& w, const std::vector<Rect>& visible, const Rect& screenArea, const RECT& area) {
    std::vector<Rect> clip;
    for (const Rect& v : visible)
        if (const Rect part = gdi::raster::Intersect(v, screenArea); !part.Empty()) clip.push_back(part);
    if (clip.empty()) return;
    const Rect r = ScreenRect(w);
    const HDC dc = gdi::GetScreenDC(r.left, r.top, clip);
    look::CaptionText(dc, area, w.text.c_str(), static_cast<int16_t>(w.text.size()), w.captionActive);
    ReleaseDC(0, dc);
}

// The caption bar and the system-menu box, in window coordinates (the window's top left is 0, 0).
RECT CaptionBarOf(const Insets& in, int width) {
    return ToRECT(in.left, in.left, width - in.left, in.left + metrics::kCaptionBelowFrame - metrics::kBorder);
}
RECT MenuBoxOf(const RECT& bar) {
    return ToRECT(bar.left, bar.top, bar.left + metrics::kSystemMenuBox - metrics::kBorder, bar.bottom);
}

}  // namespace

Insets NonClientInsets(DWORD style, DWORD exStyle) {
    Insets in;
    int frame = 0;
    if (HasDialogFrame(style, exStyle))
        frame = metrics::kDialogFrame;
    else if (style & WS_BORDER)
        frame = metrics::kBorder;
    in.left = in.right = in.top = in.bottom = frame;
    if (HasCaption(style)) in.top += metrics::kCaptionBelowFrame;
    return in;
}

void PaintNonClient(Window& w) {
    if (!HasDisplay()) return;
    const Insets in = NonClientInsets(w.style, w.exStyle);
    if (in.left == 0 && in.top == 0) return;
    const std::vector<Rect> visible = VisibleWindowArea(w);
    if (visible.empty()) return;
    // Window coordinates: (0, 0) is the window's top left.
    const Rect r = ScreenRect(w);
    const int width = r.right - r.left, height = r.bottom - r.top;
    const HDC dc = gdi::GetScreenDC(r.left, r.top, visible);
    if (!dc) return;

    if (HasDialogFrame(w.style, w.exStyle))
        look::DialogFrame(dc, ToRECT(0, 0, width, height));
    else
        look::Border(dc, ToRECT(0, 0, width, height), metrics::kBorder, COLOR_WINDOWFRAME);

    if (HasCaption(w.style)) {
        const RECT bar = CaptionBarOf(in, width);
        look::CaptionBar(dc, bar, w.captionActive);
        RECT title = bar;
        if (w.style & WS_SYSMENU) {
            const RECT box = MenuBoxOf(bar);
            look::SystemMenuBox(dc, box);
            title.left = static_cast<int16_t>(box.right + metrics::kBorder);
        }
        PaintTitle(w, visible, Rect{r.left + title.left, r.top + title.top, r.left + title.right, r.top + title.bottom},
                   title);
    }
    ReleaseDC(0, dc);
}

}  // namespace w16::user

namespace w16::user {

int16_t HitTest(const Window& w, int x, int y) {
    const Rect r = ScreenRect(w);
    if (!Contains(r, x, y)) return HTNOWHERE;
    if (w.parent || Contains(ClientScreenRect(w), x, y)) return HTCLIENT;
    if (HasCaption(w.style)) {
        const RECT bar = CaptionBarOf(NonClientInsets(w.style, w.exStyle), r.right - r.left);
        const int wx = x - r.left, wy = y - r.top;
        // The caption reaches down over the line beneath the bar.
        if (wx >= bar.left && wx < bar.right && wy >= bar.top && wy <= bar.bottom) {
            const RECT box = MenuBoxOf(bar);
            return (w.style & WS_SYSMENU) && wx < box.right ? HTSYSMENU : HTCAPTION;
        }
    }
    return HTBORDER;
}

}  // namespace w16::user
