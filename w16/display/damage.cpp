#include "w16/display/damage.h"

#include <algorithm>
#include <cstdint>

namespace w16::display {

namespace {

int64_t Area(const Rect& r) { return static_cast<int64_t>(r.right - r.left) * (r.bottom - r.top); }

Rect Bounds(const Rect& a, const Rect& b) {
    return Rect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

// The pixels that joining `a` and `b` into their bounding box uploads beyond the two of them apart (negative
// when they overlap more than the box adds).
int64_t JoinCost(const Rect& a, const Rect& b) { return Area(Bounds(a, b)) - Area(a) - Area(b); }

}  // namespace

void DamageList::Add(const Rect& rect, int width, int height) {
    Rect r{std::max(rect.left, 0), std::max(rect.top, 0), std::min(rect.right, width), std::min(rect.bottom, height)};
    if (r.Empty()) return;
    // Joining grows `r`, which may then join rectangles it did not reach before: go round until none joins.
    for (bool joined = true; joined;) {
        joined = false;
        for (size_t i = 0; i < rects_.size(); ++i) {
            if (JoinCost(rects_[i], r) <= 0) {
                r = Bounds(rects_[i], r);
                rects_[i] = rects_.back();
                rects_.pop_back();
                joined = true;
                break;
            }
        }
    }
    rects_.push_back(r);
    if (rects_.size() > kMaxRects) JoinCheapestPair();
}

void DamageList::JoinCheapestPair() {
    size_t bestI = 0, bestJ = 1;
    int64_t best = INT64_MAX;
    for (size_t i = 0; i < rects_.size(); ++i) {
        for (size_t j = i + 1; j < rects_.size(); ++j) {
            const int64_t cost = JoinCost(rects_[i], rects_[j]);
            if (cost < best) {
                best = cost;
                bestI = i;
                bestJ = j;
            }
        }
    }
    rects_[bestI] = Bounds(rects_[bestI], rects_[bestJ]);
    rects_[bestJ] = rects_.back();
    rects_.pop_back();
}

}  // namespace w16::display
