// Text in the system font, and the colours and background mode that it is drawn with.
#include <w16/w16.h>

#include "w16/gdi/context.h"
#include "w16/gdi/font.h"

using namespace w16::gdi;

namespace {

// What the colour calls answer for a handle that names no device context.
constexpr COLORREF kColourError = 0x80000000;

// The characters of `text` that reach into the columns [left, right): `text` and `count` cut to them, and `x`
// moved to where the first of them starts. One walk along the text, so that a long text of which little
// shows (an edit field scrolled far) is not walked again for each tile of the screen it is drawn on.
void CutToColumns(const uint8_t*& text, int& count, int& x, int left, int right) {
    w16::font::Glyph glyph;
    int first = 0;
    while (first < count) {
        const int bytes = w16::font::Next(text + first, count - first, glyph);
        if (x + glyph.width > left) break;
        x += glyph.width;
        first += bytes;
    }
    int end = first;
    for (int at = x; end < count && at < right;) {
        end += w16::font::Next(text + end, count - end, glyph);
        at += glyph.width;
    }
    text += first;
    count = end - first;
}

}  // namespace

COLORREF SetBkColor(HDC handle, COLORREF color) {
    Dc* dc = FindDc(handle);
    if (!dc) return kColourError;
    const COLORREF previous = dc->backgroundColour;
    dc->backgroundColour = color;
    return previous;
}

COLORREF SetTextColor(HDC handle, COLORREF color) {
    Dc* dc = FindDc(handle);
    if (!dc) return kColourError;
    const COLORREF previous = dc->textColour;
    dc->textColour = color;
    return previous;
}

int16_t SetBkMode(HDC handle, int16_t mode) {
    Dc* dc = FindDc(handle);
    if (!dc || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
    const int16_t previous = dc->backgroundMode;
    dc->backgroundMode = mode;
    return previous;
}

// The characters keep their pixel size under any mapping; only their place is mapped.
BOOL TextOut(HDC handle, int16_t x, int16_t y, LPCSTR text, int16_t count) {
    Dc* dc = FindDc(handle);
    Target target;
    if (!dc || (!text && count != 0) || count < 0 || !Resolve(*dc, target)) return FALSE;
    raster::Point at = ToSurface(*dc, target, x, y);
    const auto* bytes = reinterpret_cast<const uint8_t*>(text);
    int shown = count;
    Rect reach;
    for (const Rect& c : target.clip) reach = raster::Union(reach, c);
    CutToColumns(bytes, shown, at.x, reach.left, reach.right);
    const Rect box{at.x, at.y, at.x + w16::font::TextWidth(bytes, shown), at.y + w16::font::kCellHeight};
    const uint32_t fg = ToPixel(dc->textColour & 0xFFFFFF), bg = ToPixel(dc->backgroundColour & 0xFFFFFF);
    const bool opaque = dc->backgroundMode == OPAQUE;
    Report(target, Draw(target, box, [&](const Surface& s) {
               return raster::Text(s, target.clip, at.x, at.y, bytes, shown, fg, bg, opaque);
           }));
    return TRUE;
}

DWORD GetTextExtent(HDC handle, LPCSTR text, int16_t count) {
    Dc* dc = FindDc(handle);
    if (!dc || (!text && count > 0)) return 0;
    const int width = count > 0 ? w16::font::TextWidth(reinterpret_cast<const uint8_t*>(text), count) : 0;
    return static_cast<DWORD>(MAKELONG(static_cast<int16_t>(LogicalWidth(*dc, width)),
                                       static_cast<int16_t>(LogicalHeight(*dc, w16::font::kCellHeight))));
}
