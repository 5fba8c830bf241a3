#include "w16/display/sdl/zoom.h"

#include <gtest/gtest.h>

#include <vector>

namespace w16::display::sdl {
namespace {

TEST(ZoomRect, EachPixelBecomesABlockAndTheRestIsUntouched) {
    // A 6 x 4 screen with a pitch wider than its width; every pixel its own value.
    std::vector<uint32_t> pixels(8 * 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x) pixels[y * 8 + x] = 0x010000u * y + x;
    }
    const Surface screen{pixels.data(), 6, 4, 8};
    for (int scale : {1, 3}) {
        const Rect r{2, 1, 5, 3};
        const int w = 3 * scale + 2, h = 2 * scale;  // the target is 2 pixels wider than the block
        std::vector<uint32_t> target(w * h, 0xDEADBEEF);
        ZoomRect(screen, r, scale, target.data(), w);
        for (int ty = 0; ty < h; ++ty) {
            for (int tx = 0; tx < w; ++tx) {
                const uint32_t expected =
                    tx < 3 * scale ? pixels[(r.top + ty / scale) * 8 + r.left + tx / scale] : 0xDEADBEEF;
                ASSERT_EQ(target[ty * w + tx], expected) << "scale " << scale << " at " << tx << "," << ty;
            }
        }
    }
}

}  // namespace
}  // namespace w16::display::sdl
