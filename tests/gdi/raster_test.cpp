// The raster functions on in-memory surfaces: clipping against several rectangles and every edge, the raster
// operations, overlapping copies within one surface, text, lines, polygons and strokes.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "w16/gdi/raster.h"

namespace {

namespace raster = w16::gdi::raster;
using raster::Rect;
using raster::Surface;

// The tests draw into small pixel arrays with one raster function at a time and compare the result
// with values worked out independently, often by a simple model that decides pixel by pixel. A
// Canvas owns the pixels and lends them out as a Surface, which goes to the function together with
// a list of clip rectangles; where a function answers the rectangle it touched, many tests check
// that too. This background colour marks a pixel as not drawn, so drawing colours and source
// pixels have to differ from it. Tests share no canvas, so their order does not matter.
constexpr uint32_t kBackground = 0x123456;

// A surface whose rows are longer than its width, so that writing past a row's end shows.
struct Canvas {
    // With a width of 20 a row takes 23 elements: pixel (0, 1) is element 23, and elements 20 to
    // 22 are slack that no drawing may change.
    static constexpr int kSlack = 3;
    int width, height;
    std::vector<uint32_t> memory;
    Canvas(int w, int h, uint32_t fill = kBackground)
        : width(w), height(h), memory(static_cast<size_t>(w + kSlack) * h, fill) {}
    // The surface points into this canvas's vector, so it is valid only while the canvas lives. It
    // reports the true width and, separately, the longer row step; code that advanced by the width
    // would draw skewed rows.
    Surface surface() { return {memory.data(), width, height, width + kSlack}; }
    // There is no range check: an x equal to the width lands in the slack, and a larger one can
    // reach the next row.
    uint32_t& at(int x, int y) { return memory[static_cast<size_t>(y) * (width + kSlack) + x]; }
    // The argument must be the colour the canvas was made with, since the constructor fills the
    // slack with it as well.
    bool SlackUntouched(uint32_t fill = kBackground) const {
        for (int y = 0; y < height; ++y)
            for (int x = width; x < width + kSlack; ++x)
                if (memory[static_cast<size_t>(y) * (width + kSlack) + x] != fill) return false;
        return true;
    }
};

// Left and top belong to the rectangle, right and bottom do not: {2, 1, 6, 4} holds columns 2 to 5
// and rows 1 to 3.
bool Inside(const Rect& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }
// An empty list contains no pixel, which matches the rule that drawing through an empty clip
// changes nothing.
bool InsideAny(const std::vector<Rect>& rs, int x, int y) {
    for (const Rect& r : rs)
        if (Inside(r, x, y)) return true;
    return false;
}
// Two empty rectangles count as equal wherever they lie, because a call that draws nothing is free
// to answer any empty rectangle.
bool SameRect(const Rect& a, const Rect& b) {
    if (a.Empty() || b.Empty()) return a.Empty() && b.Empty();
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
// Each number is followed by a comma, and the closing brace then overwrites the last one, giving
// for example {4,1,18,9}.
std::string Show(const Rect& r) {
    std::string s = "{";
    for (int v : {r.left, r.top, r.right, r.bottom}) s.append(std::to_string(v)).append(",");
    s.back() = '}';
    return s;
}

TEST(Raster, FillKeepsToEveryClipRectangle) {
    Canvas canvas(20, 10);
    const std::vector<Rect> clip{{2, 1, 6, 4}, {8, 2, 12, 9}, {15, 8, 30, 20}};  // the last one leaves the surface
    const Rect area{4, 0, 18, 9};
    const Rect touched = raster::Fill(canvas.surface(), clip, area, 0xABCDEF);
    for (int y = 0; y < canvas.height; ++y)
        for (int x = 0; x < canvas.width; ++x)
            ASSERT_EQ(canvas.at(x, y), Inside(area, x, y) && InsideAny(clip, x, y) ? 0xABCDEFu : kBackground)
                << x << "," << y;
    // The area meets the three clip rectangles in {4, 1, 6, 4}, {8, 2, 12, 9} and {15, 8, 18, 9}.
    // The answer is the box around these pieces, so it also spans the gaps between them, where
    // nothing was drawn.
    EXPECT_TRUE(SameRect(touched, {4, 1, 18, 9})) << Show(touched);
    EXPECT_TRUE(canvas.SlackUntouched());
}

TEST(Raster, NothingTouchedAnswersAnEmptyRectangle) {
    Canvas canvas(8, 8);
    const std::vector<Rect> clip{{0, 0, 8, 8}};
    // Four ways to draw nothing: an area that begins at the excluded right edge, an area of zero
    // width, an empty clip list, and a blit of zero width whose operation needs no source.
    EXPECT_TRUE(raster::Fill(canvas.surface(), clip, {8, 0, 12, 4}, 1).Empty());
    EXPECT_TRUE(raster::Fill(canvas.surface(), clip, {3, 3, 3, 6}, 1).Empty());
    EXPECT_TRUE(raster::Fill(canvas.surface(), {}, {0, 0, 8, 8}, 1).Empty());
    EXPECT_TRUE(raster::Blit(canvas.surface(), clip, 2, 2, 0, 5, nullptr, 0, 0, raster::Rop::Blackness, 0).Empty());
    for (uint32_t p : canvas.memory) EXPECT_EQ(p, kBackground);
}

// Every placement of a small source around and across the destination's edges and the source's own edges,
// against a pixel-by-pixel model of what the copy must do.
TEST(Raster, CopyClipsAtEveryEdgeOfBothSurfaces) {
    // The fixed seed gives the same 400 placements on each run, so a failure can be repeated; the
    // trace names the placement.
    std::mt19937 random(42);
    Canvas source(6, 5);
    // Red holds the column plus one and green the row plus one, so the source pixels all differ
    // and none equals the background; pixel (5, 4) is 0x060500.
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x) source.at(x, y) = 0x010000u * (x + 1) + 0x000100u * (y + 1);
    const std::vector<Rect> clip{{0, 0, 4, 12}, {4, 3, 16, 9}};
    for (int round = 0; round < 400; ++round) {
        // The remainder is made signed before the subtraction, so positions can be negative. Here
        // x runs from -8 to 15 and w from 0 to 8, which takes in copies wholly off the left edge,
        // copies across either edge, and empty ones.
        const int x = static_cast<int>(random() % 24) - 8;
        const int y = static_cast<int>(random() % 20) - 7;
        const int sx = static_cast<int>(random() % 10) - 3;
        const int sy = static_cast<int>(random() % 9) - 3;
        const int w = static_cast<int>(random() % 9);
        const int h = static_cast<int>(random() % 8);
        SCOPED_TRACE("x " + std::to_string(x) + " y " + std::to_string(y) + " sx " + std::to_string(sx) + " sy " +
                     std::to_string(sy) + " w " + std::to_string(w) + " h " + std::to_string(h));
        Canvas canvas(16, 12);
        Surface src = source.surface();
        const Rect touched = raster::Blit(canvas.surface(), clip, x, y, w, h, &src, sx, sy, raster::Rop::SrcCopy, 0);
        Rect expectedTouched;
        for (int py = 0; py < canvas.height; ++py) {
            for (int px = 0; px < canvas.width; ++px) {
                // The model goes back from the destination pixel to its source pixel. With x = -2
                // and sx = 1, destination column 0 must show source column 3: cutting off the left
                // part has to move the source start along with it.
                const int qx = px - x + sx;
                const int qy = py - y + sy;
                const bool copied =
                    Inside({x, y, x + w, y + h}, px, py) && InsideAny(clip, px, py) && Inside({0, 0, 6, 5}, qx, qy);
                ASSERT_EQ(canvas.at(px, py), copied ? source.at(qx, qy) : kBackground) << px << "," << py;
                if (copied) expectedTouched = raster::Union(expectedTouched, {px, py, px + 1, py + 1});
            }
        }
        // The touched box has to be tight. It also catches what the pixels cannot: the source's
        // slack holds the background colour, so copying from past the source's right edge would
        // leave the canvas looking untouched.
        ASSERT_TRUE(SameRect(touched, expectedTouched)) << Show(touched) << " vs " << Show(expectedTouched);
        ASSERT_TRUE(canvas.SlackUntouched());
    }
}

TEST(Raster, EveryRasterOperation) {
    constexpr uint32_t d = 0x00F0CC33;
    constexpr uint32_t s = 0x003C55F0;
    constexpr uint32_t pattern = 0x00808080;
    struct Case {
        raster::Rop rop;
        uint32_t expected;
    };
    // For these values XOR gives 0xCC99C3, AND 0x304430 and OR 0xFCDDF3. The inverted destination
    // is masked to 24 bits because ~ also sets the unused top byte.
    const Case cases[] = {
        {raster::Rop::SrcCopy, s},          {raster::Rop::SrcInvert, d ^ s},         {raster::Rop::SrcAnd, d & s},
        {raster::Rop::SrcPaint, d | s},     {raster::Rop::DstInvert, ~d & 0xFFFFFF}, {raster::Rop::Blackness, 0},
        {raster::Rop::Whiteness, 0xFFFFFF}, {raster::Rop::PatCopy, pattern},
    };
    for (const Case& c : cases) {
        Canvas canvas(4, 3, d);
        Canvas source(4, 3, s);
        Surface src = source.surface();
        const std::vector<Rect> clip{{0, 0, 4, 3}};
        // Operations that need no source get a null pointer, so they must not read from it. The
        // block is 2 x 1 at (1, 1), and the neighbours to its left and above are checked for
        // spilling.
        const Rect touched = raster::Blit(canvas.surface(), clip, 1, 1, 2, 1,
                                          raster::NeedsSource(c.rop) ? &src : nullptr, 0, 0, c.rop, pattern);
        EXPECT_TRUE(SameRect(touched, {1, 1, 3, 2})) << static_cast<int>(c.rop);
        EXPECT_EQ(canvas.at(1, 1), c.expected) << static_cast<int>(c.rop);
        EXPECT_EQ(canvas.at(2, 1), c.expected) << static_cast<int>(c.rop);
        EXPECT_EQ(canvas.at(0, 1), d);
        EXPECT_EQ(canvas.at(1, 0), d);
    }
}

TEST(Raster, SourceOperationWithoutSourceDrawsNothing) {
    Canvas canvas(4, 4);
    const std::vector<Rect> clip{{0, 0, 4, 4}};
    // A missing source is answered like an empty copy, with an empty rectangle and no pixel
    // changed.
    EXPECT_TRUE(raster::Blit(canvas.surface(), clip, 0, 0, 4, 4, nullptr, 0, 0, raster::Rop::SrcCopy, 0).Empty());
    for (uint32_t p : canvas.memory) EXPECT_EQ(p, kBackground);
}

// Scrolling within one surface in every direction, through one and through several clip rectangles, must
// read every source pixel before anything overwrites it.
TEST(Raster, OverlappingCopyWithinOneSurface) {
    // The three rectangles of the second list tile the whole surface, so both lists must give the
    // same picture. Copying piece by piece is where it can go wrong: moving down by one, the top
    // piece writes row 3, and the piece below it still needs the old row 3 for row 4.
    const std::vector<std::vector<Rect>> clips{{{0, 0, 10, 10}}, {{0, 0, 10, 4}, {0, 4, 5, 10}, {5, 4, 10, 10}}};
    for (const auto& clip : clips) {
        for (int dx = -2; dx <= 2; ++dx) {
            for (int dy = -2; dy <= 2; ++dy) {
                for (raster::Rop rop : {raster::Rop::SrcCopy, raster::Rop::SrcInvert}) {
                    Canvas canvas(10, 10);
                    // Each pixel gets a value of its own, so one read from the wrong place or read
                    // after being overwritten shows up.
                    for (int y = 0; y < 10; ++y)
                        for (int x = 0; x < 10; ++x) canvas.at(x, y) = 0x100u * y + x + 1;
                    const Canvas before = canvas;
                    Surface s = canvas.surface();
                    // The 6 x 6 block starts at (2, 2) and moves by at most 2 each way, so it
                    // stays inside the 10 x 10 surface and no edge cuts it.
                    raster::Blit(s, clip, 2 + dx, 2 + dy, 6, 6, &s, 2, 2, rop, 0);
                    Canvas original = before;
                    for (int y = 0; y < 10; ++y) {
                        for (int x = 0; x < 10; ++x) {
                            uint32_t expected = original.at(x, y);
                            if (Inside({2 + dx, 2 + dy, 8 + dx, 8 + dy}, x, y)) {
                                const uint32_t src = original.at(x - dx, y - dy);
                                // For a move of 0, 0 the inverting copy combines each pixel with
                                // itself, so the block must turn to 0.
                                expected = rop == raster::Rop::SrcCopy ? src : expected ^ src;
                            }
                            ASSERT_EQ(canvas.at(x, y), expected)
                                << "clips " << clip.size() << " move " << dx << "," << dy << " at " << x << "," << y;
                        }
                    }
                }
            }
        }
    }
}

TEST(Raster, MaskedCopyKeepsTheBackgroundWhereTheMaskIsWhite) {
    Canvas canvas(6, 4, 0x404040);
    Canvas mask(2, 2, 0);
    Canvas image(2, 2, 0xFF0000);
    mask.at(1, 0) = 0xFFFFFF;  // transparent, the image black there
    image.at(1, 0) = 0;
    mask.at(0, 1) = 0xFFFFFF;  // transparent with colour: the background is inverted by it
    image.at(0, 1) = 0xFFFFFF;
    const std::vector<Rect> clip{{0, 0, 6, 4}};
    // Only the picture's left column fits at x = 5, so the touched rectangle is one pixel wide and
    // two high.
    const Rect touched = raster::MaskedCopy(canvas.surface(), clip, 5, 1, mask.surface(), image.surface());
    EXPECT_TRUE(SameRect(touched, {5, 1, 6, 3})) << Show(touched);
    // The expected values follow (background AND mask) XOR image. A black mask clears the
    // background and leaves the image's red; the white mask with a white image gives 0x404040 XOR
    // 0xFFFFFF = 0xBFBFBF.
    EXPECT_EQ(canvas.at(5, 1), 0xFF0000u);
    EXPECT_EQ(canvas.at(5, 2), 0x404040u ^ 0xFFFFFFu);
    // The second copy lies clear of the first and shows all four pixels, including (1, 0), where a
    // white mask and a black image keep the background.
    raster::MaskedCopy(canvas.surface(), clip, 0, 0, mask.surface(), image.surface());
    EXPECT_EQ(canvas.at(0, 0), 0xFF0000u);
    EXPECT_EQ(canvas.at(1, 0), 0x404040u);
    EXPECT_EQ(canvas.at(1, 1), 0xFF0000u);
}

TEST(Raster, TextOpaqueAndTransparent) {
    const uint8_t text[] = "Aj";
    const std::vector<Rect> clip{{0, 0, 40, 20}};
    Canvas opaque(40, 20);
    const Rect box = raster::Text(opaque.surface(), clip, 3, 2, text, 2, 0xFFFFFF, 0x000000, true);
    // Two half-width cells of 8 x 16 pixels starting at (3, 2) end before column 19 and row 18.
    EXPECT_TRUE(SameRect(box, {3, 2, 19, 18})) << Show(box);
    Canvas transparent(40, 20);
    raster::Text(transparent.surface(), clip, 3, 2, text, 2, 0xFFFFFF, 0x000000, false);

    int ink = 0;
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 40; ++x) {
            const bool inCell = Inside(box, x, y);
            const uint32_t o = opaque.at(x, y);
            const uint32_t t = transparent.at(x, y);
            if (!inCell) {
                ASSERT_EQ(o, kBackground);
                ASSERT_EQ(t, kBackground);
                continue;
            }
            ASSERT_TRUE(o == 0xFFFFFF || o == 0) << x << "," << y;                   // the cell is painted all over
            ASSERT_EQ(t, o == 0xFFFFFF ? 0xFFFFFFu : kBackground) << x << "," << y;  // the same ink, no cell
            ink += o == 0xFFFFFF;
        }
    }
    // A blank glyph would pass all the checks in the loop, so some ink has to be counted as well.
    EXPECT_GT(ink, 10);
}

