// The screen keeps its pixels in tiles and holds them only where something is drawn (w16/display/canvas.h):
// every drawing call shows there exactly what it draws on a bitmap, across the tiles' edges; fills let the
// tiles go again without losing a pixel; and a figure moving over a black screen holds only the tiles under it.
#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "gdi_screen.h"
#include "w16/display/canvas.h"

namespace {

using w16::display::Canvas;
using w16::display::Rect;
using w16::display::Surface;

constexpr int kTileW = Canvas::kTileWidth;
constexpr int kTileH = Canvas::kTileHeight;
constexpr int kWidth = gdi_test::kScreenWidth;
constexpr int kHeight = gdi_test::kScreenHeight;
static_assert(kWidth > 2 * kTileW && kHeight > kTileH, "the screen spans tiles both ways");

// A COLORREF has red in its low byte, the screen has blue there, so the two outer bytes change
// places and green stays. RGB(250, 240, 230) is 0x00E6F0FA and becomes 0xFAF0E6.
uint32_t Pixel(COLORREF c) { return (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF); }

// Holds two targets of the same size, a window over the whole screen and a bitmap in a memory DC,
// so that the same coordinates mean the same pixel on both. A third DC holds the picture that the
// blits read.
class ScreenTiles : public gdi_test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        window_ = Window(0, 0, kWidth, kHeight);
        screen_ = GetDC(window_);
        bitmapDc_ = CreateCompatibleDC(screen_);
        // Made from screen_ and not from bitmapDc_: a new memory DC holds a monochrome bitmap, and
        // a bitmap compatible with it would have no colours.
        bitmap_ = CreateCompatibleBitmap(screen_, kWidth, kHeight);
        bitmapBefore_ = SelectObject(bitmapDc_, bitmap_);
        // A picture to copy from: stripes of every colour.
        sourceDc_ = CreateCompatibleDC(screen_);
        source_ = CreateCompatibleBitmap(screen_, 70, 50);
        sourceBefore_ = SelectObject(sourceDc_, source_);
        for (int16_t y = 0; y < 50; ++y) {
            for (int16_t x = 0; x < 70; x += 5) {
                // The largest values are 65 * 3 = 195, 49 * 5 = 245 and (65 + 49) * 2 = 228, so
                // each part fits its byte and none wraps round.
                const HBRUSH b = CreateSolidBrush(RGB(x * 3, y * 5, (x + y) * 2));
                const RECT r{x, y, static_cast<int16_t>(x + 5), static_cast<int16_t>(y + 1)};
                FillRect(sourceDc_, &r, b);
                DeleteObject(b);
            }
        }
    }
    void TearDown() override {
        // Each bitmap leaves its DC before it is deleted, since a selected bitmap cannot be
        // deleted. The window's DC goes back before the base class ends the test.
        SelectObject(sourceDc_, sourceBefore_);
        DeleteDC(sourceDc_);
        DeleteObject(source_);
        SelectObject(bitmapDc_, bitmapBefore_);
        DeleteDC(bitmapDc_);
        DeleteObject(bitmap_);
        ReleaseDC(window_, screen_);
        ScreenTest::TearDown();
    }

    // The first pixel where the screen and the bitmap differ, or "".
    std::string Difference() {
        // Looks at the whole screen and not just at the area drawn on, so a pixel changed outside
        // the figure is found too. Going row by row, it reports the topmost difference.
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const uint32_t onScreen = gdi_test::ScreenPixel(x, y);
                const uint32_t onBitmap = Pixel(GetPixel(bitmapDc_, static_cast<int16_t>(x), static_cast<int16_t>(y)));
                if (onScreen != onBitmap) {
                    char at[96];
                    std::snprintf(at, sizeof at, "at %d,%d the screen has %06X, the bitmap %06X", x, y, onScreen,
                                  onBitmap);
                    return at;
                }
            }
        }
        return "";
    }

    HWND window_ = 0;
    HDC screen_ = 0, bitmapDc_ = 0, sourceDc_ = 0;
    HBITMAP bitmap_ = 0, source_ = 0;
    HGDIOBJ bitmapBefore_ = 0, sourceBefore_ = 0;
};

// The right and bottom edges are not filled, as in FillRect. The brush is handed over without
// being selected, so it can be deleted at once.
void Fill(HDC dc, int left, int top, int right, int bottom, COLORREF colour) {
    const HBRUSH b = CreateSolidBrush(colour);
    const RECT r{static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(right),
                 static_cast<int16_t>(bottom)};
    FillRect(dc, &r, b);
    DeleteObject(b);
}

