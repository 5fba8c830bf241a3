// Input routing: keys to the focus (as system keys with Alt or without a focus), mouse messages to the window
// under the cursor in its client coordinates or to the window that captured the mouse, the Shift key in the
// mouse messages, and double clicks.
#include <tuple>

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

// A window that captures the mouse at a press hears every move and the release wherever the cursor is, over
// the desktop or over another window, in its own client coordinates; once it lets go, the window under the
// cursor hears them again.
TEST_F(Input, CapturedMouseReachesTheWindowAnywhereUntilReleased) {
    Start("move 30 30\ndown left\nmove 300 200\nmove 150 30\nup left\nmove 160 35\nwait 10\nquit\n");
    const HWND w = Popup(20, 20, 50, 50);
    const HWND other = Popup(140, 20, 50, 50);
    answer = [w](HWND h, UINT m, WPARAM, LPARAM, LRESULT&) {
        if (h == w && m == WM_LBUTTONDOWN) SetCapture(w);
        if (h == w && m == WM_LBUTTONUP) ReleaseCapture();
        return false;
    };
    received.clear();
    PumpUntil([&](const MSG& m) { return m.message == WM_MOUSEMOVE && m.hwnd == other && LOWORD(m.lParam) == 20; });
    std::vector<std::tuple<HWND, UINT, int16_t, int16_t>> mouse;
    for (const Received& r : received)
        if (r.message >= WM_MOUSEMOVE && r.message <= WM_MBUTTONDBLCLK)
            mouse.push_back(
                {r.window, r.message, static_cast<int16_t>(LOWORD(r.lParam)), static_cast<int16_t>(HIWORD(r.lParam))});
    const std::vector<std::tuple<HWND, UINT, int16_t, int16_t>> expected{
        {w, WM_MOUSEMOVE, 10, 10},  {w, WM_LBUTTONDOWN, 10, 10}, {w, WM_MOUSEMOVE, 280, 180},
        {w, WM_MOUSEMOVE, 130, 10}, {w, WM_LBUTTONUP, 130, 10},  {other, WM_MOUSEMOVE, 20, 15}};
    EXPECT_EQ(mouse, expected);
    EXPECT_EQ(GetCapture(), 0);
}

// The mouse messages' wParam carries Shift as it is held when the button goes down or up, for either button.
TEST_F(Input, MouseMessagesCarryTheShiftKey) {
    Start("keydown SHIFT\nclick 30 30\nclick right 30 30\nkeyup SHIFT\nclick 30 30\nwait 10\nquit\n");
    Popup(0, 0, 50, 50, 0, "RecordingNoDbl");
    received.clear();
    PumpUntil([](const MSG& m) { return m.message == WM_LBUTTONUP && Of(WM_LBUTTONUP).size() == 2; });
    std::vector<std::pair<UINT, WPARAM>> buttons;
    for (const Received& r : received)
        if (r.message >= WM_LBUTTONDOWN && r.message <= WM_RBUTTONUP) buttons.push_back({r.message, r.wParam});
    EXPECT_EQ(buttons, (std::vector<std::pair<UINT, WPARAM>>{{WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT},
                                                             {WM_LBUTTONUP, MK_SHIFT},
                                                             {WM_RBUTTONDOWN, MK_RBUTTON | MK_SHIFT},
                                                             {WM_RBUTTONUP, MK_SHIFT},
                                                             {WM_LBUTTONDOWN, MK_LBUTTON},
                                                             {WM_LBUTTONUP, 0}}));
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

// A key's character goes where its press went, even when handling the press moved the focus (a saver's
// key that brings up a dialog is not typed into it).
TEST_F(Input, AKeysCharacterGoesToTheWindowThatItsPressWentTo) {
    Start("key A\nwait 10\nquit\n");
    const HWND a = Popup(0, 0, 100, 100);
    const HWND b = Popup(0, 0, 50, 50);
    SetFocus(a);
    answer = [b](HWND, UINT message, WPARAM, LPARAM, LRESULT&) {
        if (message == WM_KEYDOWN) SetFocus(b);
        return false;
    };
    received.clear();
    PumpUntil([](const MSG& m) { return m.message == WM_KEYUP; });
    ASSERT_EQ(Of(WM_CHAR).size(), 1u);
    EXPECT_EQ(Of(WM_CHAR).front().window, a);
    EXPECT_EQ(Of(WM_KEYUP).front().window, b);
}

}  // namespace
}  // namespace usertest
