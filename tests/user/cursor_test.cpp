// The cursor: moved by the program (a mouse move like any other), seen by a window that appears under it,
// and hidden.
#include "user_fixture.h"

#include "w16/user/core/cursor.h"

namespace usertest {
namespace {

// Moves, hides and swaps the cursor through the API or a mouse script, then checks the result in
// the messages the windows record, in the display's visibility flag and in the cursor currently in
// force. Each test calls Start first, since that sets up the script the message waits run on.
class Cursor : public UserTest {};

TEST_F(Cursor, SetCursorPosIsClampedAndReportedAsAMouseMove) {
    Start("wait 10\nquit\n");
    const HWND w = Popup(0, 0, 640, 480);
    MSG m;
    while (PeekMessage(&m, 0, 0, 0, PM_REMOVE)) DispatchMessage(&m);
    // The window came up under the cursor, which brings a mouse move of its own. With that drained
    // and forgotten, the first move recorded below is the one SetCursorPos caused.
    received.clear();
    // The last column of a 640-pixel screen is 639, so 700 becomes 639 and -5 becomes 0.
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
    // The move has not been dispatched yet: WM_SETCURSOR was sent while PeekMessage fetched it.
    ASSERT_EQ(Of(WM_SETCURSOR).size(), 1u);
    EXPECT_EQ(Of(WM_SETCURSOR).front().window, w);
}

TEST_F(Cursor, SetCursorNoneHidesIt) {
    Start("");
    EXPECT_TRUE(Display().CursorVisible());
    const HCURSOR arrow = LoadCursor(0, IDC_ARROW);
    EXPECT_NE(arrow, 0);
    // SetCursor returns the cursor it replaces, so this also shows that the arrow was in force
    // from the start.
    EXPECT_EQ(SetCursor(0), arrow);
    EXPECT_FALSE(Display().CursorVisible());
    SetCursor(arrow);
    EXPECT_TRUE(Display().CursorVisible());
}

// Over a child the child's class cursor shows, not its parent's: a field's I-beam in a dialog.
TEST_F(Cursor, AChildShowsItsOwnClassCursorOverItsParents) {
    Start("move 30 30\nwait 10\nmove 100 100\nwait 10\nquit\n");
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.hCursor = LoadCursor(0, IDC_IBEAM);
    wc.lpszClassName = "IBeamChild";
    ASSERT_TRUE(RegisterClass(&wc));
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.lpszClassName = "ArrowParent";
    ASSERT_TRUE(RegisterClass(&wc));
    const HWND parent =
        CreateWindow("ArrowParent", "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200, 0, 0, w16::kProgramInstance, nullptr);
    CreateWindow("IBeamChild", "", WS_CHILD | WS_VISIBLE, 20, 20, 40, 20, parent, 0, w16::kProgramInstance, nullptr);
    KeepTicking();
    // lParam is in client coordinates: screen 30 less the child's left edge of 20 gives 10. The
    // second move, to 100, lies past the child's right edge at 60 and reaches the parent, whose
    // origin is the screen's.
    PumpUntil([](const MSG& m) { return m.message == WM_MOUSEMOVE && LOWORD(m.lParam) == 10; });
    EXPECT_EQ(w16::user::CurrentCursor(), LoadCursor(0, IDC_IBEAM));
    PumpUntil([](const MSG& m) { return m.message == WM_MOUSEMOVE && LOWORD(m.lParam) == 100; });
    EXPECT_EQ(w16::user::CurrentCursor(), LoadCursor(0, IDC_ARROW));
    DestroyWindow(parent);
    // A class can be unregistered only once its windows are gone, and destroying the parent took
    // the child with it.
    UnregisterClass("IBeamChild", w16::kProgramInstance);
    UnregisterClass("ArrowParent", w16::kProgramInstance);
}

}  // namespace
}  // namespace usertest
