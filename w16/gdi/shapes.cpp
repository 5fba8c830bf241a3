// Lines and polygons: the shapes of the raster layer that are not rectangles.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "w16/gdi/raster.h"

namespace w16::gdi::raster {

namespace {

Rect ClipBounds(const Surface& dst, Clip clip) {
    Rect all;
    for (const Rect& c : clip) all = Union(all, c);
    return Intersect(all, Bounds(dst));
}

}  // namespace

Rect Line(const Surface& dst, Clip clip, int x0, int y0, int x1, int y1, int width, uint32_t colour) {
    if (width < 1) width = 1;
    const int before = (width - 1) / 2;  // pen tip rows/columns on the upper left of the line's pixel
    if (x0 == x1 && y0 == y1) return {};
    // Straight lines are one rectangle.
    if (y0 == y1) {
        const int left = x0 < x1 ? x0 : x1 + 1;
        const int right = x0 < x1 ? x1 : x0 + 1;
        return Fill(dst, clip, {left - before, y0 - before, right - before + width - 1, y0 - before + width}, colour);
    }
    if (x0 == x1) {
        const int top = y0 < y1 ? y0 : y1 + 1;
        const int bottom = y0 < y1 ? y1 : y0 + 1;
        return Fill(dst, clip, {x0 - before, top - before, x0 - before + width, bottom - before + width - 1}, colour);
    }
    // Bresenham's walk; the last point belongs to the next line of a figure.
    const Rect reach = ClipBounds(dst, clip);
    const int dx = std::abs(x1 - x0);
    const int dy = -std::abs(y1 - y0);
    const int stepX = x0 < x1 ? 1 : -1;
    const int stepY = y0 < y1 ? 1 : -1;
    int error = dx + dy;
    int x = x0;
    int y = y0;
    Rect touched;
    while (x != x1 || y != y1) {
        const Rect tip{x - before, y - before, x - before + width, y - before + width};
        if (!Intersect(tip, reach).Empty()) touched = Union(touched, Fill(dst, clip, tip, colour));
        // Strict tests: where the line passes exactly between two pixels, the step goes along its major axis.
        const int twice = 2 * error;
        if (twice > dy) {
            error += dy;
            x += stepX;
        }
        if (twice < dx) {
            error += dx;
            y += stepY;
        }
    }
    return touched;
}

Rect FillPolygon(const Surface& dst, Clip clip, std::span<const PointF> points, uint32_t colour) {
    if (points.size() < 3) return {};
    double minY = points[0].y;
    double maxY = points[0].y;
    for (const PointF& p : points) {
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    const Rect reach = ClipBounds(dst, clip);
    if (reach.Empty()) return {};
    const int firstRow = std::max(static_cast<int>(std::ceil(minY)), reach.top);
    const int endRow = std::min(static_cast<int>(std::ceil(maxY)), reach.bottom);

    // Vertices are pixels, as the pen's lines take them: a pixel is filled when it lies inside, or on a left
    // or top edge. The right and bottom edges are left to the outline, which then covers every gap between
    // the fill and the line through the same points.
    std::vector<double> crossings;
    crossings.reserve(points.size());
    Rect touched;
    for (int row = firstRow; row < endRow; ++row) {
        crossings.clear();
        for (size_t i = 0; i < points.size(); ++i) {
            const PointF& a = points[i];
            const PointF& b = points[(i + 1) % points.size()];
            if (a.y == b.y) continue;
            if (row < std::min(a.y, b.y) || row >= std::max(a.y, b.y)) continue;
            crossings.push_back(a.x + (row - a.y) * (b.x - a.x) / (b.y - a.y));
        }
        std::sort(crossings.begin(), crossings.end());
        for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
            const int left = static_cast<int>(std::ceil(crossings[i]));
            const int right = static_cast<int>(std::ceil(crossings[i + 1]));
            if (left < right) touched = Union(touched, Fill(dst, clip, {left, row, right, row + 1}, colour));
        }
    }
    return touched;
}

Rect FillPolygon(const Surface& dst, Clip clip, std::span<const Point> points, uint32_t colour) {
    std::vector<PointF> exact(points.size());
    for (size_t i = 0; i < points.size(); ++i)
        exact[i] = {static_cast<double>(points[i].x), static_cast<double>(points[i].y)};
    return FillPolygon(dst, clip, exact, colour);
}

namespace {

// The pixels whose centres lie within `radius` of `centre`, row by row.
Rect FillDisc(const Surface& dst, Clip clip, PointF centre, double radius, uint32_t colour) {
    Rect touched;
    const int top = static_cast<int>(std::ceil(centre.y - radius));
    const int bottom = static_cast<int>(std::floor(centre.y + radius));
    for (int row = top; row <= bottom; ++row) {
        const double dy = row - centre.y;
        const double half = std::sqrt(std::max(0.0, radius * radius - dy * dy));
        const int left = static_cast<int>(std::ceil(centre.x - half));
        const int right = static_cast<int>(std::floor(centre.x + half)) + 1;
        if (left < right) touched = Union(touched, Fill(dst, clip, {left, row, right, row + 1}, colour));
    }
    return touched;
}

}  // namespace

Rect Stroke(const Surface& dst, Clip clip, std::span<const PointF> points, bool closed, double width, uint32_t colour) {
    if (points.empty() || width <= 0) return {};
    const double half = width / 2;
    Rect touched;
    // Each piece of the path is a band as wide as the pen; a disc at every point rounds the joins and ends.
    const size_t pieces = closed ? points.size() : points.size() - 1;
    for (size_t i = 0; i < pieces && points.size() > 1; ++i) {
        const PointF& a = points[i];
        const PointF& b = points[(i + 1) % points.size()];
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        if (length == 0) continue;
        const double nx = -(b.y - a.y) / length * half;
        const double ny = (b.x - a.x) / length * half;
        const PointF band[] = {{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}};
        touched = Union(touched, FillPolygon(dst, clip, std::span<const PointF>(band), colour));
    }
    for (const PointF& p : points) touched = Union(touched, FillDisc(dst, clip, p, half, colour));
    return touched;
}

}  // namespace w16::gdi::raster
