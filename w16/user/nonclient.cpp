// The non-client area: the border, the dialog frame and the caption with its system-menu box and title, in
// the platform's default look. A popup without border or caption (the saver window) has none at all.
#include <algorithm>

#include "w16/gdi/font.h"
#include "w16/gdi/objects.h"
#include "w16/gdi/raster.h"
#include "w16/user/desktop.h"
#include "w16/user/metrics.h"
#include "w16/user/nonclient.h"
#include "w16/user/visible.h"
#include "w16/user/window.h"

namespace w16::user {

namespace {

using metrics::kBorder;
using metrics::kDialogFrame;

uint32_t Colour(int16_t index) { return gdi::ToPixel(GetSysColor(index)); }

// A dialog frame comes from the modal extended style, from WS_THICKFRAME, or from WS_DLGFRAME
// without WS_BORDER. WS_CAPTION is those last two bits together, so a plain captioned window fails
// the final test and gets the thin border.
bool HasDialogFrame(DWORD style, DWORD exStyle) {
    return (exStyle & WS_EX_DLGMODALFRAME) || (style & WS_THICKFRAME) ||
           ((style & WS_CAPTION) == WS_DLGFRAME);
}

// Both bits must be set: a mere non-zero test would give a caption to a window that has only
// WS_BORDER.
bool HasCaption(DWORD style) { return (style & WS_CAPTION) == WS_CAPTION; }

// Draws onto the screen inside the window's visible parts, and keeps the bounding box of what it touched.
struct Painter {
    // Held by reference, so the list of visible parts must outlive the painter.
    const std::vector<Rect>& clip;
    display::Surface& screen;
    Rect touched{};

    void Fill(const Rect& area, uint32_t colour) {
        touched = gdi::raster::Union(touched, gdi::raster::Fill(screen, clip, area, colour));
    }
    // The four strips lie inside `r`, and the side strips leave out the corners. For a 10 by 10
    // square at 0,0 and width 1, the top takes row 0, the bottom row 9, and the sides rows 1 to 8.
    void Frame(const Rect& r, int width, uint32_t colour) {
        Fill({r.left, r.top, r.right, r.top + width}, colour);
        Fill({r.left, r.bottom - width, r.right, r.bottom}, colour);
        Fill({r.left, r.top + width, r.left + width, r.bottom - width}, colour);
        Fill({r.right - width, r.top + width, r.right, r.bottom - width}, colour);
    }
    // Cuts each visible part down to `within` first, so a long title can't run over the frame or
    // the system-menu box.
    void Text(int x, int y, const std::string& text, uint32_t colour, const Rect& within) {
        std::vector<Rect> inside;
        for (const Rect& c : clip)
            if (const Rect r = Intersect(within, c); !r.Empty()) inside.push_back(r);
        touched = gdi::raster::Union(
            touched, gdi::raster::Text(screen, inside, x, y, reinterpret_cast<const uint8_t*>(text.data()),
                                       static_cast<int>(text.size()), colour, 0, false));
    }
};

}  // namespace

// The dialog frame wins over WS_BORDER when both apply. A caption implies WS_BORDER, so a
// captioned window has a frame on all four sides, and the caption adds to the top alone.
Insets NonClientInsets(DWORD style, DWORD exStyle) {
    Insets in;
    int frame = 0;
    if (HasDialogFrame(style, exStyle))
        frame = kDialogFrame;
    else if (style & WS_BORDER)
        frame = kBorder;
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
    Painter p{visible, TheDisplay().Screen()};
    const Rect r = ScreenRect(w);
    const uint32_t black = Colour(COLOR_WINDOWFRAME);

    int inner = in.left;
    if (HasDialogFrame(w.style, w.exStyle)) {
        p.Frame(r, kBorder, black);
        const Rect band{r.left + kBorder, r.top + kBorder, r.right - kBorder, r.bottom - kBorder};
        // Three rings fill the frame from the outside in: black, this band, black. With a frame of
        // 4 and a border of 1 they would be 1, 2 and 1 pixels wide.
        p.Frame(band, kDialogFrame - 2 * kBorder, Colour(COLOR_ACTIVEBORDER));
        p.Frame({r.left + kDialogFrame - kBorder, r.top + kDialogFrame - kBorder,
                 r.right - kDialogFrame + kBorder, r.bottom - kDialogFrame + kBorder},
                kBorder, black);
        inner = kDialogFrame;
    } else {
        p.Frame(r, kBorder, black);
    }

    if (HasCaption(w.style)) {
        const bool activeCaption = GetActiveWindow() == w.handle;
        // Stops one row short of the caption's inset; the black line below fills that last row,
        // next to the client area.
        const Rect bar{r.left + inner, r.top + inner, r.right - inner, r.top + inner + metrics::kCaptionBelowFrame - 1};
        p.Fill(bar, Colour(activeCaption ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
        p.Fill({bar.left, bar.bottom, bar.right, bar.bottom + 1}, black);
        Rect textArea = bar;
        if (w.style & WS_SYSMENU) {
            // The system-menu box: a grey square with the bar that stands for the menu.
            const Rect box{bar.left, bar.top, bar.left + metrics::kSystemMenuBox - 1, bar.bottom};
            p.Fill(box, Colour(COLOR_BTNFACE));
            p.Fill({box.right, bar.top, box.right + 1, bar.bottom}, black);
            // With the box from row 1 to 20, midY is 10: the bar fills rows 9 to 11 and its
            // outline adds rows 8 and 12.
            const int midY = (box.top + box.bottom) / 2;
            p.Fill({box.left + 4, midY - 1, box.right - 4, midY + 2}, Colour(COLOR_WINDOW));
            p.Frame({box.left + 3, midY - 2, box.right - 3, midY + 3}, 1, black);
            textArea.left = box.right + 1;
        }
        const auto* bytes = reinterpret_cast<const uint8_t*>(w.text.data());
        const int width = font::TextWidth(bytes, static_cast<int>(w.text.size()));
        // A title wider than its area starts at the left edge and loses its end: in 100 pixels, a
        // width of 60 is shifted by 20, a width of 140 by 0.
        const int x = textArea.left + std::max(0, (textArea.right - textArea.left - width) / 2);
        const int y = bar.top + (bar.bottom - bar.top - font::kCellHeight) / 2;
        p.Text(x, y, w.text, Colour(activeCaption ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT), textArea);
    }
    if (!p.touched.Empty()) TheDisplay().Damage(p.touched);
}

}  // namespace w16::user
