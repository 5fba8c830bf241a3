// The drawing calls through device contexts: blits in every direction, fills, inversion, text and its
// colours, lines and polygons with pens and brushes, the anisotropic mapping of the spin arrow's picture, and
// the system icons.
#include <algorithm>
#include <string>

#include "gdi_screen.h"

namespace {

using gdi_test::Damage;
using gdi_test::Present;
using gdi_test::SameRect;
using gdi_test::ScreenPixel;

class DrawingTest : public gdi_test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        window_ = Window(40, 30, 200, 150);
        dc_ = GetDC(window_);
        memory_ = CreateCompatibleDC(dc_);
        ASSERT_TRUE(dc_ && memory_);
    }
    void TearDown() override {
        DeleteDC(memory_);
        ReleaseDC(window_, dc_);
        for (HGDIOBJ o : objects_) DeleteObject(o);
        ScreenTest::TearDown();
    }
    // A w x h bitmap whose pixel (x, y) is colour(x, y), selected into the memory context.
    template <typename Colour>
    HBITMAP Picture(int16_t w, int16_t h, Colour colour) {
        const HBITMAP bitmap = CreateCompatibleBitmap(memory_, w, h);
        objects_.push_back(bitmap);
        previous_ = SelectObject(memory_, bitmap);
        for (int16_t y = 0; y < h; ++y) {
            for (int16_t x = 0; x < w; ++x) {
                const HBRUSH brush = CreateSolidBrush(colour(x, y));
                const RECT r{x, y, static_cast<int16_t>(x + 1), static_cast<int16_t>(y + 1)};
                FillRect(memory_, &r, brush);
                DeleteObject(brush);
            }
        }
        return bitmap;
    }
    HGDIOBJ Keep(HGDIOBJ object) {
        objects_.push_back(object);
        return object;
    }
    // The client pixel (x, y) as a colour reference.
    COLORREF At(int x, int y) const { return GetPixel(dc_, static_cast<int16_t>(x), static_cast<int16_t>(y)); }

    HWND window_ = 0;
    HDC dc_ = 0;
    HDC memory_ = 0;
    HGDIOBJ previous_ = 0;
    std::vector<HGDIOBJ> objects_;
};

COLORREF Stripes(int x, int y) { return RGB(10 * x, 20 * y, 100); }

TEST_F(DrawingTest, CopiesBetweenMemoryAndScreenInEveryDirection) {
    Picture(6, 4, Stripes);
    Present();
    // memory to screen, asking for more than the bitmap holds: only the bitmap's part is drawn
    EXPECT_TRUE(BitBlt(dc_, 10, 20, 10, 10, memory_, 0, 0, SRCCOPY));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) ASSERT_EQ(At(10 + x, 20 + y), Stripes(x, y)) << x << "," << y;
    EXPECT_EQ(At(16, 20), RGB(255, 255, 255));
    EXPECT_EQ(At(10, 24), RGB(255, 255, 255));
    ASSERT_EQ(Damage().size(), 1u);
    EXPECT_TRUE(SameRect(Damage()[0], {50, 50, 56, 54}));

    // screen to screen, then screen to a second bitmap, then memory to memory: the damage is the screen's only
    Present();
    EXPECT_TRUE(BitBlt(dc_, 30, 20, 6, 4, dc_, 10, 20, SRCCOPY));
    EXPECT_EQ(At(35, 23), Stripes(5, 3));
    const HDC other = CreateCompatibleDC(dc_);
    const HBITMAP copy = static_cast<HBITMAP>(Keep(CreateCompatibleBitmap(dc_, 6, 4)));
    const HGDIOBJ otherPrevious = SelectObject(other, copy);
    EXPECT_TRUE(BitBlt(other, 0, 0, 3, 4, dc_, 30, 20, SRCCOPY));
    EXPECT_TRUE(BitBlt(other, 3, 0, 3, 4, memory_, 3, 0, SRCCOPY));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) ASSERT_EQ(GetPixel(other, x, y), Stripes(x, y)) << x << "," << y;
    EXPECT_EQ(Damage().size(), 1u);
    SelectObject(other, otherPrevious);
    DeleteDC(other);
}

