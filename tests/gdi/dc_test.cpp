// Device contexts on real windows: where they draw, how they follow the window tree, the damage they report,
// and how every call fails on a handle that is stale or of another kind.
#include <functional>
#include <string>

#include "gdi_screen.h"
#include "w16/gdi/dc.h"

namespace {

using gdi_test::Damage;
using gdi_test::Present;
using gdi_test::SameRect;
using gdi_test::ScreenPixel;
using w16::display::Rect;

// The tests fill rectangles with black through a device context on a white screen, then look at
// single pixels, at a small map of them from Black, and at the rectangles in Damage. Fill takes
// the context's own coordinates, while ScreenPixel, Black and Damage use the screen's, so expected
// places are the window's corner plus the filled rectangle. A test that draws twice calls
// PaintWhiteAgain in between, and Present comes before a step that must report no damage, so that
// what earlier steps left is not counted.
class DcTest : public gdi_test::ScreenTest {
protected:
    static void PaintWhiteAgain() {
        gdi_test::PaintScreen(0xFFFFFF);
        Present();
    }
    static void Fill(HDC dc, int16_t left, int16_t top, int16_t right, int16_t bottom) {
        const RECT r{left, top, right, bottom};
        // FillRect must succeed even when clipping leaves nothing to paint. A test of a failing
        // context therefore calls FillRect itself and not this helper.
        EXPECT_TRUE(FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))));
    }
    // Which screen pixels are black, as rows of '#' and '.', over the given screen area.
    static std::string Black(int left, int top, int right, int bottom) {
        std::string rows;
        for (int y = top; y < bottom; ++y) {
            // Each row ends in a line break, so a map of 12 columns has 13 characters a row.
            for (int x = left; x < right; ++x) rows += ScreenPixel(x, y) == 0 ? '#' : '.';
            rows += '\n';
        }
        return rows;
    }
};

TEST_F(DcTest, WindowContextDrawsAtTheClientOriginAndReportsOneRectangle) {
    const HWND window = Window(30, 20, 50, 40);
    const HDC dc = GetDC(window);
    ASSERT_TRUE(dc);
    // Starts outside the client area on purpose: -5..10 is cut to 0..10, which is 30..40 by 20..30
    // on the screen. The damage below is that cut rectangle, not the one asked for.
    Fill(dc, -5, -5, 10, 10);
    EXPECT_EQ(ScreenPixel(30, 20), 0u);
    EXPECT_EQ(ScreenPixel(39, 29), 0u);
    EXPECT_EQ(ScreenPixel(40, 29), 0xFFFFFFu);
    EXPECT_EQ(ScreenPixel(29, 20), 0xFFFFFFu);  // left of the client area: clipped
    EXPECT_EQ(ScreenPixel(30, 19), 0xFFFFFFu);
    // Asserted, not just expected, because the next line reads the first element.
    ASSERT_EQ(Damage().size(), 1u);
    EXPECT_TRUE(SameRect(Damage()[0], {30, 20, 40, 30}));
    EXPECT_EQ(ReleaseDC(window, dc), 1);
}

TEST_F(DcTest, DrawingThatTouchesNothingReportsNothing) {
    const HWND window = Window(30, 20, 50, 40);
    const HDC dc = GetDC(window);
    // The client area is 50 wide, so column 50 is the first one outside it.
    Fill(dc, 50, 0, 60, 10);   // right of the client area
    Fill(dc, 10, 10, 10, 20);  // empty
    EXPECT_TRUE(Damage().empty());
    ReleaseDC(window, dc);
}

