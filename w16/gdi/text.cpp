// Text in the system font, and the colours and background mode that it is drawn with.
#include <w16/w16.h>

#include "w16/gdi/context.h"
#include "w16/gdi/font.h"

using namespace w16::gdi;

namespace {

// What the colour calls answer for a handle that names no device context.
constexpr COLORREF kColourError = 0x80000000;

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
    const raster::Point at = ToSurface(*dc, target, x, y);
    const auto* bytes = reinterpret_cast<const uint8_t*>(text);
    const Rect box{at.x, at.y, at.x + w16::font::TextWidth(bytes, count), at.y + w16::font::kCellHeight};
    const uint32_t fg = ToPixel(dc->textColour & 0xFFFFFF), bg = ToPixel(dc->backgroundColour & 0xFFFFFF);
    const bool opaque = dc->backgroundMode == OPAQUE;
    Report(target, Draw(target, box, [&](const Surface& s) {
               return raster::Text(s, target.clip, at.x, at.y, bytes, count, fg, bg, opaque);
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