TEST_F(DrawingTest, RasterOperationsThroughTheCalls) {
    Picture(4, 4, [](int, int) { return RGB(0x0F, 0xF0, 0x3C); });
    const RECT all{0, 0, 8, 8};
    FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
    EXPECT_TRUE(BitBlt(dc_, 0, 0, 4, 4, memory_, 0, 0, SRCINVERT));
    EXPECT_EQ(At(0, 0), RGB(0xC0 ^ 0x0F, 0xC0 ^ 0xF0, 0xC0 ^ 0x3C));
    EXPECT_TRUE(BitBlt(dc_, 0, 0, 4, 4, memory_, 0, 0, SRCINVERT));
    EXPECT_EQ(At(0, 0), RGB(0xC0, 0xC0, 0xC0));
    EXPECT_TRUE(BitBlt(dc_, 0, 0, 4, 4, memory_, 0, 0, SRCAND));
    EXPECT_EQ(At(1, 1), RGB(0xC0 & 0x0F, 0xC0 & 0xF0, 0xC0 & 0x3C));
    EXPECT_TRUE(BitBlt(dc_, 4, 4, 4, 4, memory_, 0, 0, SRCPAINT));
    EXPECT_EQ(At(5, 5), RGB(0xC0 | 0x0F, 0xC0 | 0xF0, 0xC0 | 0x3C));
    EXPECT_TRUE(BitBlt(dc_, 0, 4, 2, 2, 0, 0, 0, BLACKNESS));
    EXPECT_EQ(At(1, 5), RGB(0, 0, 0));
    EXPECT_TRUE(BitBlt(dc_, 0, 4, 1, 1, 0, 0, 0, DSTINVERT));
    EXPECT_EQ(At(0, 4), RGB(255, 255, 255));
    EXPECT_TRUE(BitBlt(dc_, 2, 4, 1, 1, 0, 0, 0, WHITENESS));
    EXPECT_EQ(At(2, 4), RGB(255, 255, 255));
    SelectObject(dc_, GetStockObject(DKGRAY_BRUSH));
    EXPECT_TRUE(BitBlt(dc_, 3, 4, 1, 1, 0, 0, 0, PATCOPY));
    EXPECT_EQ(At(3, 4), RGB(0x40, 0x40, 0x40));
    EXPECT_FALSE(BitBlt(dc_, 0, 0, 4, 4, memory_, 0, 0, 0x00123456));  // no such operation
    EXPECT_FALSE(BitBlt(dc_, 0, 0, 4, 4, 0, 0, 0, SRCCOPY));           // a copy needs a source
}

TEST_F(DrawingTest, FillRectLeavesRightAndBottomAndTakesSystemColours) {
    const RECT r{5, 6, 8, 9};
    EXPECT_TRUE(FillRect(dc_, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))));
    EXPECT_EQ(At(5, 6), RGB(0, 0, 0));
    EXPECT_EQ(At(7, 8), RGB(0, 0, 0));
    EXPECT_EQ(At(8, 8), RGB(255, 255, 255));
    EXPECT_EQ(At(7, 9), RGB(255, 255, 255));
    EXPECT_EQ(At(4, 6), RGB(255, 255, 255));

    Present();
    const RECT backwards{8, 9, 5, 6};
    EXPECT_TRUE(FillRect(dc_, &backwards, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH))));
    EXPECT_TRUE(FillRect(dc_, &r, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH))));
    EXPECT_TRUE(Damage().empty());
    EXPECT_EQ(At(6, 7), RGB(0, 0, 0));

    // A class background brush may be a system colour number plus one.
    EXPECT_TRUE(FillRect(dc_, &r, static_cast<HBRUSH>(COLOR_BTNFACE + 1)));
    EXPECT_EQ(At(6, 7), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(FillRect(dc_, &r, static_cast<HBRUSH>(GetStockObject(BLACK_PEN))), 0);  // not a brush
    EXPECT_EQ(FillRect(dc_, nullptr, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))), 0);
}

TEST_F(DrawingTest, InvertRectTwiceRestoresThePicture) {
    Picture(6, 4, Stripes);
    BitBlt(dc_, 0, 0, 6, 4, memory_, 0, 0, SRCCOPY);
    const RECT r{1, 1, 5, 3};
    InvertRect(dc_, &r);
    EXPECT_EQ(At(1, 1), RGB(255 - 10, 255 - 20, 255 - 100));
    EXPECT_EQ(At(0, 0), Stripes(0, 0));
    InvertRect(dc_, &r);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) ASSERT_EQ(At(x, y), Stripes(x, y));
}

