// Lines with the selected pen and polygons filled with the selected brush.
#include <w16/w16.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <span>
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

// What a figure through `points` drawn with a pen `width` pixels wide may touch, in whole pixels.
template <typename P>
Rect Reach(std::span<const P> points, double width) {
    if (points.empty()) return {};
    double left = points[0].x, right = left, top = points[0].y, bottom = top;
    for (const P& p : points) {
        left = std::min<double>(left, p.x);
        right = std::max<double>(right, p.x);
        top = std::min<double>(top, p.y);
        bottom = std::max<double>(bottom, p.y);
    }
    const double margin = width + 1;
    return {static_cast<int>(std::floor(left - margin)), static_cast<int>(std::floor(top - margin)),
            static_cast<int>(std::ceil(right + margin)) + 1, static_cast<int>(std::ceil(bottom + margin)) + 1};
}

// Where a line of one pixel starts on one axis under a stretching mapping: at the first pixel of its point's
// block in the direction it runs, so that it covers whole blocks and leaves out the block of its last point.
int RunStart(const Block& block, bool forward) { return forward ? block.first : std::max(block.first, block.end - 1); }

// A line under a stretching mapping. A pen of one pixel runs along the blocks of the logical pixels that the
// line passes and through their middle across it, so a line across the picture spans it edge to edge; a
// wider pen strokes from one block's centre to the other's.
Rect StretchedLine(const Dc& dc, const Target& target, int x0, int y0, int x1, int y1) {
    const double width = StretchedWidth(dc, dc.pen->penWidth);
    if (width > 1) {
        const raster::PointF ends[] = {BlockCentre(dc, target, x0, y0), BlockCentre(dc, target, x1, y1)};
        return Draw(target, Reach<raster::PointF>(ends, width), [&](const Surface& s) {
            return raster::Stroke(s, target.clip, ends, false, width, dc.pen->colour);
        });
    }
    const Block fromX = BlockX(dc, target, x0), toX = BlockX(dc, target, x1);
    const Block fromY = BlockY(dc, target, y0), toY = BlockY(dc, target, y1);
    const bool rightward = toX.first >= fromX.first;
    const bool downward = toY.first >= fromY.first;
    int ax = fromX.Middle(), bx = toX.Middle(), ay = fromY.Middle(), by = toY.Middle();
    if (std::abs(toX.first - fromX.first) >= std::abs(toY.first - fromY.first)) {
        ax = RunStart(fromX, rightward);
        bx = RunStart(toX, rightward);
    } else {
        ay = RunStart(fromY, downward);
        by = RunStart(toY, downward);
    }
    const raster::Point ends[] = {{ax, ay}, {bx, by}};
    return Draw(target, Reach<raster::Point>(ends, 1),
                [&](const Surface& s) { return raster::Line(s, target.clip, ax, ay, bx, by, 1, dc.pen->colour); });
}

// A polygon under a stretching mapping: its corners at their blocks' centres, filled there, and outlined by
// a stroke as wide as the mapping makes the pen, or by one-pixel lines between the nearest pixels.
Rect StretchedPolygon(const Dc& dc, const Target& target, const POINT* points, int count) {
    std::vector<raster::PointF> corners(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) corners[i] = BlockCentre(dc, target, points[i].x, points[i].y);
    const double width = dc.pen->hollow ? 0 : StretchedWidth(dc, dc.pen->penWidth);
    const uint32_t colour = dc.pen->colour;
    const auto nearest = [](double v) { return static_cast<int>(std::lround(v)); };
    return Draw(target, Reach<raster::PointF>(corners, std::max(width, 1.0)), [&](const Surface& s) {
        Rect touched;
        if (!dc.brush->hollow) touched = raster::FillPolygon(s, target.clip, corners, dc.brush->colour);
        if (dc.pen->hollow) return touched;
        if (width > 1) return raster::Union(touched, raster::Stroke(s, target.clip, corners, true, width, colour));
        for (int i = 0; i < count; ++i) {
            const raster::PointF& a = corners[i];
            const raster::PointF& b = corners[(i + 1) % count];
            touched = raster::Union(touched, raster::Line(s, target.clip, nearest(a.x), nearest(a.y), nearest(b.x),
                                                          nearest(b.y), 1, colour));
        }
        return touched;
    });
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
    if (!dc->pen->hollow && Stretches(*dc)) {
        Report(target, StretchedLine(*dc, target, dc->positionX, dc->positionY, x, y));
    } else if (!dc->pen->hollow) {
        const raster::Point ends[] = {ToSurface(*dc, target, dc->positionX, dc->positionY),
                                      ToSurface(*dc, target, x, y)};
        const int width = PenPixels(*dc);
        Report(target, Draw(target, Reach<raster::Point>(ends, width), [&](const Surface& s) {
                   return raster::Line(s, target.clip, ends[0].x, ends[0].y, ends[1].x, ends[1].y, width,
                                       dc->pen->colour);
               }));
    }
    dc->positionX = x;
    dc->positionY = y;
    return TRUE;
}

BOOL Polygon(HDC handle, const POINT* points, int16_t count) {
    Dc* dc = FindDc(handle);
    Target target;
    if (!dc || !points || count < 2 || !Resolve(*dc, target)) return FALSE;
    if (Stretches(*dc)) {
        Report(target, StretchedPolygon(*dc, target, points, count));
        return TRUE;
    }
    std::vector<raster::Point> corners(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) corners[i] = ToSurface(*dc, target, points[i].x, points[i].y);

    const int width = dc->pen->hollow ? 1 : PenPixels(*dc);
    Report(target, Draw(target, Reach<raster::Point>(corners, width), [&](const Surface& s) {
               Rect touched;
               if (!dc->brush->hollow) touched = raster::FillPolygon(s, target.clip, corners, dc->brush->colour);
               if (dc->pen->hollow) return touched;
               for (int i = 0; i < count; ++i) {
                   const raster::Point& a = corners[i];
                   const raster::Point& b = corners[(i + 1) % count];
                   touched =
                       raster::Union(touched, raster::Line(s, target.clip, a.x, a.y, b.x, b.y, width, dc->pen->colour));
               }
               return touched;
           }));
    return TRUE;
}
