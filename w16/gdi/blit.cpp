// BitBlt: block transfers between memory and window device contexts, in any direction.
#include <w16/w16.h>

#include <vector>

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

// The block of the screen that a blit reads, copied out first: the screen's tiles are not one surface, and
// the blit may write into the very tiles it reads. Its pixels keep their screen coordinates.
Surface CopyOfScreen(const w16::display::Canvas& screen, const Rect& block, std::vector<uint32_t>& pixels) {
    const Rect inside = raster::Intersect(block, screen.Bounds());
    if (inside.Empty()) return {};
    const int w = inside.right - inside.left;
    pixels.resize(static_cast<size_t>(w) * (inside.bottom - inside.top));
    screen.Read(inside, pixels.data(), w);
    return Surface{pixels.data(), w, inside.bottom - inside.top, w, inside.left, inside.top};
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
        if (rop == raster::Rop::PatCopy && dst->brush->hollow) return TRUE;
        if (rop != raster::Rop::DstInvert) {
            const uint32_t colour = rop == raster::Rop::PatCopy     ? dst->brush->colour
                                    : rop == raster::Rop::Whiteness ? raster::kWhite
                                                                    : 0u;
            Report(to, FillArea(to, area, colour));
            return TRUE;
        }
        Report(to, Draw(to, area, [&](const Surface& s) {
                   return raster::Blit(s, to.clip, area.left, area.top, w, h, nullptr, 0, 0, rop, 0);
               }));
        return TRUE;
    }

    Dc* src = FindDc(source);
    Target from;
    if (!src || !Resolve(*src, from)) return FALSE;
    const raster::Point at = ToSurface(*src, from, sourceX, sourceY);
    std::vector<uint32_t> copied;
    const Surface pixels =
        from.screen ? CopyOfScreen(*from.screen, {at.x, at.y, at.x + w, at.y + h}, copied) : from.surface;
    Report(to, Draw(to, area, [&](const Surface& s) {
               return raster::Blit(s, to.clip, area.left, area.top, w, h, &pixels, at.x, at.y, rop, 0);
           }));
    return TRUE;
}