TEST_F(DrawingTest, TextPaintsItsCellsOnlyWhenOpaque) {
    EXPECT_EQ(SetBkColor(dc_, RGB(0, 0, 0)), RGB(255, 255, 255));
    EXPECT_EQ(SetTextColor(dc_, RGB(255, 255, 255)), RGB(0, 0, 0));
    EXPECT_EQ(SetBkColor(dc_, RGB(0, 0, 0)), RGB(0, 0, 0));
    const RECT back{0, 0, 60, 40};
    FillRect(dc_, &back, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    Present();

    EXPECT_TRUE(TextOut(dc_, 2, 3, "Hi", 2));
    ASSERT_EQ(Damage().size(), 1u);
    EXPECT_TRUE(SameRect(Damage()[0], {42, 33, 58, 49}));
    int white = 0, black = 0;
    for (int y = 3; y < 19; ++y) {
        for (int x = 2; x < 18; ++x) {
            white += At(x, y) == RGB(255, 255, 255);
            black += At(x, y) == RGB(0, 0, 0);
        }
    }
    EXPECT_EQ(white + black, 16 * 16);
    EXPECT_GT(white, 10);
    EXPECT_EQ(At(18, 3), RGB(128, 128, 128));
    EXPECT_EQ(At(2, 19), RGB(128, 128, 128));

    EXPECT_EQ(SetBkMode(dc_, TRANSPARENT), OPAQUE);
    EXPECT_EQ(SetBkMode(dc_, 7), 0);
    EXPECT_TRUE(TextOut(dc_, 2, 20, "Hi", 2));
    // The same ink as the opaque text; where that painted its cell, the grey shows through.
    for (int y = 20; y < 36; ++y)
        for (int x = 2; x < 18; ++x)
            ASSERT_EQ(At(x, y), At(x, y - 17) == RGB(0, 0, 0) ? RGB(128, 128, 128) : RGB(255, 255, 255))
                << x << "," << y;
    EXPECT_EQ(SetBkMode(dc_, OPAQUE), TRANSPARENT);
}

TEST_F(DrawingTest, TextThatStartsFarOutsideShowsAsItsVisiblePartAlone) {
    // 8,000 pixels of full- and half-width characters before the part that shows, which starts with a
    // half-width character two pixels inside the window and a full-width one, and runs on past its right
    // edge. The same part drawn whole inside the window, 16 pixels further right, is what it shows.
    std::string prefix;
    for (int i = 0; i < 300; ++i) prefix += "\x82\xA0";
    prefix += std::string(400, 'a');
    std::string shown =
        "T\x83\x5E"
        "iles";
    for (int i = 0; i < 30; ++i)
        shown +=
            "\x82\xA2"
            "b";
    const std::string all = prefix + shown;
    SetBkColor(dc_, RGB(0, 0, 128));
    EXPECT_TRUE(TextOut(dc_, -8006, 10, all.data(), static_cast<int16_t>(all.size())));
    EXPECT_TRUE(TextOut(dc_, 10, 40, shown.data(), static_cast<int16_t>(shown.size())));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 180; ++x) ASSERT_EQ(At(x, 10 + y), At(x + 16, 40 + y)) << x << "," << y;
}

TEST_F(DrawingTest, TextExtentCountsHalfAndFullWidthCells) {
    EXPECT_EQ(GetTextExtent(dc_, "Hi", 2), static_cast<DWORD>(MAKELONG(16, 16)));
    EXPECT_EQ(GetTextExtent(dc_,
                            "\x82\xA0"
                            "A",
                            3),
              static_cast<DWORD>(MAKELONG(24, 16)));
    EXPECT_EQ(GetTextExtent(dc_, "", 0), static_cast<DWORD>(MAKELONG(0, 16)));
    EXPECT_TRUE(TextOut(dc_, 0, 0, "", 0));
}