TEST_F(DcTest, WindowInFrontIsLeftAlone) {
    const HWND back = Window(0, 0, 100, 80);
    Window(60, 40, 40, 40);  // created later, so in front
    const HDC dc = GetDC(back);
    Fill(dc, 0, 0, 100, 80);
    EXPECT_EQ(ScreenPixel(59, 79), 0u);
    EXPECT_EQ(ScreenPixel(99, 39), 0u);
    EXPECT_EQ(ScreenPixel(60, 40), 0xFFFFFFu);
    EXPECT_EQ(ScreenPixel(99, 79), 0xFFFFFFu);
    ASSERT_EQ(Damage().size(), 1u);
    // One rectangle encloses the whole L-shaped area painted, so it also takes in the covered
    // corner, where no pixel changed.
    EXPECT_TRUE(SameRect(Damage()[0], {0, 0, 100, 80}));
    ReleaseDC(back, dc);
}

TEST_F(DcTest, ContextFollowsTheWindowTreeWhileItIsHeld) {
    const HWND window = Window(10, 10, 20, 20);
    // Taken once and kept through the move, the covering and the destruction below; each Fill has
    // to find the window's present place by itself.
    const HDC dc = GetDC(window);
    MoveWindow(window, 100, 50, 20, 20, FALSE);
    PaintWhiteAgain();
    Fill(dc, 0, 0, 5, 5);
    EXPECT_EQ(ScreenPixel(100, 50), 0u);
    EXPECT_EQ(ScreenPixel(10, 10), 0xFFFFFFu);

    const HWND cover = Window(100, 50, 3, 3, WS_EX_TOPMOST);
    PaintWhiteAgain();
    Fill(dc, 0, 0, 5, 5);
    // The cover hides columns 100 to 102 of both rows, which leaves 103 and 104 of the five
    // filled.
    EXPECT_EQ(Black(100, 50, 105, 52), "...##\n...##\n");
    DestroyWindow(cover);

    DestroyWindow(window);
    // Clears the damage from taking the windows away, so that the empty Damage below speaks for
    // the two refused calls alone.
    Present();
    const RECT r{0, 0, 5, 5};
    EXPECT_EQ(FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))), 0);
    EXPECT_FALSE(TextOut(dc, 0, 0, "x", 1));
    EXPECT_TRUE(Damage().empty());
    EXPECT_EQ(ReleaseDC(window, dc), 1);  // still released, though its window is gone
}

TEST_F(DcTest, PaintContextDrawsOnlyWhereWindowAndClipMeet) {
    const HWND window = Window(20, 20, 40, 40);
    const std::vector<Rect> clip{{15, 15, 25, 25}, {50, 50, 70, 70}};  // screen coordinates
    const HDC dc = w16::gdi::GetDCEx(window, &clip);
    ASSERT_TRUE(dc);
    // The window covers 20..60 both ways. It meets the first clip rectangle in 20..25 and the
    // second in 50..60, and only those two squares turn black.
    Fill(dc, 0, 0, 40, 40);
    EXPECT_EQ(Black(18, 18, 26, 20), "........\n........\n");
    // The map starts at column 18: two columns left of the window, five black ones from 20 to 24,
    // then 25, where the clip ends. The last row, 25, is past it as well.
    EXPECT_EQ(Black(18, 20, 26, 26), "..#####.\n..#####.\n..#####.\n..#####.\n..#####.\n........\n");
    EXPECT_EQ(ScreenPixel(59, 59), 0u);
    EXPECT_EQ(ScreenPixel(60, 59), 0xFFFFFFu);
    // Inside the window but between the two clip rectangles.
    EXPECT_EQ(ScreenPixel(40, 40), 0xFFFFFFu);

    // The same clip is met again with the window's new visible part.
    PaintWhiteAgain();
    Window(20, 20, 3, 3, WS_EX_TOPMOST);
    Fill(dc, 0, 0, 40, 40);
    // Row 20 loses columns 20 to 22 to the new window and keeps 23 and 24; row 23 lies below that
    // window and is whole again.
    EXPECT_EQ(Black(20, 20, 26, 21), "...##.\n");
    EXPECT_EQ(Black(20, 23, 26, 24), "#####.\n");
    EXPECT_EQ(ReleaseDC(window, dc), 1);
}

