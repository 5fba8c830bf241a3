// Mapping modes: logical coordinates to device coordinates, MM_TEXT (one unit one pixel, origins moved) and
// MM_ANISOTROPIC (window extents stretched over viewport extents).
#include <w16/w16.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "w16/gdi/context.h"

namespace w16::gdi {

namespace {

// value * numerator / denominator, rounded to the nearest integer, halves away from zero.
int Scale(int value, int numerator, int denominator) {
    // The product of two ints can exceed 32 bits, so it is formed in 64.
    int64_t p = static_cast<int64_t>(value) * numerator;
    int64_t q = denominator;
    // The sign moves to the numerator, so the rounding below needs only a positive divisor: 5 * 3
    // / -2 becomes -15 / 2, which gives -8.
    if (q < 0) {
        p = -p;
        q = -q;
    }
    const int64_t r = p >= 0 ? (p + q / 2) / q : -((-p + q / 2) / q);
    // Half the int range leaves room for the callers to add origins without overflow.
    return static_cast<int>(std::clamp<int64_t>(r, INT32_MIN / 2, INT32_MAX / 2));
}

// The window origin is taken off before scaling and the viewport origin added after it, in pixels.
// With origins 10 and 5 and extents 200 over 100, x = 30 gives 20 * 2 + 5 = 45.
int DeviceX(const Dc& dc, int x) {
    if (dc.mapMode == MM_TEXT) return x - dc.windowOrgX + dc.viewportOrgX;
    return Scale(x - dc.windowOrgX, dc.viewportExtX, dc.windowExtX) + dc.viewportOrgX;
}

int DeviceY(const Dc& dc, int y) {
    if (dc.mapMode == MM_TEXT) return y - dc.windowOrgY + dc.viewportOrgY;
    return Scale(y - dc.windowOrgY, dc.viewportExtY, dc.windowExtY) + dc.viewportOrgY;
}

// x goes into the low word and y into the high word, each cut to 16 bits.
DWORD Pair(int x, int y) { return static_cast<DWORD>(MAKELONG(static_cast<int16_t>(x), static_cast<int16_t>(y))); }

// Sets a pair of the mapping and answers the previous one; extents change only in MM_ANISOTROPIC and are
// never zero.
DWORD SetPair(HDC handle, int Dc::*x, int Dc::*y, int16_t newX, int16_t newY, bool extent) {
    Dc* dc = FindDc(handle);
    if (!dc) return 0;
    const DWORD previous = Pair(dc->*x, dc->*y);
    if (extent) {
        // Extents serve as divisors in both directions, so a zero in either refuses the whole pair
        // before anything is stored.
        if (newX == 0 || newY == 0) return 0;
        // MM_ANISOTROPIC must be selected before extents are set; in MM_TEXT the new pair is
        // dropped.
        if (dc->mapMode == MM_TEXT) return previous;
    }
    dc->*x = newX;
    dc->*y = newY;
    return previous;
}

}  // namespace

raster::Point ToSurface(const Dc& dc, const Target& target, int x, int y) {
    return {DeviceX(dc, x) + target.originX, DeviceY(dc, y) + target.originY};
}

display::Rect ToSurface(const Dc& dc, const Target& target, int left, int top, int right, int bottom) {
    if (left >= right || top >= bottom) return {};
    const raster::Point a = ToSurface(dc, target, left, top);
    const raster::Point b = ToSurface(dc, target, right, bottom);
    // Extents of opposite sign mirror an axis, so the corners are sorted: 0 to 10 scaled by -1
    // comes out as -10 to 0.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// Only magnitudes count: -100 over 100 mirrors without stretching.
bool Stretches(const Dc& dc) {
    if (dc.mapMode != MM_ANISOTROPIC) return false;
    return std::abs(dc.viewportExtX) != std::abs(dc.windowExtX) || std::abs(dc.viewportExtY) != std::abs(dc.windowExtY);
}

// The pixels from x's edge up to the next unit's edge, end excluded, so neighbours meet without
// gaps. At 3 over 2, x = 0 covers 0 to 2 and x = 1 covers 2 to 3. When shrinking, a block can be
// empty: at 1 over 4, x = 0 gives 0 to 0.
Block BlockX(const Dc& dc, const Target& target, int x) {
    const int a = DeviceX(dc, x) + target.originX;
    const int b = DeviceX(dc, x + 1) + target.originX;
    return {std::min(a, b), std::max(a, b)};
}

Block BlockY(const Dc& dc, const Target& target, int y) {
    const int a = DeviceY(dc, y) + target.originY;
    const int b = DeviceY(dc, y + 1) + target.originY;
    return {std::min(a, b), std::max(a, b)};
}

raster::PointF BlockCentre(const Dc& dc, const Target& target, int x, int y) {
    // The middle of the unit square at (x, y), less half a pixel: pixel (i, j) is centred on (i, j).
    const double sx = static_cast<double>(dc.viewportExtX) / dc.windowExtX;
    const double sy = static_cast<double>(dc.viewportExtY) / dc.windowExtY;
    // At a scale of 3 with zero origins, x = 0 gives 0.5 * 3 - 0.5 = 1, the middle of pixels 0 to
    // 2.
    return {(x - dc.windowOrgX + 0.5) * sx + dc.viewportOrgX + target.originX - 0.5,
            (y - dc.windowOrgY + 0.5) * sy + dc.viewportOrgY + target.originY - 0.5};
}

double StretchedWidth(const Dc& dc, int logical) {
    if (dc.mapMode == MM_TEXT) return logical;
    return std::abs(static_cast<double>(logical) * dc.viewportExtX / dc.windowExtX);
}

// Rounded, so a thin width can come out as 0; PenPixels raises that to 1. Only the horizontal
// scale counts.
int DeviceWidth(const Dc& dc, int logical) {
    if (dc.mapMode == MM_TEXT) return logical;
    return std::abs(Scale(logical, dc.viewportExtX, dc.windowExtX));
}

// The extents change places to reverse DeviceWidth. Rounding makes the way back inexact: at 1 over
// 4, 6 units are 2 pixels, which return as 8 units.
int LogicalWidth(const Dc& dc, int device) {
    if (dc.mapMode == MM_TEXT) return device;
    return std::abs(Scale(device, dc.windowExtX, dc.viewportExtX));
}

int LogicalHeight(const Dc& dc, int device) {
    if (dc.mapMode == MM_TEXT) return device;
    return std::abs(Scale(device, dc.windowExtY, dc.viewportExtY));
}

}  // namespace w16::gdi

using namespace w16::gdi;

int16_t SetMapMode(HDC handle, int16_t mode) {
    Dc* dc = FindDc(handle);
    if (!dc || (mode != MM_TEXT && mode != MM_ANISOTROPIC)) return 0;
    const int16_t previous = dc->mapMode;
    dc->mapMode = mode;
    // The extents go back to 1 over 1, so a later MM_ANISOTROPIC starts unscaled. The origins are
    // kept.
    if (mode == MM_TEXT) {
        dc->windowExtX = dc->windowExtY = 1;
        dc->viewportExtX = dc->viewportExtY = 1;
    }
    return previous;
}

// Origins pass false: they may be zero and change in either mode.
DWORD SetViewportOrg(HDC dc, int16_t x, int16_t y) {
    return SetPair(dc, &Dc::viewportOrgX, &Dc::viewportOrgY, x, y, false);
}
DWORD SetViewportExt(HDC dc, int16_t x, int16_t y) {
    return SetPair(dc, &Dc::viewportExtX, &Dc::viewportExtY, x, y, true);
}
DWORD SetWindowOrg(HDC dc, int16_t x, int16_t y) { return SetPair(dc, &Dc::windowOrgX, &Dc::windowOrgY, x, y, false); }
DWORD SetWindowExt(HDC dc, int16_t x, int16_t y) { return SetPair(dc, &Dc::windowExtX, &Dc::windowExtY, x, y, true); }
