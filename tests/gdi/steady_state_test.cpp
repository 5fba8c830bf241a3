// The saver's animation step through the drawing calls allocates nothing once it has been everywhere it goes
// once: the step runs at every timer tick for as long as the saver runs. The screen holds pixels in tiles only
// where something is drawn, and reuses those it lets go.
#include <atomic>
#include <cstdlib>
#include <new>

#include "gdi_screen.h"

namespace {

std::atomic<long> allocations{0};

}  // namespace

void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

class SteadyStateTest : public gdi_test::ScreenTest {};

TEST_F(SteadyStateTest, SaverStepAllocatesNothing) {
    const HWND window = Window(0, 0, gdi_test::kScreenWidth, gdi_test::kScreenHeight);
    HDC setup = GetDC(window);
    const HBITMAP sprite = CreateCompatibleBitmap(setup, 48, 48);
    ReleaseDC(window, setup);
    const HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));

    auto step = [&](int16_t x) {
        const HDC dc = GetDC(window);
        const HDC memory = CreateCompatibleDC(dc);
        BITMAP size;
        GetObject(sprite, sizeof size, &size);
        const HGDIOBJ previous = SelectObject(memory, sprite);
        bool drawn = false;
        if (previous) {
            drawn = BitBlt(dc, x, 24, size.bmWidth, size.bmHeight, memory, 0, 0, SRCCOPY);
            SelectObject(memory, previous);
            const RECT strip{static_cast<int16_t>(x - 3), 24, x, static_cast<int16_t>(24 + size.bmHeight)};
            drawn = drawn && FillRect(dc, &strip, black);
        }
        DeleteDC(memory);
        ReleaseDC(window, dc);
        gdi_test::Present();
        return drawn;
    };
    // On white the tiles that the figure has passed keep their pixels; on black, as a saver's screen is, they
    // let them go and take them up again.
    for (const uint32_t background : {0xFFFFFFu, 0u}) {
        SCOPED_TRACE(background);
        gdi_test::PaintScreen(background);
        for (int i = 0; i < 300; ++i) ASSERT_TRUE(step(static_cast<int16_t>(i - 48)));
        const long before = allocations.load();
        int drawn = 0;
        for (int i = 0; i < 2000; ++i) drawn += step(static_cast<int16_t>(i % 300 - 48));
        EXPECT_EQ(allocations.load() - before, 0);
        EXPECT_EQ(drawn, 2000);
    }
    DeleteObject(sprite);
}

}  // namespace