TEST_F(DrawingTest, LinesMoveTheCurrentPosition) {
    EXPECT_EQ(MoveTo(dc_, 3, 4), static_cast<DWORD>(MAKELONG(0, 0)));
    EXPECT_TRUE(LineTo(dc_, 8, 4));
    EXPECT_EQ(MoveTo(dc_, 0, 0), static_cast<DWORD>(MAKELONG(8, 4)));
    EXPECT_EQ(At(3, 4), RGB(0, 0, 0));
    EXPECT_EQ(At(7, 4), RGB(0, 0, 0));
    EXPECT_EQ(At(8, 4), RGB(255, 255, 255));

    const HPEN wide = static_cast<HPEN>(Keep(CreatePen(PS_SOLID, 3, RGB(255, 0, 0))));
    EXPECT_EQ(SelectObject(dc_, wide), GetStockObject(BLACK_PEN));
    MoveTo(dc_, 20, 20);
    LineTo(dc_, 20, 30);
    EXPECT_EQ(At(19, 25), RGB(255, 0, 0));
    EXPECT_EQ(At(21, 25), RGB(255, 0, 0));
    EXPECT_EQ(At(22, 25), RGB(255, 255, 255));
    SelectObject(dc_, GetStockObject(NULL_PEN));
    Present();
    EXPECT_TRUE(LineTo(dc_, 40, 30));
    EXPECT_TRUE(Damage().empty());
    SelectObject(dc_, GetStockObject(BLACK_PEN));
}

TEST_F(DrawingTest, PolygonIsFilledWithTheBrushAndOutlinedWithThePen) {
    const POINT square[] = {{2, 2}, {8, 2}, {8, 8}, {2, 8}};
    SelectObject(dc_, Keep(CreateSolidBrush(RGB(255, 0, 0))));
    SelectObject(dc_, Keep(CreatePen(PS_SOLID, 1, RGB(0, 0, 255))));
    EXPECT_TRUE(Polygon(dc_, square, 4));
    EXPECT_EQ(At(5, 5), RGB(255, 0, 0));
    EXPECT_EQ(At(2, 5), RGB(0, 0, 255));
    EXPECT_EQ(At(8, 5), RGB(0, 0, 255));
    EXPECT_EQ(At(5, 8), RGB(0, 0, 255));
    EXPECT_EQ(At(9, 5), RGB(255, 255, 255));

    // Without a pen the fill stops short of the right and bottom edges.
    SelectObject(dc_, GetStockObject(NULL_PEN));
    const POINT moved[] = {{22, 2}, {28, 2}, {28, 8}, {22, 8}};
    EXPECT_TRUE(Polygon(dc_, moved, 4));
    EXPECT_EQ(At(22, 2), RGB(255, 0, 0));
    EXPECT_EQ(At(27, 7), RGB(255, 0, 0));
    EXPECT_EQ(At(28, 5), RGB(255, 255, 255));
    EXPECT_EQ(At(25, 8), RGB(255, 255, 255));
    EXPECT_FALSE(Polygon(dc_, moved, 1));
    SelectObject(dc_, GetStockObject(BLACK_PEN));
    SelectObject(dc_, GetStockObject(WHITE_BRUSH));
}

