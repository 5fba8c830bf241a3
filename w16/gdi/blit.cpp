// BitBlt: block transfers between memory and window device contexts, in any direction.
#include <w16/w16.h>

#include "w16/gdi/context.h"

using namespace w16::gdi;

namespace {

bool ToRop(DWORD code, raster::Rop& rop) {
    switch (code) {
        case SRCCOPY: rop = raster::Rop::SrcCopy; return true;
        case SRCINVERT: rop = raster::Rop::SrcInvert; return true;
        case SRCAND: rop = raster::Rop::SrcAnd; return true;
        case SRCPAINT: rop = raster::Rop::SrcPaint; return true;
        case DSTINVERT: rop = raster::Rop::DstInvert; return true;
        case BLACKNESS: rop = raster::Rop::Blackness; return true;
        case WHITENESS: rop = raster::Rop::Whiteness; return true;
        case PATCOPY: rop = raster::Rop::PatCopy; return true;
        default: return false;
    }
}

}  // namespace

// The block keeps its device size: the destination's mapping gives the place and the size, the source's
// mapping only the place (no stretching).
BOOL BitBlt(HDC destination, int16_t x, int16_t y, int16_t width, int16_t height, HDC source, int16_t sourceX,
            int16_t sourceY, DWORD code) {
    raster::Rop rop;
    Dc* dst = FindDc(destination);
    Target to;
    if (!ToRop(code, rop) || !dst || !Resolve(*dst, to)) return FALSE;

    const Rect area = ToSurface(*dst, to, x, y, x + width, y + height);
    const int w = area.right - area.left;
    const int h = area.bottom - area.top;

    if (!raster::NeedsSource(rop)) {
        uint32_t pattern = 0;
        if (rop == raster::Rop::PatCopy) {
            if (dst->brush->hollow) return TRUE;
            pattern = dst->brush->colour;
        }
        Report(to, raster::Blit(to.surface, to.clip, area.left, area.top, w, h, nullptr, 0, 0, rop, pattern));
        return TRUE;
    }

    Dc* src = FindDc(source);
    Target from;
    if (!src || !Resolve(*src, from)) return FALSE;
    const raster::Point at = ToSurface(*src, from, sourceX, sourceY);
    Report(to, raster::Blit(to.surface, to.clip, area.left, area.top, w, h, &from.surface, at.x, at.y, rop, 0));
    return TRUE;
}
