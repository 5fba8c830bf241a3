// Rectangles and blocks of pixels, as the display and the drawing layer pass them.
#pragma once

#include <algorithm>
#include <cstdint>

namespace w16::display {

// A block of pixels: 32 bits each, 0x00RRGGBB, rows top-down, `pitch` pixels from one row to the next.
// `pixels` is the pixel at (left, top): a piece of the screen keeps the screen's coordinates.
struct Surface {
    uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;
    int left = 0;
    int top = 0;
};

// Rectangles include their left and top edges and exclude their right and bottom edges.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool Empty() const { return left >= right || top >= bottom; }
    bool operator==(const Rect&) const = default;
};

inline Rect Intersect(const Rect& a, const Rect& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

// The smallest rectangle holding both; an empty rectangle adds nothing.
inline Rect Union(const Rect& a, const Rect& b) {
    if (a.Empty()) return b.Empty() ? Rect{} : b;
    if (b.Empty()) return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

}  // namespace w16::display