// The spin arrow's picture: a logical 15 x 15 square stretched over a 17 x 31 client area. Each logical
// pixel covers a block of device pixels, and the points of lines and polygons stand at their blocks' centres.
TEST_F(DrawingTest, AnisotropicMappingStretchesTheArrowPicture) {
    const HWND arrow = Window(0, 200, 17, 31);
    const HDC dc = GetDC(arrow);
    const HBRUSH text = CreateSolidBrush(RGB(0, 0, 0));
    const HGDIOBJ oldBrush = SelectObject(dc, text);
    EXPECT_EQ(SetMapMode(dc, MM_ANISOTROPIC), MM_TEXT);
    EXPECT_EQ(SetViewportOrg(dc, 0, 0), static_cast<DWORD>(MAKELONG(0, 0)));
    EXPECT_EQ(SetViewportExt(dc, 17, 31), static_cast<DWORD>(MAKELONG(1, 1)));
    SetWindowOrg(dc, 0, 0);
    SetWindowExt(dc, 15, 15);
    EXPECT_EQ(SetWindowExt(dc, 0, 15), 0u);  // a zero extent is refused and changes nothing
    MoveTo(dc, 0, 7);
    LineTo(dc, 15, 7);
    const HPEN outline = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    const HGDIOBJ oldPen = SelectObject(dc, outline);
    const POINT up[] = {{7, 1}, {3, 5}, {11, 5}};
    const POINT down[] = {{7, 13}, {3, 9}, {11, 9}};
    Polygon(dc, up, 3);
    Polygon(dc, down, 3);
    SelectObject(dc, oldPen);
    DeleteObject(outline);

    std::string picture;
    for (int y = 0; y < 31; ++y) {
        for (int x = 0; x < 17; ++x) picture += ScreenPixel(x, 200 + y) == 0 ? '#' : '.';
        picture += '\n';
    }
    const auto row = [&](int y) { return picture.substr(static_cast<size_t>(y) * 18, 17); };
    // Logical row 7 covers rows 14 to 16 (7 x 31 / 15 = 14.47 to 8 x 31 / 15 = 16.53); the stock pen's line
    // runs through the middle one, from the left edge of the picture to its right edge.
    EXPECT_EQ(row(15), std::string(17, '#'));
    EXPECT_EQ(row(14), std::string(17, '.'));
    EXPECT_EQ(row(16), std::string(17, '.'));
    // Logical column 7 is the middle of the picture, so the arrows stand on the middle column, 8, and each
    // row of them is the same on both sides; the stretched pen (17 / 15 pixels) outlines them. The apex of
    // the upper arrow is at the middle of its block (row 3), its base on row 11 from column 3 to 13.
    EXPECT_EQ(row(2), std::string(17, '.'));
    EXPECT_EQ(row(3), "........#........");
    EXPECT_EQ(row(11), "...###########...");
    EXPECT_EQ(row(12), std::string(17, '.'));
    int widthBefore = 0;
    for (int y = 0; y < 31; ++y) {
        const std::string r = row(y);
        EXPECT_EQ(r, std::string(r.rbegin(), r.rend())) << "row " << y << " is the same on both sides";
        // The lower arrow is the upper one upside down.
        EXPECT_EQ(r, row(30 - y)) << "rows " << y << " and " << 30 - y;
        if (y >= 3 && y <= 11) {
            const int width = static_cast<int>(std::count(r.begin(), r.end(), '#'));
            EXPECT_GE(width, widthBefore) << "row " << y << " widens towards the base";
            widthBefore = width;
        }
    }

    // Measurements come back in logical units; MM_TEXT puts the scale back to one.
    EXPECT_EQ(LOWORD(GetTextExtent(dc, "AB", 2)), 14);  // 16 pixels x 15 / 17, rounded
    EXPECT_EQ(SetMapMode(dc, MM_TEXT), MM_ANISOTROPIC);
    EXPECT_EQ(SetWindowExt(dc, 30, 30), static_cast<DWORD>(MAKELONG(1, 1)));  // ignored in MM_TEXT
    EXPECT_EQ(LOWORD(GetTextExtent(dc, "AB", 2)), 16);
    EXPECT_EQ(SetMapMode(dc, 3), 0);
    SelectObject(dc, oldBrush);
    DeleteObject(text);
    ReleaseDC(arrow, dc);
}

