/*
 * Checks the list of screen rectangles that need redrawing: each added rectangle is clipped to the
 * screen size given with it, dropped if nothing is left, and joined with others where that keeps
 * the list short. Joining may cover more pixels than were added but must never lose one. The small
 * tests pin down exact results, and the last one puts 500 random rectangles through the same calls
 * and looks for lost pixels.
 */
#include "w16/display/damage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace w16::display::sdl {
namespace {

// The width is widened before the multiplication, so the product is taken in 64 bits.
int64_t Area(const Rect& r) { return int64_t{r.right - r.left} * (r.bottom - r.top); }

bool Covers(const std::vector<Rect>& rects, int x, int y) {
    for (const Rect& r : rects) {
        // Right and bottom are exclusive: a rectangle from 0 to 20 covers pixels 0 to 19.
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
    }
    return false;
}

TEST(DamageList, ClipsToTheScreenAndDropsEmptyRectangles) {
    DamageList d;
    // Clipped to 0, 0, 20, 30; the next one becomes 90, 40, 100, 50.
    d.Add({-10, -10, 20, 30}, 100, 50);
    d.Add({90, 40, 200, 80}, 100, 50);
    d.Add({120, 0, 130, 10}, 100, 50);  // off the screen
    d.Add({5, 5, 5, 20}, 100, 50);      // no width
    ASSERT_EQ(d.Rects().size(), 2u);
    EXPECT_EQ(d.Rects()[0].left, 0);
    EXPECT_EQ(d.Rects()[0].top, 0);
    EXPECT_EQ(d.Rects()[1].right, 100);
    EXPECT_EQ(d.Rects()[1].bottom, 50);
}

TEST(DamageList, JoinsASpriteStepIntoOneRectangleAndKeepsDistantOnesApart) {
    DamageList d;
    // A 48 x 48 figure moved 4 pixels: its old and new places overlap almost wholly.
    d.Add({100, 100, 148, 148}, 1920, 1080);
    d.Add({104, 100, 152, 148}, 1920, 1080);
    // Another lane, far away.
    d.Add({100, 600, 148, 648}, 1920, 1080);
    d.Add({104, 600, 152, 648}, 1920, 1080);
    ASSERT_EQ(d.Rects().size(), 2u);
    // Each pair joins into 100 to 152 across, 52 wide and 48 high, so nothing beyond the two
    // places is redrawn.
    EXPECT_EQ(Area(d.Rects()[0]) + Area(d.Rects()[1]), 2 * 52 * 48);
}

TEST(DamageList, ARectangleInsideAnotherAddsNothing) {
    DamageList d;
    d.Add({0, 0, 100, 100}, 640, 480);
    d.Add({10, 10, 20, 20}, 640, 480);
    ASSERT_EQ(d.Rects().size(), 1u);
    EXPECT_EQ(Area(d.Rects()[0]), 100 * 100);
    // The whole screen takes the place of what was listed, leaving one rectangle and not two.
    d.AddAll(640, 480);
    ASSERT_EQ(d.Rects().size(), 1u);
    EXPECT_EQ(Area(d.Rects()[0]), 640 * 480);
    d.Clear();
    EXPECT_TRUE(d.Empty());
}

TEST(DamageList, StaysShortAndStillCoversEveryDamagedPixel) {
    // A fixed seed makes a failure repeatable.
    std::mt19937 random(1234);
    std::uniform_int_distribution<int> x(0, 1900), y(0, 1060), side(1, 60);
    DamageList d;
    std::vector<Rect> added;
    for (int i = 0; i < 500; ++i) {
        const int l = x(random), t = y(random);
        // A left edge of 1900 plus a side of 60 would reach 1960, so the edges are cut to the
        // screen here; with sides of at least 1, none is empty.
        const Rect r{l, t, std::min(l + side(random), 1920), std::min(t + side(random), 1080)};
        added.push_back(r);
        d.Add(r, 1920, 1080);
        ASSERT_LE(d.Rects().size(), DamageList::kMaxRects);
    }
    // Checked only after the last Add, so that a later join that lost an earlier rectangle's
    // pixels is caught.
    for (const Rect& r : added) {
        for (int py = r.top; py < r.bottom; py += 7) {
            for (int px = r.left; px < r.right; px += 7) ASSERT_TRUE(Covers(d.Rects(), px, py));
        }
        // Steps of 7 can miss the far corner, so the last pixel inside it is tested by itself.
        ASSERT_TRUE(Covers(d.Rects(), r.right - 1, r.bottom - 1));
    }
}

}  // namespace
}  // namespace w16::display::sdl
