// Device contexts inside the drawing layer: their state, and what a drawing call resolves one to (a surface,
// clip rectangles and an origin) before it hands the work to the raster functions.
#pragma once

#include <cstdint>
#include <vector>

#include "w16/display/canvas.h"
#include "w16/display/display.h"
#include "w16/gdi/objects.h"
#include "w16/gdi/raster.h"

namespace w16::gdi {

using display::Rect;
using display::Surface;

struct Dc {
    enum class Kind : uint8_t {
        Window,  // a window's client area on the screen, clipped to its visible parts
        Screen,  // a fixed origin and fixed clip rectangles on the screen (the whole screen for GetDC(0))
        Memory,  // the bitmap selected into it
    };
    Kind kind = Kind::Memory;
    bool open = false;  // false once released or deleted: the handle is stale until the context is reused
    uint16_t window = 0;

    // Window: the view as taken at `generation`, and the extra clip rectangles it is narrowed by.
    uint32_t generation = 0;
    bool viewValid = false;
    bool narrowed = false;
    const std::vector<display::Rect>* visible = nullptr;
    std::vector<display::Rect> extra;
    // Window (narrowed) and Screen: the clip rectangles in screen coordinates.
    std::vector<display::Rect> clip;
    int originX = 0;
    int originY = 0;
    display::Rect bounds;  // Memory: the selected bitmap's rectangle

    uint16_t bitmapHandle = 0;
    Object* bitmap = nullptr;
    uint16_t brushHandle = 0;
    Object* brush = nullptr;
    uint16_t penHandle = 0;
    Object* pen = nullptr;
    uint16_t fontHandle = 0;

    uint32_t textColour = 0;  // colour references
    uint32_t backgroundColour = 0;
    int16_t backgroundMode = 0;
    int16_t mapMode = 0;
    int windowOrgX = 0, windowOrgY = 0, windowExtX = 1, windowExtY = 1;
    int viewportOrgX = 0, viewportOrgY = 0, viewportExtX = 1, viewportExtY = 1;
    int16_t positionX = 0, positionY = 0;  // the current position, logical
};

// Where a drawing call draws: a memory context's bitmap, or the screen. Surface coordinates = device
// coordinates + origin.
struct Target {
    display::Surface surface;           // the bitmap
    display::Canvas* screen = nullptr;  // the screen, in place of a bitmap
    raster::Clip clip;
    int originX = 0;
    int originY = 0;
};

// The device context of a live handle, or null.
Dc* FindDc(uint16_t handle);

// Brings a window context's view up to date and answers where it draws. False when its window is gone.
bool Resolve(Dc& dc, Target& target);

// Tells the display which rectangle a drawing call changed, when it drew onto the screen.
void Report(const Target& target, const display::Rect& touched);

// Has `draw(const Surface&)`, a raster call with the target's clip, draw on the target: on a bitmap once, on
// the screen once for each of its tiles that `reach` (surface coordinates, holding every pixel the call may
// change) and the clip share. Answers the bounding box of what it changed.
template <typename Fn>
display::Rect Draw(const Target& target, const display::Rect& reach, Fn&& draw) {
    if (!target.screen) return draw(target.surface);
    display::Rect clipped;
    for (const display::Rect& c : target.clip) clipped = raster::Union(clipped, raster::Intersect(c, reach));
    return target.screen->Change(clipped, draw);
}

// Paints `area` (surface coordinates) within the clip one colour, as raster::Fill does; on the screen as
// fills of its tiles.
display::Rect FillArea(const Target& target, const display::Rect& area, uint32_t colour);

// The pixel at (x, y) of the target, when it lies inside the clip.
bool ReadPixel(const Target& target, int x, int y, uint32_t& value);

// Logical to surface coordinates, and lengths from logical to device units.
raster::Point ToSurface(const Dc& dc, const Target& target, int x, int y);
int DeviceWidth(const Dc& dc, int logical);
int LogicalWidth(const Dc& dc, int device);
int LogicalHeight(const Dc& dc, int device);

// A logical rectangle in surface coordinates, right and bottom excluded; empty when the logical rectangle is.
display::Rect ToSurface(const Dc& dc, const Target& target, int left, int top, int right, int bottom);

// Under a mapping that stretches, each logical pixel covers a block of device pixels: the pixels that a
// logical rectangle one unit wide covers. The points of lines and polygons stand for the centres of their
// blocks, so that a figure keeps its shape and its symmetry at any size.
bool Stretches(const Dc& dc);
struct Block {
    int first;  // surface coordinates of the first pixel, and one past the last
    int end;
    int Middle() const { return first + (end - first) / 2; }  // the lower of two middle pixels
};
Block BlockX(const Dc& dc, const Target& target, int x);
Block BlockY(const Dc& dc, const Target& target, int y);
raster::PointF BlockCentre(const Dc& dc, const Target& target, int x, int y);
// A pen's width in device pixels as the mapping stretches it, with its fraction.
double StretchedWidth(const Dc& dc, int logical);

}  // namespace w16::gdi