TEST_F(DcTest, ScreenContextsDrawAnywhere) {
    Window(0, 0, 100, 100, WS_EX_TOPMOST);
    const HDC whole = GetDC(0);
    ASSERT_TRUE(whole);
    // Half of this lies over the topmost window, 50..100, and half beside it; a context for the
    // whole screen is clipped by neither.
    Fill(whole, 50, 50, 150, 60);
    EXPECT_EQ(ScreenPixel(50, 50), 0u);
    EXPECT_EQ(ScreenPixel(149, 59), 0u);
    EXPECT_EQ(ReleaseDC(0, whole), 1);

    PaintWhiteAgain();
    // The first two numbers are the origin, and the clip rectangles are in screen coordinates. The
    // fill of 10 by 10 at 0, 0 thus covers 200..210 by 100..110, but only its rows 100 and 109 are
    // let through.
    const HDC frame = w16::gdi::GetScreenDC(200, 100, {{200, 100, 210, 101}, {200, 109, 210, 110}});
    ASSERT_TRUE(frame);
    Fill(frame, 0, 0, 10, 10);
    // 13 * 3 characters are the first three rows, 99 to 101: above the frame, its top line, and
    // the gap inside it.
    EXPECT_EQ(Black(199, 99, 211, 111).substr(0, 13 * 3), "............\n.##########.\n............\n");
    EXPECT_EQ(ScreenPixel(205, 109), 0u);
    EXPECT_EQ(ReleaseDC(0, frame), 1);
}

TEST_F(DcTest, ReleaseAndDeleteEachTakeOnlyTheirOwnKind) {
    const HWND window = Window(0, 0, 10, 10);
    const HWND other = Window(20, 0, 10, 10);
    const HDC dc = GetDC(window);
    const HDC memory = CreateCompatibleDC(dc);
    ASSERT_TRUE(memory);
    // The refused calls must leave their handles alive: the same context is still released, and
    // the memory context still deleted, further down. Giving either up a second time fails.
    EXPECT_FALSE(DeleteDC(dc));
    EXPECT_EQ(ReleaseDC(window, memory), 0);
    EXPECT_EQ(ReleaseDC(other, dc), 0);
    EXPECT_EQ(ReleaseDC(window, dc), 1);
    EXPECT_EQ(ReleaseDC(window, dc), 0);
    EXPECT_TRUE(DeleteDC(memory));
    EXPECT_FALSE(DeleteDC(memory));
    EXPECT_EQ(GetDC(0x7FFF), 0);  // no such window
    EXPECT_TRUE(CreateCompatibleDC(0) != 0);
}

