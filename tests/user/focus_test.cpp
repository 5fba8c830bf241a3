// Activation and the focus as the program loses and regains the activation.
#include "user_fixture.h"

namespace usertest {
namespace {

class Focus : public UserTest {};

TEST_F(Focus, ZeroAnswerToNcActivateRefusesTheDeactivation) {
    Start("deactivate\nwait 100\nactivate\nwait 100\nquit\n");
    const HWND a = Popup(0, 0, 100, 100);
    answer = [a](HWND w, UINT m, WPARAM wp, LPARAM, LRESULT& result) {
        if (w == a && m == WM_NCACTIVATE && wp == FALSE) {
            result = 0;
            return true;
        }
        return false;
    };
    const HWND b = Popup(50, 50, 100, 100);
    EXPECT_EQ(GetActiveWindow(), a);  // b could not take the activation
    ShowWindow(b, SW_HIDE);

    received.clear();
    KeepTicking();
    PumpUntil([](const MSG&) { return GetTickCount() >= kTick; });
    // Another program asked for the activation: the program heard of it, and the window kept it.
    EXPECT_EQ(GetActiveWindow(), a);
    ASSERT_FALSE(Of(WM_ACTIVATEAPP).empty());
    EXPECT_EQ(Of(WM_ACTIVATEAPP).front().wParam, FALSE);
    EXPECT_TRUE(Of(WM_ACTIVATE).empty());
}

TEST_F(Focus, DeactivationAndActivationOfTheProgram) {
    Start("deactivate\nwait 100\nactivate\nwait 100\nquit\n");
    const HWND a = Popup(0, 0, 100, 100);
    received.clear();
    KeepTicking();
    PumpUntil([](const MSG&) { return GetTickCount() >= kTick; });
    EXPECT_EQ(GetActiveWindow(), 0);
    EXPECT_EQ(GetFocus(), 0);
    std::vector<UINT> order;
    for (const Received& r : received)
        if (r.message == WM_ACTIVATEAPP || r.message == WM_NCACTIVATE || r.message == WM_ACTIVATE ||
            r.message == WM_KILLFOCUS)
            order.push_back(r.message);
    EXPECT_EQ(order, (std::vector<UINT>{WM_ACTIVATEAPP, WM_NCACTIVATE, WM_ACTIVATE, WM_KILLFOCUS}));

    received.clear();
    PumpUntil([](const MSG&) { return GetTickCount() >= 2 * kTick; });
    EXPECT_EQ(GetActiveWindow(), a);
    EXPECT_EQ(GetFocus(), a);
}

// A window that takes the activation comes to the front, clicked or activated by the program, and paints what
// the windows in front of it covered; a window in front of its kind already changes nothing.
TEST_F(Focus, TheActivatedWindowComesToTheFrontAndShowsWhatWasCovered) {
    Start("click 10 10\nwait 10\nquit\n");
    WNDCLASS wc{};
    wc.lpfnWndProc = RecordingProc;
    wc.hbrBackground = GetStockObject(WHITE_BRUSH);
    wc.lpszClassName = "White";
    ASSERT_TRUE(RegisterClass(&wc));
    const HWND back = Popup(0, 0, 100, 100);
    const HWND front = Popup(50, 50, 100, 100, 0, "White");
    const auto at = [this](int x, int y) { return Display().Screen().Pixel(x, y); };
    const auto settle = [] {
        MSG m;
        while (PeekMessage(&m, 0, 0, 0, PM_REMOVE)) DispatchMessage(&m);
    };
    settle();
    ASSERT_EQ(at(60, 60), 0xFFFFFFu);
    PumpUntil([back](const MSG& m) { return m.message == WM_LBUTTONUP && m.hwnd == back; });
    settle();
    EXPECT_EQ(GetActiveWindow(), back);
    EXPECT_EQ(w16::user::TopLevelWindows().front(), back);
    EXPECT_EQ(at(60, 60), 0x000000u);
    EXPECT_EQ(at(120, 120), 0xFFFFFFu);

    SetActiveWindow(front);
    settle();
    EXPECT_EQ(w16::user::TopLevelWindows().front(), front);
    EXPECT_EQ(at(60, 60), 0xFFFFFFu);
    DestroyWindow(front);
    DestroyWindow(back);
    UnregisterClass("White", 0);
}

}  // namespace
}  // namespace usertest
