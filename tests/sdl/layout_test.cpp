/*
 * Checks UnionOfDisplays against bounding rectangles worked out by hand, one table row for each
 * arrangement of monitors, and then against input that covers no area. Rectangles are written
 * left, top, right, bottom, so a width is right minus left.
 */
#include "w16/display/sdl/layout.h"

#include <gtest/gtest.h>

namespace w16::display::sdl {
namespace {

struct LayoutCase {
    const char* name;
    std::vector<Rect> displays;
    Rect expected;
};

TEST(UnionOfDisplays, CoversEveryMonitor) {
    // In "left of the primary" the smaller left and top are -1280 and 0, the larger right and
    // bottom 1920 and 1224. The last row needs its empty rectangle skipped: taken in, it would
    // pull left and top to 0.
    const LayoutCase cases[] = {
        {"one monitor", {{0, 0, 1920, 1080}}, {0, 0, 1920, 1080}},
        {"side by side", {{0, 0, 1920, 1080}, {1920, 0, 3200, 1024}}, {0, 0, 3200, 1080}},
        {"stacked", {{0, 0, 1280, 1024}, {0, 1024, 1280, 2048}}, {0, 0, 1280, 2048}},
        {"left of the primary", {{0, 0, 1920, 1080}, {-1280, 200, 0, 1224}}, {-1280, 0, 1920, 1224}},
        {"mirrored", {{0, 0, 1024, 768}, {0, 0, 1024, 768}}, {0, 0, 1024, 768}},
        {"overlapping", {{0, 0, 1000, 800}, {500, 400, 1600, 1200}}, {0, 0, 1600, 1200}},
        {"three in an L", {{0, 0, 100, 100}, {100, 0, 200, 100}, {0, 100, 100, 250}}, {0, 0, 200, 250}},
        {"an empty one left out", {{0, 0, 0, 0}, {10, 20, 110, 220}}, {10, 20, 110, 220}},
    };
    for (const LayoutCase& c : cases) {
        const Rect r = UnionOfDisplays(c.displays);
        EXPECT_EQ(r.left, c.expected.left) << c.name;
        EXPECT_EQ(r.top, c.expected.top) << c.name;
        EXPECT_EQ(r.right, c.expected.right) << c.name;
        EXPECT_EQ(r.bottom, c.expected.bottom) << c.name;
    }
}

TEST(UnionOfDisplays, NoMonitorIsEmpty) {
    EXPECT_TRUE(UnionOfDisplays({}).Empty());
    // Left equals right: a height of 4 but no width counts as no monitor.
    EXPECT_TRUE(UnionOfDisplays({{5, 5, 5, 9}}).Empty());
}

}  // namespace
}  // namespace w16::display::sdl