TEST(Raster, TextIsClippedAndMayStartOffTheSurface) {
    const uint8_t text[] = "WWWW";
    Canvas whole(40, 20);
    const std::vector<Rect> all{{0, 0, 40, 20}};
    // This drawing, limited only by the surface, is the reference: the clipped text must match it
    // in the first ten columns.
    raster::Text(whole.surface(), all, -4, -3, text, 4, 0xFFFFFF, 0, true);
    Canvas clipped(40, 20);
    const std::vector<Rect> left{{0, 0, 10, 20}};
    const Rect touched = raster::Text(clipped.surface(), left, -4, -3, text, 4, 0xFFFFFF, 0, true);
    // Four cells from x = -4 reach to column 28 and are cut at the clip's edge, 10; sixteen rows
    // from y = -3 end before row 13.
    EXPECT_TRUE(SameRect(touched, {0, 0, 10, 13})) << Show(touched);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) ASSERT_EQ(clipped.at(x, y), x < 10 ? whole.at(x, y) : kBackground);
    EXPECT_TRUE(clipped.SlackUntouched());
}

TEST(Raster, PolygonFillLeavesTheRightAndBottomEdges) {
    Canvas canvas(10, 10);
    const std::vector<Rect> clip{{0, 0, 10, 10}};
    const raster::Point square[] = {{1, 1}, {5, 1}, {5, 4}, {1, 4}};
    // The corners at 1 and 5 across and 1 and 4 down fill columns 1 to 4 and rows 1 to 3, twelve
    // pixels, so polygons that share an edge do not overlap there.
    const Rect touched = raster::FillPolygon(canvas.surface(), clip, square, 7);
    EXPECT_TRUE(SameRect(touched, {1, 1, 5, 4})) << Show(touched);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) ASSERT_EQ(canvas.at(x, y), Inside({1, 1, 5, 4}, x, y) ? 7u : kBackground);
}

