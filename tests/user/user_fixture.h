// A program's window system on a headless screen whose input comes from a script held by the test, and a
// window procedure that records the messages it receives.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <w16/w16.h>

#include "w16/display/headless/headless.h"
#include "w16/kernel/handle_ranges.h"
#include "w16/user/core/desktop.h"
#include "w16/user/core/window.h"

namespace usertest {

struct Received {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// Every message that reaches a window of the recording class, in order; and the answers the test wants
// given to particular messages instead of the default handling.
inline std::vector<Received> received;
inline std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT&)> answer;

inline LRESULT RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    received.push_back({window, message, wParam, lParam});
    LRESULT result = 0;
    if (answer && answer(window, message, wParam, lParam, result)) return result;
    return DefWindowProc(window, message, wParam, lParam);
}

class UserTest : public ::testing::Test {
protected:
    void Start(const std::string& script, w16::display::Mode mode = w16::display::Mode::Saver, int width = 640,
               int height = 480) {
        w16::display::headless::Settings s;
        s.width = width;
        s.height = height;
        s.hasScript = true;
        s.script = script;
        display_ = w16::display::headless::Create(s);
        ASSERT_TRUE(display_->Open(mode));
        w16::user::OpenDesktop(*display_, mode);
        WNDCLASS wc{};
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = RecordingProc;
        wc.hInstance = w16::kProgramInstance;
        wc.hbrBackground = GetStockObject(BLACK_BRUSH);
        wc.lpszClassName = "Recording";
        ASSERT_TRUE(RegisterClass(&wc));
        wc.style = 0;
        wc.lpszClassName = "RecordingNoDbl";
        ASSERT_TRUE(RegisterClass(&wc));
    }

    void TearDown() override {
        answer = nullptr;
        if (tick_) KillTimer(0, tick_);  // a timer without a window outlives every window
        std::vector<HWND> tops = w16::user::TopLevelWindows();
        for (HWND h : tops) DestroyWindow(h);
        UnregisterClass("Recording", w16::kProgramInstance);
        UnregisterClass("RecordingNoDbl", w16::kProgramInstance);
        MSG m;
        while (PeekMessage(&m, 0, 0, 0, PM_REMOVE)) {
        }
        w16::user::CloseDesktop();
        received.clear();
    }

    HWND Popup(int x, int y, int w, int h, DWORD exStyle = 0, const char* cls = "Recording") {
        return CreateWindowEx(exStyle, cls, "", WS_POPUP | WS_VISIBLE, static_cast<int16_t>(x), static_cast<int16_t>(y),
                              static_cast<int16_t>(w), static_cast<int16_t>(h), 0, 0, w16::kProgramInstance, nullptr);
    }

    // Messages of one kind that reached a window, in order.
    static std::vector<Received> Of(UINT message) {
        std::vector<Received> out;
        for (const Received& r : received)
            if (r.message == message) out.push_back(r);
        return out;
    }

    // A timer of the thread's own that keeps messages coming while the script's input is carried out, so that
    // PumpUntil can look at the state between them: one every kTick, the system timer's tick.
    static constexpr DWORD kTick = 55;
    static void CALLBACK Tick(HWND, UINT, UINT, DWORD) {}
    void KeepTicking() {
        tick_ = SetTimer(0, 0, kTick, Tick);
        ASSERT_NE(tick_, 0);
    }

    // Takes and dispatches messages until `stop` says so; fails after `limit` messages.
    void PumpUntil(const std::function<bool(const MSG&)>& stop, int limit = 1000) {
        MSG m;
        for (int i = 0; i < limit; ++i) {
            ASSERT_TRUE(GetMessage(&m, 0, 0, 0)) << "the quit message came first";
            DispatchMessage(&m);
            if (stop(m)) return;
        }
        FAIL() << "no stop after " << limit << " messages";
    }

    w16::display::headless::Headless& Display() { return *display_; }

    std::unique_ptr<w16::display::headless::Headless> display_;
    UINT tick_ = 0;
};

}  // namespace usertest
