#include "w16/display/sdl/zoom.h"

#include <gtest/gtest.h>

#include <vector>

namespace w16::display::sdl {
namespace {

TEST(ZoomRect, EachPixelBecomesABlockAndTheRestIsUntouched) {
    // A screen two tiles wide and one and a half high, its second tile of one colour, the others holding
    // pixels each of its own value; the block taken reaches into three of them.
    constexpr int kW = Canvas::kTileWidth, kH = Canvas::kTileHeight;
    Canvas screen;
    screen.Reset(2 * kW, kH + kH / 2);
    screen.Fill(Rect{kW, 0, 2 * kW, kH}, 0x123456);
    const auto value = [](int x, int y) { return 0x010000u * y + x; };
    for (int y = 0; y < screen.Height(); ++y) {
        for (int x = 0; x < screen.Width(); ++x) {
            if (x < kW || y >= kH) screen.Fill(Rect{x, y, x + 1, y + 1}, value(x, y));
        }
    }
    ASSERT_EQ(screen.HeldTiles(), 3u);
    const Rect r{kW - 2, kH - 1, kW + 1, kH + 1};
    for (int scale : {1, 3}) {
        const int w = 3 * scale + 2, h = 2 * scale;  // the target is 2 pixels wider than the block
        std::vector<uint32_t> target(w * h, 0xDEADBEEF);
        ZoomRect(screen, r, scale, target.data(), w);
        for (int ty = 0; ty < h; ++ty) {
            for (int tx = 0; tx < w; ++tx) {
                const uint32_t expected =
                    tx < 3 * scale ? screen.Pixel(r.left + tx / scale, r.top + ty / scale) : 0xDEADBEEF;
                ASSERT_EQ(target[ty * w + tx], expected) << "scale " << scale << " at " << tx << "," << ty;
            }
        }
    }
    EXPECT_EQ(screen.Pixel(kW, kH - 1), 0x123456u);
    EXPECT_EQ(screen.Pixel(kW - 1, kH), value(kW - 1, kH));
}

}  // namespace
}  // namespace w16::display::sdl