TEST(Raster, PolygonUsesTheAlternateRule) {
    // A five-pointed star drawn in one stroke: its centre is crossed twice, so it stays empty.
    Canvas canvas(40, 40);
    const std::vector<Rect> clip{{0, 0, 40, 40}};
    const raster::Point star[] = {{20, 2}, {31, 36}, {2, 14}, {38, 14}, {9, 36}};
    raster::FillPolygon(canvas.surface(), clip, star, 7);
    // Along row 22 the star's edges cross at about x = 12.5, 13.5, 26.5 and 27.5. Filling between
    // the first and second crossing and between the third and fourth leaves the middle, with x =
    // 20, empty.
    EXPECT_EQ(canvas.at(20, 22), kBackground);  // the pentagon in the middle
    EXPECT_EQ(canvas.at(20, 8), 7u);            // the top point
    EXPECT_EQ(canvas.at(8, 15), 7u);            // the left point
    EXPECT_EQ(canvas.at(1, 1), kBackground);
}

TEST(Raster, PolygonTriangleRows) {
    // Each row fills the pixels between the sloped edges: one that a left edge passes through is taken,
    // one that a right edge passes through is left to the outline.
    Canvas canvas(20, 20);
    const std::vector<Rect> clip{{0, 0, 20, 20}};
    const raster::Point triangle[] = {{10, 2}, {2, 10}, {18, 10}};
    raster::FillPolygon(canvas.surface(), clip, triangle, 7);
    for (int y = 0; y < 20; ++y) {
        // In row y the left edge is at 12 - y and the right one at 8 + y, so row 5 fills columns 7
        // to 12. Row 2, the apex, has no width and stays empty, as does row 10, the excluded
        // bottom edge.
        const bool row = y >= 2 && y < 10;
        for (int x = 0; x < 20; ++x) ASSERT_EQ(canvas.at(x, y) == 7u, row && x >= 12 - y && x < 8 + y) << x << "," << y;
    }
}

