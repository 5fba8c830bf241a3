// The headless screen that the drawing tests run on, attached once for the test program as the start-up
// would attach it, and plain windows to draw into.
#pragma once

#include <gtest/gtest.h>
#include <w16/w16.h>

#include <memory>
#include <vector>

#include "w16/display/canvas.h"
#include "w16/display/headless/headless.h"
#include "w16/kernel/handle_ranges.h"
#include "w16/user/core/desktop.h"

namespace gdi_test {

inline constexpr int kScreenWidth = 320;
inline constexpr int kScreenHeight = 240;

inline w16::display::headless::Headless& Screen() {
    static std::unique_ptr<w16::display::headless::Headless> screen = [] {
        w16::display::headless::Settings settings;
        settings.width = kScreenWidth;
        settings.height = kScreenHeight;
        auto display = w16::display::headless::Create(settings);
        EXPECT_TRUE(display->Open(w16::display::Mode::Saver));
        w16::user::OpenDesktop(*display, w16::display::Mode::Saver);
        return display;
    }();
    return *screen;
}

inline uint32_t ScreenPixel(int x, int y) { return Screen().Screen().Pixel(x, y); }

// Paints the screen behind the window system's back.
inline void SetScreenPixel(int x, int y, uint32_t pixel) { Screen().Screen().Fill({x, y, x + 1, y + 1}, pixel); }
inline void PaintScreen(uint32_t pixel) { Screen().Screen().Fill(Screen().Screen().Bounds(), pixel); }

// Presents what was damaged, so that the next drawing's damage stands alone.
inline void Present() { Screen().Wait(Screen().Now()); }

inline std::vector<w16::display::Rect> Damage() { return Screen().PendingDamage(); }

// A visible popup window without frame or background, so that nothing but the test draws into it.
inline HWND MakeWindow(int16_t x, int16_t y, int16_t width, int16_t height, DWORD exStyle = 0) {
    static const bool registered = [] {
        WNDCLASS c{};
        c.lpfnWndProc = DefWindowProc;
        c.hInstance = w16::kProgramInstance;
        c.lpszClassName = "GdiTestWindow";
        return RegisterClass(&c) != 0;
    }();
    EXPECT_TRUE(registered);
    return CreateWindowEx(exStyle, "GdiTestWindow", "", WS_POPUP | WS_VISIBLE, x, y, width, height, 0, 0,
                          w16::kProgramInstance, nullptr);
}

// Each test starts on a white screen with nothing damaged, and leaves no window or message behind.
class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen();
        PaintScreen(0xFFFFFF);
        Present();
    }
    void TearDown() override {
        for (HWND w : windows_)
            if (IsWindow(w)) DestroyWindow(w);
        MSG msg;
        while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
        }
    }
    HWND Window(int16_t x, int16_t y, int16_t width, int16_t height, DWORD exStyle = 0) {
        const HWND w = MakeWindow(x, y, width, height, exStyle);
        windows_.push_back(w);
        Present();
        return w;
    }

private:
    std::vector<HWND> windows_;
};

inline bool SameRect(const w16::display::Rect& a, const w16::display::Rect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace gdi_test