// Runs `draw` while the pen is selected. The old pen goes back before the new one is deleted,
// because a pen still in use by a DC cannot be deleted.
template <typename Draw>
void WithPen(HDC dc, int width, COLORREF colour, Draw&& draw) {
    const HPEN pen = CreatePen(PS_SOLID, static_cast<int16_t>(width), colour);
    const HGDIOBJ before = SelectObject(dc, pen);
    draw();
    SelectObject(dc, before);
    DeleteObject(pen);
}

TEST_F(ScreenTiles, EveryCallDrawsOnTheScreenAsOnABitmap) {
    // Each drawing runs on the screen and on a bitmap of the screen's size, both first showing the same
    // picture: white, with a grey block that covers a tile whole and bands across the tiles' edges.
    const int ex = kTileW, ey = kTileH;  // a corner where four tiles meet
    // `draw` runs once for each target with the same source. What it changes in a DC lasts into
    // the next case, so it has to put back whatever would alter the fills and drawings that
    // follow.
    struct Case {
        const char* name;
        std::function<void(HDC dc, HDC source)> draw;
    };
    const Case cases[] = {
        {"fills across the tiles' corner, and one in the colour already there",
         [&](HDC dc, HDC) {
             Fill(dc, ex - 20, ey - 20, ex + 30, ey + 30, RGB(200, 30, 40));
             // Left of ex this changes the top of the grey block; to the right of it most pixels
             // are white already.
             Fill(dc, 0, 0, kWidth, 20, RGB(255, 255, 255));
             Fill(dc, ex + 5, 2, ex + 7, kHeight - 2, RGB(0, 0, 0));
         }},
        {"a fill that covers tiles whole, then one inside it",
         [&](HDC dc, HDC) {
             // After this each tile has one colour. The next fill is 6 by 6 pixels around the
             // corner and so puts 3 by 3 black-ground pixels of new colour into each of four
             // tiles.
             Fill(dc, 0, 0, kWidth, kHeight, RGB(0, 0, 0));
             Fill(dc, ex - 3, ey - 3, ex + 3, ey + 3, RGB(1, 2, 3));
         }},
        {"inversion",
         [&](HDC dc, HDC) {
             const RECT r{static_cast<int16_t>(ex - 40), static_cast<int16_t>(ey - 10), static_cast<int16_t>(ex + 9),
                          static_cast<int16_t>(ey + 60)};
             // The result depends on what lies beneath: the grey 128 becomes 127 and white becomes
             // black, so the uniform tiles must give their true colour here.
             InvertRect(dc, &r);
         }},
        {"the blit's operations from a bitmap",
         [&](HDC dc, HDC source) {
             BitBlt(dc, ex - 35, ey - 25, 70, 50, source, 0, 0, SRCCOPY);
             BitBlt(dc, ex - 60, ey - 10, 70, 50, source, 0, 0, SRCINVERT);
             // Starting at (3, 2), the 70 by 50 area reaches three columns and two rows past the
             // end of the source, and both targets must treat these alike.
             BitBlt(dc, ex + 10, ey - 40, 70, 50, source, 3, 2, SRCAND);
             BitBlt(dc, 2 * ex - 30, ey + 5, 70, 50, source, 0, 0, SRCPAINT);
             BitBlt(dc, kWidth - 20, kHeight - 20, 70, 50, source, 0, 0, SRCCOPY);  // off the edge
         }},
        {"the operations without a source",
         [&](HDC dc, HDC) {
             // PATCOPY paints with the selected brush; the other three operations use neither
             // brush nor source, which is why the source DC is 0.
             const HGDIOBJ before = SelectObject(dc, GetStockObject(DKGRAY_BRUSH));
             BitBlt(dc, ex - 10, ey - 50, 30, 100, 0, 0, 0, PATCOPY);
             BitBlt(dc, ex - 50, ey - 5, 100, 30, 0, 0, 0, DSTINVERT);
             BitBlt(dc, 2 * ex - 4, 0, 8, kHeight, 0, 0, 0, BLACKNESS);
             BitBlt(dc, 0, ey - 2, kWidth, 4, 0, 0, 0, WHITENESS);
             SelectObject(dc, before);
         }},
        {"copies within the screen, overlapping themselves",
         [&](HDC dc, HDC source) {
             BitBlt(dc, ex - 35, ey - 25, 70, 50, source, 0, 0, SRCCOPY);
             // The copy moves 10 right and 10 down, so source and target share 80 by 50 pixels.
             // Copied from the top left, it would read pixels it had already overwritten.
             BitBlt(dc, ex - 20, ey - 15, 90, 60, dc, ex - 30, ey - 25, SRCCOPY);
             // This one moves 20 left and 15 up, so the order that suits the copy before it would
             // spoil this one.
             BitBlt(dc, ex - 50, ey - 40, 90, 60, dc, ex - 30, ey - 25, SRCCOPY);
             BitBlt(dc, ex - 45, ey - 20, 90, 60, dc, ex - 30, ey - 25, SRCINVERT);
             BitBlt(dc, kWidth - 30, 5, 60, 60, dc, ex - 30, ey - 25, SRCCOPY);  // off the edge
         }},
        {"text, opaque and transparent",
         [&](HDC dc, HDC) {
             SetTextColor(dc, RGB(255, 255, 0));
             SetBkColor(dc, RGB(0, 0, 128));
             // The length counts bytes: six for "Tiles" with its space, and the two after it.
             TextOut(dc, static_cast<int16_t>(ex - 30), static_cast<int16_t>(ey - 8), "Tiles \x83\x5E", 8);
             SetBkMode(dc, TRANSPARENT);
             TextOut(dc, static_cast<int16_t>(ex - 70), static_cast<int16_t>(ey + 2), "across an edge", 14);
             SetBkMode(dc, OPAQUE);
         }},
        {"lines one and several pixels wide",
         [&](HDC dc, HDC) {
             WithPen(dc, 1, RGB(0, 90, 0), [&] {
                 MoveTo(dc, 3, 5);
                 LineTo(dc, static_cast<int16_t>(kWidth - 4), static_cast<int16_t>(kHeight - 7));
                 LineTo(dc, static_cast<int16_t>(ex + 1), 0);
             });
             WithPen(dc, 5, RGB(90, 0, 90), [&] {
                 MoveTo(dc, static_cast<int16_t>(ex - 50), static_cast<int16_t>(ey + 40));
                 LineTo(dc, static_cast<int16_t>(ex + 45), static_cast<int16_t>(ey - 33));
                 LineTo(dc, static_cast<int16_t>(ex + 45), static_cast<int16_t>(ey + 50));
             });
         }},
        {"polygons filled and outlined",
         [&](HDC dc, HDC) {
             // The points are joined in an order that makes the edges cross, so the fill mode
             // decides whether the middle, where the four tiles meet, is painted.
             const POINT star[] = {{static_cast<int16_t>(ex), static_cast<int16_t>(ey - 60)},
                                   {static_cast<int16_t>(ex + 40), static_cast<int16_t>(ey + 50)},
                                   {static_cast<int16_t>(ex - 55), static_cast<int16_t>(ey - 15)},
                                   {static_cast<int16_t>(ex + 55), static_cast<int16_t>(ey - 15)},
                                   {static_cast<int16_t>(ex - 40), static_cast<int16_t>(ey + 50)}};
             const HGDIOBJ brush = SelectObject(dc, GetStockObject(GRAY_BRUSH));
             WithPen(dc, 3, RGB(200, 0, 0), [&] { Polygon(dc, star, 5); });
             SelectObject(dc, brush);
         }},
        {"a mapping that stretches",
         [&](HDC dc, HDC) {
             // The mode comes first, because extents set under MM_TEXT have no effect. Then x is
             // scaled by 90 / 7 and y by 70 / 7: the point (6, 3) lands 77 right and 30 down from
             // the origin, at (ex + 32, ey - 5).
             SetMapMode(dc, MM_ANISOTROPIC);
             SetWindowExt(dc, 7, 7);
             SetViewportExt(dc, 90, 70);
             SetViewportOrg(dc, static_cast<int16_t>(ex - 45), static_cast<int16_t>(ey - 35));
             const POINT arrow[] = {{0, 3}, {3, 0}, {6, 3}};
             WithPen(dc, 1, RGB(0, 0, 0), [&] { Polygon(dc, arrow, 3); });
             // Width 0 means one pixel under any mapping, whereas the pen of width 1 above is in
             // logical units and grows with the scale.
             WithPen(dc, 0, RGB(0, 0, 200), [&] {
                 MoveTo(dc, 0, 6);
                 LineTo(dc, 6, 5);
             });
             // MM_TEXT brings back the scale but not the origin, so that is reset too; otherwise
             // the next case would start displaced.
             SetMapMode(dc, MM_TEXT);
             SetViewportOrg(dc, 0, 0);
         }},
        {"an icon",
         [&](HDC dc, HDC) {
             DrawIcon(dc, static_cast<int16_t>(ex - 16), static_cast<int16_t>(ey - 10), LoadIcon(0, IDI_HAND));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (HDC dc : {screen_, bitmapDc_}) {
            // Painting everything white wipes out the case before. The grey block then fills the
            // first tile exactly, and the two bands cross the tiles' edges, one in each direction.
            Fill(dc, 0, 0, kWidth, kHeight, RGB(255, 255, 255));
            Fill(dc, 0, 0, kTileW, kTileH, RGB(128, 128, 128));
            Fill(dc, 10, ey - 30, kWidth - 10, ey - 26, RGB(0, 128, 255));
            Fill(dc, ex + 20, 10, ex + 24, kHeight - 10, RGB(255, 128, 0));
            c.draw(dc, sourceDc_);
        }
        EXPECT_EQ(Difference(), "");
    }
}

// One step of a figure as the savers take it: the picture at its new place, then the strip it left blacked out.
void Step(HDC dc, HDC figure, const RECT& at, const RECT& strip) {
    BitBlt(dc, at.left, at.top, static_cast<int16_t>(at.right - at.left), static_cast<int16_t>(at.bottom - at.top),
           figure, 0, 0, SRCCOPY);
    FillRect(dc, &strip, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

// How many tiles `r` reaches into.
size_t TilesUnder(const RECT& r) {
    // The right and bottom edges lie outside the rectangle, hence the - 1: one that ends at kTileW
    // has its last pixel in tile (kTileW - 1) / kTileW = 0 and does not count the next tile.
    const int left = std::max<int>(r.left, 0) / kTileW, right = (std::min<int>(r.right, kWidth) - 1) / kTileW;
    const int top = std::max<int>(r.top, 0) / kTileH, bottom = (std::min<int>(r.bottom, kHeight) - 1) / kTileH;
    if (right < left || bottom < top) return 0;
    return static_cast<size_t>(right - left + 1) * (bottom - top + 1);
}

TEST_F(ScreenTiles, AFigureMovingOverBlackHoldsOnlyTheTilesUnderIt) {
    const Canvas& canvas = gdi_test::Screen().Screen();
    const HDC figureDc = CreateCompatibleDC(screen_);
    const HBITMAP figure = CreateCompatibleBitmap(screen_, 40, 100);
    const HGDIOBJ before = SelectObject(figureDc, figure);
    Fill(figureDc, 0, 0, 40, 100, RGB(250, 240, 230));
    Fill(figureDc, 0, 0, 40, 4, RGB(0, 0, 0));  // a black margin, as the savers' pictures have
    constexpr int kStep = 3;

    // Down a column, right along a lane, up a column: each holds the tiles under the figure and its strip.
    Fill(screen_, 0, 0, kWidth, kHeight, RGB(0, 0, 0));
    // A tile of a single colour needs no pixels of its own, so after a fill of the whole screen
    // none is held.
    ASSERT_EQ(canvas.HeldTiles(), 0u);
    // Each runs until the strip it leaves has covered the last of it.
    for (int y = -100; y - kStep < kHeight; y += kStep) {
        const RECT at{100, static_cast<int16_t>(y), 140, static_cast<int16_t>(y + 100)};
        // The strip is as high as the step, so it covers just the rows the figure has left: for y
        // = 50 the figure moved from row 47, and rows 47 to 49 turn black.
        const RECT strip{100, static_cast<int16_t>(y - kStep), 140, static_cast<int16_t>(y)};
        Step(screen_, figureDc, at, strip);
        // The strip touches the figure, so one rectangle takes in both. This is an upper bound, as
        // a tile that shows only black may be let go.
        ASSERT_LE(canvas.HeldTiles(), TilesUnder({100, static_cast<int16_t>(y - kStep), 140, at.bottom})) << y;
    }
    for (int x = -40; x - kStep < kWidth; x += kStep) {
        const RECT at{static_cast<int16_t>(x), 120, static_cast<int16_t>(x + 40), 220};
        const RECT strip{static_cast<int16_t>(x - kStep), 120, static_cast<int16_t>(x), 220};
        Step(screen_, figureDc, at, strip);
        ASSERT_LE(canvas.HeldTiles(), TilesUnder({strip.left, 120, at.right, 220})) << x;
        // The pixel is read only while the whole figure is on the screen. Row 170 is 50 rows down
        // the figure, well below its black margin.
        if (x >= 0 && x + 40 <= kWidth) {
            ASSERT_EQ(gdi_test::ScreenPixel(x + 20, 170), 0xFAF0E6u) << x;
        }
    }
    for (int y = kHeight; y + 100 + kStep > 0; y -= kStep) {
        const RECT at{250, static_cast<int16_t>(y), 290, static_cast<int16_t>(y + 100)};
        // Going up, the figure leaves its lowest rows behind, so the strip is below it. In the
        // last round y is between -102 and -100: the figure is out of sight and the strip clears
        // the top rows.
        const RECT strip{250, static_cast<int16_t>(y + 100), 290, static_cast<int16_t>(y + 100 + kStep)};
        Step(screen_, figureDc, at, strip);
        ASSERT_LE(canvas.HeldTiles(), TilesUnder({250, at.top, 290, strip.bottom})) << y;
    }
    // The screen turned black again strip by strip, with no fill of the whole since the start, so
    // the canvas must have noticed by itself that its tiles were of one colour again.
    EXPECT_EQ(canvas.HeldTiles(), 0u) << "every figure has left the screen";

    SelectObject(figureDc, before);
    DeleteObject(figure);
    DeleteDC(figureDc);
}

// Fills and drawings at random on a canvas and on a plain buffer: the canvas shows the same after each of
// them, whatever its tiles let go.
TEST(Canvas, LettingTilesGoLosesNoPixel) {
    // The 37 columns and 53 rows beyond a tile's edge take in tiles that the canvas's own edge
    // cuts short.
    constexpr int kW = 2 * kTileW + 37, kH = kTileH + 53;
    Canvas canvas;
    canvas.Reset(kW, kH);
    std::vector<uint32_t> plain(static_cast<size_t>(kW) * kH, 0);
    // The fixed seed gives the same steps on each run, so a step number in a failure message can
    // be reached again.
    std::mt19937 random(1234);
    const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    // Black is listed twice and so is picked for about half the fills, which lets neighbouring
    // fills often agree in colour.
    const uint32_t colours[] = {0, 0, 0x00FFFFFF, 0x00123456};
    std::vector<uint32_t> read(plain.size());
    for (int i = 0; i < 600; ++i) {
        // Rectangles from a pixel to more than the canvas, often on the tiles' edges.
        const auto edge = [&](int limit, int tile) {
            // One time in three this gives a tile's edge or a pixel to either side of it,
            // otherwise a value from -10 to limit + 9, so rectangles also begin or end outside the
            // canvas.
            return below(3) == 0 ? below(limit / tile + 1) * tile + below(3) - 1 : below(limit + 20) - 10;
        };
        int left = edge(kW, kTileW), top = edge(kH, kTileH);
        int right = below(4) == 0 ? left + 1 + below(3) : edge(kW, kTileW);
        int bottom = below(4) == 0 ? top + 1 + below(3) : edge(kH, kTileH);
        // Equal edges stay as they are and make an empty rectangle, which must change nothing.
        if (right < left) std::swap(left, right);
        if (bottom < top) std::swap(top, bottom);
        const Rect r{left, top, right, bottom};
        const Rect inside = Intersect(r, canvas.Bounds());
        const uint32_t colour = colours[below(4)];
        if (below(3) != 0) {
            // The canvas gets the uncut rectangle and has to clip it by itself; the plain buffer
            // is written only inside the bounds.
            canvas.Fill(r, colour);
            for (int y = inside.top; y < inside.bottom; ++y)
                for (int x = inside.left; x < inside.right; ++x) plain[static_cast<size_t>(y) * kW + x] = colour;
        } else {
            // A drawing: a different value at every pixel.
            const uint32_t seed = random();
            const auto value = [&](int x, int y) { return (seed + static_cast<uint32_t>(x * 7 + y * 131)) & 0xFFFFFF; };
            // The surface may be just a part of the canvas, with its first pixel at (s.left,
            // s.top). The drawing therefore cuts its rectangle to the surface, counts offsets from
            // that corner, and returns the area it wrote.
            canvas.Change(r, [&](const Surface& s) {
                const Rect part = Intersect(r, Rect{s.left, s.top, s.left + s.width, s.top + s.height});
                for (int y = part.top; y < part.bottom; ++y)
                    for (int x = part.left; x < part.right; ++x)
                        s.pixels[static_cast<ptrdiff_t>(y - s.top) * s.pitch + (x - s.left)] = value(x, y);
                return part;
            });
            for (int y = inside.top; y < inside.bottom; ++y)
                for (int x = inside.left; x < inside.right; ++x) plain[static_cast<size_t>(y) * kW + x] = value(x, y);
        }
        canvas.Read(canvas.Bounds(), read.data(), kW);
        if (read != plain) {
            // The index of the first difference is turned back into a place: kW + 5 is column 5 of
            // row 1.
            const size_t at =
                static_cast<size_t>(std::mismatch(read.begin(), read.end(), plain.begin()).first - read.begin());
            FAIL() << "after step " << i << " at " << at % kW << "," << at / kW;
        }
        // Pixel is a second way to read the canvas, so it is checked too, at one random place in
        // each step.
        const int x = below(kW), y = below(kH);
        ASSERT_EQ(canvas.Pixel(x, y), plain[static_cast<size_t>(y) * kW + x]) << x << "," << y;
    }
    uint32_t colour = 0;
    EXPECT_FALSE(canvas.OneColour(canvas.Bounds(), colour)) << "tiles of several colours, or of pixels";
    // And a fill of the whole lets every tile go.
    canvas.Fill(canvas.Bounds(), 0x00ABCDEF);
    EXPECT_EQ(canvas.HeldTiles(), 0u);
    EXPECT_TRUE(canvas.OneColour(Rect{3, 4, kW, kH}, colour));
    EXPECT_EQ(colour, 0x00ABCDEFu);
}

// A screen that grows keeps every pixel it had, and what it gains is black, also in the tiles at its old
// edges, whether they were of one colour or held pixels.
TEST(Canvas, GrowingKeepsEveryPixelAndGainsBlack) {
    constexpr int kW = 2 * kTileW + 37, kH = kTileH + 53, kGrownW = 3 * kTileW + 5, kGrownH = 2 * kTileH + 9;
    Canvas canvas;
    canvas.Reset(kW, kH);
    canvas.Fill(canvas.Bounds(), 0x00123456);
    // This tile is white down to the canvas's lower edge. Once the canvas grows, the rest of the
    // tile must be black, so it can no longer pass as a tile of one colour.
    canvas.Fill(Rect{0, kTileH, kTileW, kH}, 0x00FFFFFF);
    // A picture across the corner tile, which then holds pixels.
    const auto value = [](int x, int y) { return static_cast<uint32_t>(x * 7 + y * 131) & 0xFFFFFF; };
    // The picture starts at 2 * kTileW - 13, so 13 of its 50 columns lie left of a tile's edge and
    // 37 right of it.
    const Rect picture{kW - 50, kH - 40, kW, kH};
    canvas.Change(picture, [&](const Surface& s) {
        const Rect part = Intersect(picture, Rect{s.left, s.top, s.left + s.width, s.top + s.height});
        for (int y = part.top; y < part.bottom; ++y)
            for (int x = part.left; x < part.right; ++x)
                s.pixels[static_cast<ptrdiff_t>(y - s.top) * s.pitch + (x - s.left)] = value(x, y);
        return part;
    });
    std::vector<uint32_t> before(static_cast<size_t>(kW) * kH);
    canvas.Read(canvas.Bounds(), before.data(), kW);

    canvas.Grow(kGrownW, kGrownH);
    canvas.Grow(10, 10);  // never smaller
    ASSERT_EQ(canvas.Width(), kGrownW);
    ASSERT_EQ(canvas.Height(), kGrownH);
    std::vector<uint32_t> after(static_cast<size_t>(kGrownW) * kGrownH);
    canvas.Read(canvas.Bounds(), after.data(), kGrownW);
    for (int y = 0; y < kGrownH; ++y) {
        for (int x = 0; x < kGrownW; ++x) {
            // The two buffers have different row lengths: pixel (0, 1) is at kW in the old one and
            // at kGrownW in the new one.
            const uint32_t want = x < kW && y < kH ? before[static_cast<size_t>(y) * kW + x] : 0;
            ASSERT_EQ(after[static_cast<size_t>(y) * kGrownW + x], want) << x << "," << y;
            ASSERT_EQ(canvas.Pixel(x, y), want) << x << "," << y;
        }
    }
}

}  // namespace