TEST(Raster, PolygonWithCornersBetweenPixelsFillsThePixelsWhoseCentresAreInside) {
    Canvas canvas(10, 10);
    const std::vector<Rect> clip{{0, 0, 10, 10}};
    // A pixel's centre is at its whole-number coordinates, so the span from 1.5 to 4.5 takes in 2,
    // 3 and 4 in both directions.
    const raster::PointF square[] = {{1.5, 1.5}, {4.5, 1.5}, {4.5, 4.5}, {1.5, 4.5}};
    const Rect touched = raster::FillPolygon(canvas.surface(), clip, square, 7);
    EXPECT_TRUE(SameRect(touched, {2, 2, 5, 5})) << Show(touched);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) ASSERT_EQ(canvas.at(x, y), Inside({2, 2, 5, 5}, x, y) ? 7u : kBackground);
}

// A stroke covers the pixels within half the pen's width of its path, with round ends and joins, so a path
// that is symmetric is drawn symmetric whatever the width.
TEST(Raster, StrokeIsAsWideAsThePenAndRound) {
    const std::vector<Rect> clip{{0, 0, 21, 20}};
    {
        Canvas canvas(21, 20);
        // With a radius of 1.5 the round end at (3, 5) reaches (2, 4), which is about 1.41 away,
        // but not (1, 5), which is 2 away. The covered pixels therefore form a full rectangle with
        // no corner missing.
        const raster::PointF ends[] = {{3, 5}, {12, 5}};
        const Rect touched = raster::Stroke(canvas.surface(), clip, ends, false, 3, 7);
        EXPECT_TRUE(SameRect(touched, {2, 4, 14, 7})) << Show(touched);
        // Rows 4 to 6 lie within 1.5 of the path, and the round ends reach one column past each end.
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 21; ++x) ASSERT_EQ(canvas.at(x, y) == 7u, Inside({2, 4, 14, 7}, x, y)) << x << "," << y;
    }
    for (const double width : {1.2, 2.0, 2.7, 4.0}) {
        SCOPED_TRACE(width);
        Canvas canvas(21, 20);
        // The points mirror each other about x = 10 (4.3 + 15.7 = 20), the middle of the 21
        // columns, so column x must equal column 20 - x. The fractional coordinates and widths
        // would expose rounding that favours one side.
        const raster::PointF vee[] = {{4.3, 2.6}, {10, 15.2}, {15.7, 2.6}};
        raster::Stroke(canvas.surface(), clip, vee, true, width, 7);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 21; ++x) ASSERT_EQ(canvas.at(x, y), canvas.at(20 - x, y)) << x << "," << y;
        // The corners are covered, and the inside of the outline is not.
        EXPECT_EQ(canvas.at(10, 15), 7u);
        EXPECT_EQ(canvas.at(4, 3), 7u);
        // This pixel is about 3.4 from the nearest side, beyond the radius of 2 that the widest
        // pen has.
        EXPECT_EQ(canvas.at(10, 7), kBackground);
    }
}

