// Rectangle arithmetic of the window manager: the subtraction that cuts covered parts out of a visible
// region.
#include <algorithm>

#include "w16/user/core/window.h"

namespace w16::user {

void Subtract(std::vector<Rect>& rects, const Rect& cut) {
    if (cut.Empty()) return;
    std::vector<Rect> out;
    out.reserve(rects.size() + 4);
    for (const Rect& r : rects) {
        const Rect overlap = Intersect(r, cut);
        if (overlap.Empty()) {
            out.push_back(r);
            continue;
        }
        // Up to four pieces remain: the bands above and below the cut, and the parts left and right of it.
        if (r.top < overlap.top) out.push_back({r.left, r.top, r.right, overlap.top});
        if (overlap.bottom < r.bottom) out.push_back({r.left, overlap.bottom, r.right, r.bottom});
        if (r.left < overlap.left) out.push_back({r.left, overlap.top, overlap.left, overlap.bottom});
        if (overlap.right < r.right) out.push_back({overlap.right, overlap.top, r.right, overlap.bottom});
    }
    rects.swap(out);
}

}  // namespace w16::user
