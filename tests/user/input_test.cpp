// Input routing: keys to the focus (as system keys with Alt or without a focus), mouse messages to the window
// under the cursor in its client coordinates, and double clicks.
#include "user_fixture.h"

namespace usertest {
namespace {

class Input : public UserTest {};

TEST_F(Input, KeysGoToTheFocusAndAsSystemKeysWithAltOrWithoutFocus) {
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

TEST_F(Input, KeysWithoutFocusReachTheActiveWindowAsSystemKeys) {
    Start("key C\nwait 10\nquit\n");
    const HWND w = Popup(0, 0, 100, 100);
    SetFocus(0);
    received.clear();
    PumpUntil([](const MSG& m) { return m.message == WM_SYSKEYUP; });
    ASSERT_FALSE(Of(WM_SYSKEYDOWN).empty());
    EXPECT_EQ(Of(WM_SYSKEYDOWN).front().window, w);
    EXPECT_TRUE(Of(WM_KEYDOWN).empty());
}

TEST_F(Input, MouseMessagesInClientCoordinatesAfterSetCursor) {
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

TEST_F(Input, SecondQuickPressIsADoubleClickOnlyForClassesThatAskForIt) {
    const char* script = "click 10 10\nwait 100\nclick 11 11\nwait 10\nquit\n";
    Start(script);
    Popup(0, 0, 50, 50);
    PumpUntil([](const MSG& m) { return m.message == WM_LBUTTONUP && Of(WM_LBUTTONUP).size() == 2; });
    EXPECT_EQ(Of(WM_LBUTTONDOWN).size(), 1u);
    EXPECT_EQ(Of(WM_LBUTTONDBLCLK).size(), 1u);
}

TEST_F(Input, WithoutDoubleClicksTheClassGetsTwoPresses) {
    Start("click 10 10\nwait 100\nclick 11 11\nwait 10\nquit\n");
    Popup(0, 0, 50, 50, 0, "RecordingNoDbl");
    PumpUntil([](const MSG& m) { return m.message == WM_LBUTTONUP && Of(WM_LBUTTONUP).size() == 2; });
    EXPECT_EQ(Of(WM_LBUTTONDOWN).size(), 2u);
    EXPECT_TRUE(Of(WM_LBUTTONDBLCLK).empty());
}

}  // namespace
}  // namespace usertest
