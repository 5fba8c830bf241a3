// Spin-arrow controls in a plain parent window on a headless screen whose input comes from a script held by
// the test. The parent records every scroll code it hears, with the virtual time and the control that sent
// it, and steps a number with StepSpinValue as a configuration dialog would.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host.h"
#include "w16/display/canvas.h"
#include "w16/display/headless/headless.h"
#include "w16/kernel/faults.h"
#include "w16/kernel/handle_ranges.h"
#include "w16/kernel/procinstance.h"
#include "w16/user/core/desktop.h"

namespace spintest {

struct Heard {
    DWORD time;
    WORD code;
    WORD id;  // the low word of lParam

    bool operator==(const Heard&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Heard& h) {
    return out << "{" << h.time << " ms, code " << h.code << ", control " << h.id << "}";
}

inline std::vector<Heard> heard;
inline int16_t spinValue;
inline SpinSteps spinSteps;
// Extra work of the parent on a code, after it has stepped the number, for the tests that need it.
inline std::function<void(WORD code)> onCode;
// What the parent does on a key it hears (the focus is the parent's).
inline std::function<void(WPARAM key)> onKey;
// Timer messages that reached a control's own procedure: a repeat left running without its procedure.
inline int strayTimers;

inline LRESULT SpinParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_VSCROLL:
            // lParam's high word names the control that its low word identifies.
            EXPECT_EQ(GetWindowWord((HWND)HIWORD(lParam), GWW_ID), LOWORD(lParam));
            heard.push_back({GetTickCount(), wParam, LOWORD(lParam)});
            spinValue = StepSpinValue(wParam, spinValue, &spinSteps);
            if (onCode) onCode(wParam);
            return 0;
        case WM_KEYDOWN:
            if (onKey) onKey(wParam);
            return 0;
        case WM_DESTROY: PostQuitMessage(0); return 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

// The parent lies at (100, 100) without a frame, so a control at (20, 20) in it is at (120, 120) on the
// screen. Two controls 17 x 31: for the first, rows 120 to 134 are the upper half, 135 the dividing row and
// 136 to 150 the lower half.
inline constexpr int16_t kParentX = 100;
inline constexpr int16_t kParentY = 100;
inline constexpr WORD kFirstId = 301;
inline constexpr WORD kSecondId = 302;

class SpinArrowTest : public ::testing::Test {
protected:
    // The headless screen with `script` as its input, and the control's class registered.
    void OpenScreen(const std::string& script) {
        w16::display::headless::Settings settings;
        settings.width = 640;
        settings.height = 480;
        settings.hasScript = true;
        settings.script = script;
        display = w16::display::headless::Create(settings);
        ASSERT_TRUE(display->Open(w16::display::Mode::Configure));
        w16::user::OpenDesktop(*display, w16::display::Mode::Configure);

        hostInstance = w16::kProgramInstance;
        ASSERT_TRUE(RegisterArrowControl(hostInstance));
        heard.clear();
        spinValue = 42;
        spinSteps = {1, -1, 10, -10, 100, 0, 50, 25, 0xFF};
        strayTimers = 0;
    }

    void Start(const std::string& script, int16_t width = 17, int16_t height = 31) {
        OpenScreen(script);
        WNDCLASS wc = {};
        wc.lpfnWndProc = SpinParentProc;
        wc.hInstance = hostInstance;
        wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
        wc.lpszClassName = "SpinParent";
        ASSERT_TRUE(RegisterClass(&wc));
        parent = CreateWindow("SpinParent", "", WS_POPUP | WS_VISIBLE, kParentX, kParentY, 300, 200, 0, 0, hostInstance,
                              NULL);
        first = CreateWindow("cpArrow", "", WS_CHILD | WS_VISIBLE, 20, 20, width, height, parent, kFirstId,
                             hostInstance, NULL);
        second =
            CreateWindow("cpArrow", "", WS_CHILD | WS_VISIBLE, 60, 20, 17, 31, parent, kSecondId, hostInstance, NULL);
        ASSERT_TRUE(parent && first && second);
        PaintAll();
    }

    void TearDown() override {
        onCode = nullptr;
        onKey = nullptr;
        if (IsWindow(parent)) DestroyWindow(parent);
        UnregisterClass("SpinParent", hostInstance);
        UnregisterClass("cpArrow", hostInstance);
        MSG msg;
        while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
        }
        if (display) w16::user::CloseDesktop();
        display.reset();
        w16::faults::SetForTesting("");
        // Whatever a failed test left behind does not reach the next one.
        pressedButton = 0;
        highlightedHalf = NULL;
        if (repeatInstance) FreeProcInstance(repeatInstance);
        repeatInstance = NULL;
    }

    // Paints every window that needs it, taking nothing else off the queue.
    static void PaintAll() {
        MSG msg;
        while (PeekMessage(&msg, 0, WM_PAINT, WM_PAINT, PM_REMOVE)) DispatchMessage(&msg);
    }

    // Runs the program's loop until the script's quit has closed the parent, or until `stop` says so of a
    // message it has just dispatched.
    void Run(const std::function<bool(const MSG&)>& stop = nullptr) {
        MSG msg;
        int taken = 0;
        while (GetMessage(&msg, 0, 0, 0)) {
            if (msg.message == WM_TIMER && !msg.lParam && (msg.hwnd == first || msg.hwnd == second)) strayTimers++;
            DispatchMessage(&msg);
            if (stop && stop(msg)) return;
            ASSERT_LT(++taken, 10000) << "the script never ended the program";
        }
        EXPECT_FALSE(stop) << "the program ended first";
    }

    // After a press has ended, nothing of it is left: no press, capture, highlight, timer or callable
    // instance.
    static void ExpectIdle() {
        EXPECT_EQ(pressedButton, 0);
        EXPECT_EQ(GetCapture(), 0);
        EXPECT_EQ(highlightedHalf, nullptr);
        EXPECT_EQ(repeatInstance, nullptr);
        EXPECT_EQ(w16::LiveProcInstanceCount(), 0u);
        EXPECT_EQ(strayTimers, 0);
    }

    const w16::display::Canvas& Screen() { return display->Screen(); }

    // The control's pixels, row by row: '#' arrow colour, '.' face colour, 'o' and '+' the two inverted, '?'
    // anything else.
    std::string Picture(HWND control) {
        RECT r;
        GetWindowRect(control, &r);
        const COLORREF face = GetSysColor(COLOR_BTNFACE);
        const COLORREF text = GetSysColor(COLOR_BTNTEXT);
        std::string picture;
        for (int y = r.top; y < r.bottom; y++) {
            for (int x = r.left; x < r.right; x++) {
                const uint32_t pixel = Screen().Pixel(x, y);
                const COLORREF c = RGB(pixel >> 16 & 0xFF, pixel >> 8 & 0xFF, pixel & 0xFF);
                char ch = '?';
                if (c == text)
                    ch = '#';
                else if (c == face)
                    ch = '.';
                else if (c == (~text & 0xFFFFFF))
                    ch = 'o';
                else if (c == (~face & 0xFFFFFF))
                    ch = '+';
                picture += ch;
            }
            picture += '\n';
        }
        return picture;
    }

    std::unique_ptr<w16::display::headless::Headless> display;
    HWND parent = 0;
    HWND first = 0;
    HWND second = 0;
};

}  // namespace spintest
