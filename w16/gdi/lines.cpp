// Lines with the selected pen and polygons filled with the selected brush.
#include <w16/w16.h>

#include <algorithm>
#include <vector>

#include "w16/gdi/context.h"

using namespace w16::gdi;

namespace {

// A pen of width 0 draws one pixel wide whatever the mapping; a wider one is as wide as the mapping makes its
// logical width, and never less than a pixel.
int PenPixels(const Dc& dc) {
    if (dc.pen->penWidth == 0) return 1;
    return std::max(1, DeviceWidth(dc, dc.pen->penWidth));
}

}  // namespace

DWORD MoveTo(HDC handle, int16_t x, int16_t y) {
    Dc* dc = FindDc(handle);
    if (!dc) return 0;
    const DWORD previous = static_cast<DWORD>(MAKELONG(dc->positionX, dc->positionY));
    dc->positionX = x;
    dc->positionY = y;
    return previous;
}

BOOL LineTo(HDC handle, int16_t x, int16_t y) {
    Dc* dc = FindDc(handle);
    Target target;
    if (!dc || !Resolve(*dc, target)) return FALSE;
    if (!dc->pen->hollow) {
        const raster::Point from = ToSurface(*dc, target, dc->positionX, dc->positionY);
        const raster::Point to = ToSurface(*dc, target, x, y);
        Report(target, raster::Line(target.surface, target.clip, from.x, from.y, to.x, to.y, PenPixels(*dc),
                                    dc->pen->colour));
    }
    dc->positionX = x;
    dc->positionY = y;
    return TRUE;
}

BOOL Polygon(HDC handle, const POINT* points, int16_t count) {
    Dc* dc = FindDc(handle);
    Target target;
    if (!dc || !points || count < 2 || !Resolve(*dc, target)) return FALSE;
    std::vector<raster::Point> corners(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) corners[i] = ToSurface(*dc, target, points[i].x, points[i].y);

    Rect touched;
    if (!dc->brush->hollow)
        touched = raster::FillPolygon(target.surface, target.clip, corners, dc->brush->colour);
    if (!dc->pen->hollow) {
        const int width = PenPixels(*dc);
        for (int i = 0; i < count; ++i) {
            const raster::Point& a = corners[i];
            const raster::Point& b = corners[(i + 1) % count];
            touched = raster::Union(
                touched, raster::Line(target.surface, target.clip, a.x, a.y, b.x, b.y, width, dc->pen->colour));
        }
    }
    Report(target, touched);
    return TRUE;
}
