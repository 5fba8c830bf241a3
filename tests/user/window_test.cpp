// Windows, activation, input routing, the cursor, painting of what a window uncovers, and the window dump.
#include "user_fixture.h"

#include "w16/user/describe.h"
#include "w16/user/visible.h"
#include "w16/user/window.h"

namespace usertest {
namespace {

class Windows : public UserTest {};

TEST_F(Windows, CreationSendsCreateThenShowsAndActivatesTheWindow) {
    Start("");
    const HWND w = Popup(0, 0, 640, 480, WS_EX_TOPMOST);
    ASSERT_NE(w, 0);
    std::vector<UINT> order;
    for (const Received& r : received) order.push_back(r.message);
    EXPECT_EQ(order, (std::vector<UINT>{WM_NCCREATE, WM_CREATE, WM_SHOWWINDOW, WM_ACTIVATEAPP, WM_NCACTIVATE,
                                        WM_ACTIVATE, WM_SETFOCUS}));
    EXPECT_EQ(GetActiveWindow(), w);
    EXPECT_EQ(GetFocus(), w);
    EXPECT_EQ(GetWindowLong(w, GWL_STYLE), static_cast<LONG>(WS_POPUP | WS_VISIBLE));
    EXPECT_EQ(GetWindowWord(w, GWW_HINSTANCE), w16::kProgramInstance);
    RECT r;
    GetClientRect(w, &r);
    EXPECT_EQ(r.right, 640);
    EXPECT_EQ(r.bottom, 480);
}

TEST_F(Windows, ChildWindowsKnowTheirParentAndIdentifier) {
    Start("");
    const HWND top = Popup(10, 20, 200, 100);
    const HWND child = CreateWindowEx(0, "Recording", "x", WS_CHILD | WS_VISIBLE, 5, 6, 30, 40, top,
                                      static_cast<HMENU>(101), w16::kProgramInstance, nullptr);
    ASSERT_NE(child, 0);
    EXPECT_EQ(GetWindowWord(child, GWW_HWNDPARENT), top);
    EXPECT_EQ(GetWindowWord(child, GWW_ID), 101);
    EXPECT_TRUE(GetWindowLong(child, GWL_STYLE) & WS_CHILD);
    RECT r;
    GetWindowRect(child, &r);
    EXPECT_EQ(r.left, 15);
    EXPECT_EQ(r.top, 26);
    EXPECT_TRUE(IsChild(top, child));
    // A child goes with its parent.
    DestroyWindow(top);
    EXPECT_FALSE(IsWindow(child));
    EXPECT_EQ(GetWindowWord(child, GWW_ID), 0);
}

TEST_F(Windows, ZeroAnswerToNcActivateRefusesTheDeactivation) {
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

TEST_F(Windows, DeactivationAndActivationOfTheProgram) {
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

TEST_F(Windows, KeysGoToTheFocusAndAsSystemKeysWithAltOrWithoutFocus) {
    Start("key A\nkey alt+B\nwait 10\nquit\n");
    const HWND w = Popup(0, 0, 100, 100);
    received.clear();
    PumpUntil([](const MSG& m) { return m.message == WM_SYSKEYUP; });
    std::vector<std::pair<UINT, WPARAM>> keys;
    for (const Received& r : received)
        if (r.message >= WM_KEYDOWN && r.message <= WM_SYSCHAR) keys.push_back({r.message, r.wParam});
    EXPECT_EQ(keys, (std::vector<std::pair<UINT, WPARAM>>{
                        {WM_KEYDOWN, 'A'}, {WM_CHAR, 'a'}, {WM_KEYUP, 'A'}, {WM_SYSKEYDOWN, 'B'}, {WM_SYSKEYUP, 'B'}}));
    EXPECT_EQ(received.back().window, w);
}

TEST_F(Windows, KeysWithoutFocusReachTheActiveWindowAsSystemKeys) {
    Start("key C\nwait 10\nquit\n");
    const HWND w = Popup(0, 0, 100, 100);
    SetFocus(0);
    received.clear();
    PumpUntil([](const MSG& m) { return m.message == WM_SYSKEYUP; });
    ASSERT_FALSE(Of(WM_SYSKEYDOWN).empty());
    EXPECT_EQ(Of(WM_SYSKEYDOWN).front().window, w);
    EXPECT_TRUE(Of(WM_KEYDOWN).empty());
}

TEST_F(Windows, MouseMessagesInClientCoordinatesAfterSetCursor) {
    Start("move 30 40\nclick right 35 45\nwait 10\nquit\n");
    const HWND w = Popup(20, 20, 100, 100);
    received.clear();
    PumpUntil([](const MSG& m) { return m.message == WM_RBUTTONUP; });
    std::vector<UINT> order;
    for (const Received& r : received)
        if (r.message == WM_SETCURSOR || (r.message >= WM_MOUSEMOVE && r.message <= WM_MBUTTONDBLCLK))
            order.push_back(r.message);
    EXPECT_EQ(order, (std::vector<UINT>{WM_SETCURSOR, WM_MOUSEMOVE, WM_SETCURSOR, WM_MOUSEMOVE, WM_SETCURSOR,
                                        WM_RBUTTONDOWN, WM_SETCURSOR, WM_RBUTTONUP}));
    const Received down = Of(WM_RBUTTONDOWN).front();
    EXPECT_EQ(down.window, w);
    EXPECT_EQ(LOWORD(down.lParam), 15);
    EXPECT_EQ(HIWORD(down.lParam), 25);
    EXPECT_EQ(down.wParam & MK_RBUTTON, MK_RBUTTON);
    EXPECT_EQ(HIWORD(Of(WM_SETCURSOR)[2].lParam), WM_RBUTTONDOWN);
    EXPECT_EQ(static_cast<int16_t>(LOWORD(Of(WM_SETCURSOR)[2].lParam)), HTCLIENT);
}

TEST_F(Windows, SecondQuickPressIsADoubleClickOnlyForClassesThatAskForIt) {
    const char* script = "click 10 10\nwait 100\nclick 11 11\nwait 10\nquit\n";
    Start(script);
    Popup(0, 0, 50, 50);
    PumpUntil([](const MSG& m) { return m.message == WM_LBUTTONUP && Of(WM_LBUTTONUP).size() == 2; });
    EXPECT_EQ(Of(WM_LBUTTONDOWN).size(), 1u);
    EXPECT_EQ(Of(WM_LBUTTONDBLCLK).size(), 1u);
}

TEST_F(Windows, WithoutDoubleClicksTheClassGetsTwoPresses) {
    Start("click 10 10\nwait 100\nclick 11 11\nwait 10\nquit\n");
    Popup(0, 0, 50, 50, 0, "RecordingNoDbl");
    PumpUntil([](const MSG& m) { return m.message == WM_LBUTTONUP && Of(WM_LBUTTONUP).size() == 2; });
    EXPECT_EQ(Of(WM_LBUTTONDOWN).size(), 2u);
    EXPECT_TRUE(Of(WM_LBUTTONDBLCLK).empty());
}

TEST_F(Windows, SetCursorPosIsClampedAndReportedAsAMouseMove) {
    Start("wait 10\nquit\n");
    const HWND w = Popup(0, 0, 640, 480);
    MSG m;
    while (PeekMessage(&m, 0, 0, 0, PM_REMOVE)) DispatchMessage(&m);
    received.clear();
    SetCursorPos(700, -5);
    POINT p;
    GetCursorPos(&p);
    EXPECT_EQ(p.x, 639);
    EXPECT_EQ(p.y, 0);
    PumpUntil([](const MSG& m) { return m.message == WM_MOUSEMOVE; });
    const Received move = Of(WM_MOUSEMOVE).front();
    EXPECT_EQ(move.window, w);
    EXPECT_EQ(LOWORD(move.lParam), 639);
    EXPECT_EQ(HIWORD(move.lParam), 0);
}

TEST_F(Windows, AWindowAppearingUnderTheCursorGetsAMouseMoveAndSetsItsCursor) {
    Start("");
    const HWND w = Popup(0, 0, 640, 480);
    MSG m;
    ASSERT_TRUE(PeekMessage(&m, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, WM_MOUSEMOVE);
    EXPECT_EQ(m.hwnd, w);
    EXPECT_EQ(LOWORD(m.lParam), 320);
    EXPECT_EQ(HIWORD(m.lParam), 240);
    ASSERT_EQ(Of(WM_SETCURSOR).size(), 1u);
    EXPECT_EQ(Of(WM_SETCURSOR).front().window, w);
}

TEST_F(Windows, SetCursorNoneHidesIt) {
    Start("");
    EXPECT_TRUE(Display().CursorVisible());
    const HCURSOR arrow = LoadCursor(0, IDC_ARROW);
    EXPECT_NE(arrow, 0);
    EXPECT_EQ(SetCursor(0), arrow);
    EXPECT_FALSE(Display().CursorVisible());
    SetCursor(arrow);
    EXPECT_TRUE(Display().CursorVisible());
}

TEST_F(Windows, WindowInFrontClipsTheViewOfTheOneBehind) {
    Start("");
    const HWND back = Popup(0, 0, 200, 200);
    const HWND front = Popup(50, 50, 50, 50, WS_EX_TOPMOST);
    w16::gdi::WindowView view;
    ASSERT_TRUE(w16::user::WindowViews().Find(back, view));
    int area = 0;
    for (const auto& r : *view.visible) area += (r.right - r.left) * (r.bottom - r.top);
    EXPECT_EQ(area, 200 * 200 - 50 * 50);
    for (const auto& r : *view.visible) EXPECT_FALSE(r.left < 100 && r.right > 50 && r.top < 100 && r.bottom > 50);

    // Once the front window goes, what it covered needs painting, with the background erased.
    MSG m;
    while (PeekMessage(&m, 0, 0, 0, PM_REMOVE)) DispatchMessage(&m);
    received.clear();
    DestroyWindow(front);
    ASSERT_TRUE(PeekMessage(&m, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, WM_PAINT);
    EXPECT_EQ(m.hwnd, back);
    DispatchMessage(&m);
    ASSERT_EQ(Of(WM_ERASEBKGND).size(), 1u);
    ASSERT_TRUE(w16::user::WindowViews().Find(back, view));
    area = 0;
    for (const auto& r : *view.visible) area += (r.right - r.left) * (r.bottom - r.top);
    EXPECT_EQ(area, 200 * 200);
}

TEST_F(Windows, TopmostWindowsStayInFront) {
    Start("");
    const HWND topmost = Popup(0, 0, 100, 100, WS_EX_TOPMOST);
    const HWND plain = Popup(0, 0, 100, 100);
    EXPECT_EQ(w16::user::TopLevelWindows().front(), topmost);
    EXPECT_EQ(w16::user::WindowFromScreenPoint(10, 10), topmost);
    (void)plain;
}

TEST_F(Windows, SysCloseDestroysAndQuitDestroysEveryWindow) {
    Start("syscommand CLOSE\nwait 100\nquit\nwait 100\n");
    const HWND a = Popup(0, 0, 100, 100);
    const HWND b = Popup(10, 10, 100, 100);
    KeepTicking();
    PumpUntil([b](const MSG&) { return !IsWindow(b); });
    EXPECT_TRUE(IsWindow(a));
    PumpUntil([a](const MSG&) { return !IsWindow(a); });
    EXPECT_TRUE(w16::user::TopLevelWindows().empty());
}

TEST_F(Windows, DumpDescribesWindowsAndScreen) {
    Start("");
    const HWND w = Popup(0, 0, 640, 480, WS_EX_TOPMOST);
    SetWindowText(w, "Title");
    SetCursor(0);
    const std::string json = w16::user::DescribeWindowTree();
    EXPECT_NE(json.find("\"class\": \"Recording\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"text\": \"Title\""), std::string::npos);
    EXPECT_NE(json.find("\"topmost\": true"), std::string::npos);
    EXPECT_NE(json.find("\"rect\": [0, 0, 640, 480]"), std::string::npos);
    EXPECT_NE(json.find("\"active\": " + std::to_string(w)), std::string::npos);
    EXPECT_NE(json.find("\"visible\": false}"), std::string::npos);  // the cursor
    EXPECT_NE(json.find("\"cursor\": {\"x\": 320, \"y\": 240"), std::string::npos);
}

}  // namespace
}  // namespace usertest