TEST(Raster, LinesLeaveOutTheirLastPoint) {
    struct Case {
        int x0, y0, x1, y1, width;
        std::vector<raster::Point> pixels;
    };
    // The same segment drawn backwards leaves out the other end. From (0, 0) to (4, 2), column 1
    // stands at height 0.5 and stays on row 0, while column 3 at 1.5 stays on row 1. The wide line
    // has path pixels 1 and 2, and its pen adds one pixel on each side, giving columns 0 to 3 and
    // rows 1 to 3. A line whose start is also its last point draws nothing.
    const Case cases[] = {
        {1, 1, 4, 1, 1, {{1, 1}, {2, 1}, {3, 1}}},
        {4, 1, 1, 1, 1, {{4, 1}, {3, 1}, {2, 1}}},
        {2, 0, 2, 3, 1, {{2, 0}, {2, 1}, {2, 2}}},
        {0, 0, 3, 3, 1, {{0, 0}, {1, 1}, {2, 2}}},
        {3, 0, 0, 3, 1, {{3, 0}, {2, 1}, {1, 2}}},
        {0, 0, 4, 2, 1, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
        {1,
         2,
         3,
         2,
         3,
         {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {0, 2}, {1, 2}, {2, 2}, {3, 2}, {0, 3}, {1, 3}, {2, 3}, {3, 3}}},
        {2, 2, 2, 2, 1, {}},
    };
    for (const Case& c : cases) {
        Canvas canvas(8, 8);
        const std::vector<Rect> clip{{0, 0, 8, 8}};
        raster::Line(canvas.surface(), clip, c.x0, c.y0, c.x1, c.y1, c.width, 9);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                bool expected = false;
                // The whole canvas is compared with the list, so extra pixels fail the test as
                // well as absent ones.
                for (const raster::Point& p : c.pixels) expected |= p.x == x && p.y == y;
                ASSERT_EQ(canvas.at(x, y) == 9u, expected)
                    << "line " << c.x0 << "," << c.y0 << " to " << c.x1 << "," << c.y1 << " at " << x << "," << y;
            }
        }
    }
}

TEST(Raster, PixelIsReadOnlyInsideTheClip) {
    Canvas canvas(4, 4);
    canvas.at(1, 1) = 0xAA;
    const std::vector<Rect> clip{{0, 0, 2, 2}};
    uint32_t value = 0;
    EXPECT_TRUE(raster::Pixel(canvas.surface(), clip, 1, 1, value));
    EXPECT_EQ(value, 0xAAu);
    // Column 2 is on the surface but is the clip's excluded right edge; column -1 is outside both.
    // Each is refused through the return value, which a caller has to check before using the
    // pixel.
    EXPECT_FALSE(raster::Pixel(canvas.surface(), clip, 2, 1, value));
    EXPECT_FALSE(raster::Pixel(canvas.surface(), clip, -1, 0, value));
}

}  // namespace
