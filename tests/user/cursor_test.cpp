// The cursor: moved by the program (a mouse move like any other), seen by a window that appears under it,
// and hidden.
#include "user_fixture.h"

namespace usertest {
namespace {

class Cursor : public UserTest {};

TEST_F(Cursor, SetCursorPosIsClampedAndReportedAsAMouseMove) {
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

TEST_F(Cursor, AWindowAppearingUnderTheCursorGetsAMouseMoveAndSetsItsCursor) {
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

TEST_F(Cursor, SetCursorNoneHidesIt) {
    Start("");
    EXPECT_TRUE(Display().CursorVisible());
    const HCURSOR arrow = LoadCursor(0, IDC_ARROW);
    EXPECT_NE(arrow, 0);
    EXPECT_EQ(SetCursor(0), arrow);
    EXPECT_FALSE(Display().CursorVisible());
    SetCursor(arrow);
    EXPECT_TRUE(Display().CursorVisible());
}

}  // namespace
}  // namespace usertest