TEST_F(DcTest, EveryCallFailsOnAStaleOrForeignHandle) {
    const HWND window = Window(0, 0, 50, 50);
    const HDC released = GetDC(window);
    ReleaseDC(window, released);
    const HDC deleted = CreateCompatibleDC(0);
    DeleteDC(deleted);
    // Made after the two handles were given up: if either value were handed out again at once, the
    // calls below would succeed on it. It is also the good side of each BitBlt, so a failure comes
    // from the handle under test.
    const HDC live = CreateCompatibleDC(0);
    const HBITMAP bitmap = CreateCompatibleBitmap(live, 4, 4);
    Present();

    const RECT r{0, 0, 10, 10};
    const POINT triangle[] = {{0, 0}, {5, 0}, {0, 5}};
    struct Call {
        const char* name;
        // True when the call answers with its own failure value. That is not 0 for all: the colour
        // calls give 0x80000000 and GetPixel 0xFFFFFFFF, since 0 is black, a proper colour.
        std::function<bool(HDC)> fails;
    };
    const Call calls[] = {
        {"FillRect", [&](HDC dc) { return FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))) == 0; }},
        {"BitBlt to", [&](HDC dc) { return !BitBlt(dc, 0, 0, 4, 4, live, 0, 0, SRCCOPY); }},
        {"BitBlt from", [&](HDC dc) { return !BitBlt(live, 0, 0, 4, 4, dc, 0, 0, SRCCOPY); }},
        {"SelectObject", [&](HDC dc) { return SelectObject(dc, GetStockObject(GRAY_BRUSH)) == 0; }},
        // CreateCompatibleDC(0) is the one call that takes no context: it makes one like the screen.
        {"CreateCompatibleDC", [&](HDC dc) { return dc == 0 || CreateCompatibleDC(dc) == 0; }},
        {"CreateCompatibleBitmap", [&](HDC dc) { return CreateCompatibleBitmap(dc, 4, 4) == 0; }},
        {"TextOut", [&](HDC dc) { return !TextOut(dc, 0, 0, "A", 1); }},
        {"GetTextExtent", [&](HDC dc) { return GetTextExtent(dc, "A", 1) == 0; }},
        {"SetBkColor", [&](HDC dc) { return SetBkColor(dc, 0) == 0x80000000; }},
        {"SetTextColor", [&](HDC dc) { return SetTextColor(dc, 0) == 0x80000000; }},
        {"SetBkMode", [&](HDC dc) { return SetBkMode(dc, TRANSPARENT) == 0; }},
        {"GetPixel", [&](HDC dc) { return GetPixel(dc, 0, 0) == 0xFFFFFFFF; }},
        {"MoveTo", [&](HDC dc) { return MoveTo(dc, 1, 1) == 0; }},
        {"LineTo", [&](HDC dc) { return !LineTo(dc, 5, 5); }},
        {"Polygon", [&](HDC dc) { return !Polygon(dc, triangle, 3); }},
        {"SetMapMode", [&](HDC dc) { return SetMapMode(dc, MM_ANISOTROPIC) == 0; }},
        {"SetViewportOrg", [&](HDC dc) { return SetViewportOrg(dc, 1, 1) == 0; }},
        {"SetWindowExt", [&](HDC dc) { return SetWindowExt(dc, 2, 2) == 0; }},
        {"DrawIcon", [&](HDC dc) { return !DrawIcon(dc, 0, 0, LoadIcon(0, IDI_HAND)); }},
        {"ReleaseDC", [&](HDC dc) { return ReleaseDC(window, dc) == 0 && ReleaseDC(0, dc) == 0; }},
        {"DeleteDC", [&](HDC dc) { return !DeleteDC(dc); }},
    };
    // The window and the bitmap are live handles, only of another kind, so a check for being in
    // use is not enough to refuse them.
    const std::pair<const char*, HDC> handles[] = {
        {"released", released}, {"deleted", deleted}, {"window", window}, {"bitmap", bitmap}, {"null", 0},
    };
    for (const auto& [kind, handle] : handles)
        for (const Call& call : calls) EXPECT_TRUE(call.fails(handle)) << call.name << " on a " << kind << " handle";
    EXPECT_TRUE(Damage().empty());
    InvertRect(released, &r);  // answers nothing; must not draw
    // With no result to test, the pixel still being white is the evidence.
    EXPECT_EQ(ScreenPixel(0, 0), 0xFFFFFFu);
}

TEST_F(DcTest, TakingAndReleasingKeepsNothingBehind) {
    const HWND window = Window(0, 0, 50, 50);
    // Counted after the window is made, so that only the contexts of the loop can change the
    // number.
    const size_t before = w16::gdi::LiveDcCount();
    for (int i = 0; i < 5000; ++i) {
        const HDC dc = GetDC(window);
        const HDC memory = CreateCompatibleDC(dc);
        // Stops at the first round that gets no handle, which names how many pairs it took to run
        // out.
        ASSERT_TRUE(dc && memory) << "round " << i;
        DeleteDC(memory);
        ReleaseDC(window, dc);
    }
    EXPECT_EQ(w16::gdi::LiveDcCount(), before);
}

}  // namespace
