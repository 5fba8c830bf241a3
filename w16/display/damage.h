// The parts of the screen that changed since the last present, kept as a short list of rectangles so that a
// present uploads about what changed and no more, in few pieces.
#pragma once

#include <cstddef>
#include <vector>

#include "w16/display/display.h"

namespace w16::display {

class DamageList {
public:
    // At most this many rectangles are kept; past it the two that cost the fewest extra pixels are joined.
    static constexpr size_t kMaxRects = 32;

    // Adds `rect` clipped to the screen (0, 0, width, height). Rectangles that overlap so much that their
    // bounding box costs no more pixels than the two apart are joined into it.
    void Add(const Rect& rect, int width, int height);
    void AddAll(int width, int height) { Add(Rect{0, 0, width, height}, width, height); }
    const std::vector<Rect>& Rects() const { return rects_; }
    bool Empty() const { return rects_.empty(); }
    void Clear() { rects_.clear(); }

private:
    void JoinCheapestPair();
    std::vector<Rect> rects_;
};

}  // namespace w16::display