// A pen's width is logical and stretched by the mapping, but width 0, which the stock pens have, is one pixel
// at any scale: the spin arrow's dividing line stays a hairline in a large control. At four pixels a unit,
// the line from logical column 1 to 20 runs over the blocks of columns 1 to 19 (pixels 4 to 79) through the
// middle row of logical row 10's block (rows 40 to 43); a wider pen is a round-ended stroke between the
// blocks' centres (5.5 and 81.5).
TEST_F(DrawingTest, PenWidthsFollowTheMappingButWidthZeroIsAlwaysOnePixel) {
    struct Case {
        const char* pen;
        HPEN handle;
        int firstRow, rows;
        int firstColumn, endColumn;
    };
    const Case cases[] = {
        {"stock black pen", static_cast<HPEN>(GetStockObject(BLACK_PEN)), 42, 1, 4, 80},
        {"width 0", static_cast<HPEN>(Keep(CreatePen(PS_SOLID, 0, RGB(0, 0, 0)))), 42, 1, 4, 80},
        {"width 1", static_cast<HPEN>(Keep(CreatePen(PS_SOLID, 1, RGB(0, 0, 0)))), 40, 4, 4, 84},
        {"width 2", static_cast<HPEN>(Keep(CreatePen(PS_SOLID, 2, RGB(0, 0, 0)))), 38, 8, 2, 86},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pen);
        const RECT all{0, 0, 200, 150};
        FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        SetMapMode(dc_, MM_ANISOTROPIC);
        SetWindowExt(dc_, 1, 1);
        SetViewportExt(dc_, 4, 4);
        const HGDIOBJ old = SelectObject(dc_, c.handle);
        MoveTo(dc_, 1, 10);
        LineTo(dc_, 20, 10);
        SelectObject(dc_, old);
        SetMapMode(dc_, MM_TEXT);
        for (int y = 30; y < 60; ++y)
            EXPECT_EQ(At(40, y) == RGB(0, 0, 0), y >= c.firstRow && y < c.firstRow + c.rows) << "row " << y;
        const int middle = c.firstRow + c.rows / 2;
        for (int x = 0; x < 100; ++x)
            EXPECT_EQ(At(x, middle) == RGB(0, 0, 0), x >= c.firstColumn && x < c.endColumn) << "column " << x;
    }
}

TEST_F(DrawingTest, OriginsMoveTheDrawingInTextMode) {
    SetViewportOrg(dc_, 10, 0);
    SetWindowOrg(dc_, 0, 5);
    const RECT r{0, 5, 1, 6};
    FillRect(dc_, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    SetViewportOrg(dc_, 0, 0);
    SetWindowOrg(dc_, 0, 0);
    EXPECT_EQ(At(10, 0), RGB(0, 0, 0));
    EXPECT_EQ(At(0, 5), RGB(255, 255, 255));
}

TEST_F(DrawingTest, GetPixelReadsOnlyTheVisibleClientArea) {
    gdi_test::SetScreenPixel(40, 30, 0x123456);
    EXPECT_EQ(At(0, 0), RGB(0x12, 0x34, 0x56));
    EXPECT_EQ(At(-1, 0), 0xFFFFFFFFu);
    EXPECT_EQ(At(200, 0), 0xFFFFFFFFu);
}

TEST_F(DrawingTest, SystemIconsAreDrawnThroughTheirMasks) {
    const HICON hand = LoadIcon(0, IDI_HAND);
    ASSERT_TRUE(hand);
    EXPECT_EQ(LoadIcon(0, IDI_HAND), hand);
    for (LPCSTR id : {IDI_APPLICATION, IDI_QUESTION, IDI_EXCLAMATION, IDI_ASTERISK}) {
        EXPECT_TRUE(LoadIcon(0, id));
        EXPECT_NE(LoadIcon(0, id), hand);
    }
    EXPECT_EQ(LoadIcon(0, MAKEINTRESOURCE(32517)), 0);
    EXPECT_EQ(LoadIcon(0, "IDI_HAND"), 0);

    const RECT r{0, 0, 80, 40};
    FillRect(dc_, &r, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    Present();
    EXPECT_TRUE(DrawIcon(dc_, 4, 4, hand));
    ASSERT_EQ(Damage().size(), 1u);
    EXPECT_TRUE(SameRect(Damage()[0], {44, 34, 76, 66}));
    EXPECT_EQ(At(4, 4), RGB(128, 128, 128));            // the corner is transparent
    EXPECT_EQ(At(4 + 5, 4 + 15), RGB(255, 0, 0));       // the red sign
    EXPECT_EQ(At(4 + 15, 4 + 15), RGB(255, 255, 255));  // the white cross in its middle
    EXPECT_TRUE(DrawIcon(dc_, 40, 4, LoadIcon(0, IDI_EXCLAMATION)));
    EXPECT_EQ(At(40 + 10, 4 + 25), RGB(255, 255, 0));
    EXPECT_EQ(At(40 + 15, 4 + 15), RGB(0, 0, 0));  // the exclamation mark
    EXPECT_FALSE(DrawIcon(dc_, 0, 0, 0));
    EXPECT_FALSE(DrawIcon(dc_, 0, 0, static_cast<HICON>(GetStockObject(BLACK_BRUSH))));
}

}  // namespace
