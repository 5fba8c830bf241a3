// Pixel work on 32-bit surfaces, apart from handles and device contexts: every drawing call of the layer ends
// here, and the tests check these functions on in-memory surfaces.
//
// Every function draws only inside the clip rectangles (disjoint, device coordinates; parts outside the
// surface are ignored) and answers the bounding box of the pixels it may have changed, empty when it changed
// none. Rectangles include their left and top edges and exclude their right and bottom edges.
#pragma once

#include <cstdint>
#include <span>

#include "w16/display/display.h"

namespace w16::gdi::raster {

using display::Rect;
using display::Surface;
using Clip = std::span<const Rect>;

struct Point {
    int x = 0;
    int y = 0;
};

// A point between pixels, for figures that a mapping has stretched: pixel (x, y) has its centre at (x, y).
struct PointF {
    double x = 0;
    double y = 0;
};

using display::Intersect;
using display::Union;
inline Rect Bounds(const Surface& surface) {
    return {surface.left, surface.top, surface.left + surface.width, surface.top + surface.height};
}

inline constexpr uint32_t kWhite = 0x00FFFFFF;

// The raster operations of the blit. The pattern operations use a solid colour; the destination-only ones
// need no source.
enum class Rop : uint8_t {
    SrcCopy,    // D = S
    SrcInvert,  // D = D xor S
    SrcAnd,     // D = D and S
    SrcPaint,   // D = D or S
    DstInvert,  // D = not D
    Blackness,  // D = 0
    Whiteness,  // D = white
    PatCopy,    // D = pattern
};
bool NeedsSource(Rop rop);

Rect Fill(const Surface& dst, Clip clip, const Rect& area, uint32_t colour);
Rect Invert(const Surface& dst, Clip clip, const Rect& area);

// Combines the w x h block of `src` at (sx, sy) into `dst` at (x, y). The parts of the block outside the
// source surface are left alone in the destination. Source and destination may be the same surface, with
// overlapping blocks. `src` may be null for an operation that needs no source.
Rect Blit(const Surface& dst, Clip clip, int x, int y, int w, int h, const Surface* src, int sx, int sy, Rop rop,
          uint32_t pattern);

// D = (D and mask) xor image, for a picture with transparent parts: where the mask is white the destination
// shows through (changed by the image's colour), where it is black the image replaces it. Both surfaces have
// the same size.
Rect MaskedCopy(const Surface& dst, Clip clip, int x, int y, const Surface& mask, const Surface& image);

// A line from (x0, y0) towards (x1, y1) that leaves out its last point, `width` pixels thick (a square pen
// tip centred on the line).
Rect Line(const Surface& dst, Clip clip, int x0, int y0, int x1, int y1, int width, uint32_t colour);

// Fills the inside of the closed polygon under the alternate rule: a pixel whose centre has an odd number of
// edges to its left is inside.
Rect FillPolygon(const Surface& dst, Clip clip, std::span<const PointF> points, uint32_t colour);
Rect FillPolygon(const Surface& dst, Clip clip, std::span<const Point> points, uint32_t colour);

// A pen `width` pixels wide drawn along the path through `points` (`closed`: back to the first one too), with
// round ends and round joins: the pixels whose centres lie within width / 2 of the path, near enough. The
// stroke of a figure that a mapping has stretched, where a pen tip of whole pixels would make its two sides
// unlike.
Rect Stroke(const Surface& dst, Clip clip, std::span<const PointF> points, bool closed, double width, uint32_t colour);

// Text in the system font with its top-left at (x, y); `opaque` paints the character cells' background too.
Rect Text(const Surface& dst, Clip clip, int x, int y, const uint8_t* text, int count, uint32_t fg, uint32_t bg,
          bool opaque);

// The pixel at (x, y) when it lies inside the clip rectangles.
bool Pixel(const Surface& surface, Clip clip, int x, int y, uint32_t& value);

}  // namespace w16::gdi::raster
