#include "w16/display/sdl/zoom.h"

#include <algorithm>
#include <cstring>

namespace w16::display::sdl {

void ZoomRect(const Surface& source, const Rect& rect, int scale, uint32_t* target, int targetPitch) {
    const int width = rect.right - rect.left;
    const size_t rowBytes = static_cast<size_t>(width) * scale * sizeof(uint32_t);
    for (int y = rect.top; y < rect.bottom; ++y) {
        const uint32_t* in = source.pixels + static_cast<ptrdiff_t>(y) * source.pitch + rect.left;
        uint32_t* first = target + static_cast<ptrdiff_t>(y - rect.top) * scale * targetPitch;
        if (scale == 1) {
            std::memcpy(first, in, rowBytes);
            continue;
        }
        uint32_t* out = first;
        for (int x = 0; x < width; ++x, out += scale) std::fill_n(out, scale, in[x]);
        // The other rows of the block are copies of the first.
        for (int r = 1; r < scale; ++r) std::memcpy(first + static_cast<ptrdiff_t>(r) * targetPitch, first, rowBytes);
    }
}

}  // namespace w16::display::sdl
