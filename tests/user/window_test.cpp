// Windows: creation and the messages it sends, children, the system classes, the z-order, and closing.
#include "user_fixture.h"

#include "w16/user/core/window.h"

namespace usertest {
namespace {

// Drives window creation, parenting, class lookup, stacking and closing through the program's own
// calls, then reads back handles, styles, the front-to-back order or the recorded messages. Start
// must come first in each test, because it opens the desktop and registers the recording classes
// that Popup uses. Only the closing test depends on scripted input and so pumps messages; the
// others check results straight after the calls.
class Windows : public UserTest {};

TEST_F(Windows, CreationSendsCreateThenShowsAndActivatesTheWindow) {
    Start("");
    const HWND w = Popup(0, 0, 640, 480, WS_EX_TOPMOST);
    ASSERT_NE(w, 0);
    std::vector<UINT> order;
    // Nothing has been pumped yet, so the record holds just what was sent during creation; a paint
    // would wait for the message loop.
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
    // The child's position counts from the parent's client area, and a bare popup has no frame to
    // add: 10 + 5 = 15 and 20 + 6 = 26.
    EXPECT_EQ(r.left, 15);
    EXPECT_EQ(r.top, 26);
    EXPECT_TRUE(IsChild(top, child));
    // A child goes with its parent.
    DestroyWindow(top);
    EXPECT_FALSE(IsWindow(child));
    EXPECT_EQ(GetWindowWord(child, GWW_ID), 0);
}

TEST_F(Windows, TheStandardControlsAreSystemClassesAndAProgramClassOfTheirNameTakesTheirPlace) {
    Start("");
    const HWND top = Popup(0, 0, 200, 100);
    const auto make = [top](const char* cls) {
        return CreateWindow(cls, "x", WS_CHILD, 0, 0, 50, 20, top, 1, w16::kProgramInstance, nullptr);
    };
    for (const char* cls : {"static", "BUTTON", "Edit"}) {
        const HWND c = make(cls);
        ASSERT_NE(c, 0) << cls;
        // Default handling answers 0 here, so a nonzero code shows that the control's own
        // procedure replied.
        EXPECT_NE(SendMessage(c, WM_GETDLGCODE, 0, 0), 0) << cls;
        EXPECT_FALSE(UnregisterClass(cls, w16::kProgramInstance)) << "the system's classes stay";
        DestroyWindow(c);
    }
    EXPECT_EQ(make("listbox"), 0);

    WNDCLASS own{};
    own.lpfnWndProc = RecordingProc;
    own.lpszClassName = "Button";
    ASSERT_TRUE(RegisterClass(&own));
    // Drops the messages of the parent's creation, which would otherwise satisfy the check below.
    received.clear();
    const HWND mine = make("button");
    ASSERT_NE(mine, 0);
    EXPECT_FALSE(received.empty()) << "the program's own class made it";
    // A class cannot be unregistered while a window of it exists.
    DestroyWindow(mine);
    ASSERT_TRUE(UnregisterClass("BUTTON", w16::kProgramInstance));
    const HWND system = make("button");
    EXPECT_EQ(SendMessage(system, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);
}

TEST_F(Windows, TopmostWindowsStayInFront) {
    Start("");
    const HWND topmost = Popup(0, 0, 100, 100, WS_EX_TOPMOST);
    // Created later, it would cover the first window if that one were not topmost.
    const HWND plain = Popup(0, 0, 100, 100);
    EXPECT_EQ(w16::user::TopLevelWindows().front(), topmost);
    EXPECT_EQ(w16::user::WindowFromScreenPoint(10, 10), topmost);
    (void)plain;
}

TEST_F(Windows, SysCloseDestroysAndQuitDestroysEveryWindow) {
    Start("syscommand CLOSE\nwait 100\nquit\nwait 100\n");
    const HWND a = Popup(0, 0, 100, 100);
    const HWND b = Popup(10, 10, 100, 100);
    // The ticks wake GetMessage between the two scripted steps, so the state with one window
    // closed and the other still open can be seen.
    KeepTicking();
    PumpUntil([b](const MSG&) { return !IsWindow(b); });
    EXPECT_TRUE(IsWindow(a));
    PumpUntil([a](const MSG&) { return !IsWindow(a); });
    EXPECT_TRUE(w16::user::TopLevelWindows().empty());
}

// An owned window, a dialog over its owner, stands in front of it even when the owner is topmost.
TEST_F(Windows, OwnedWindowsStandInFrontOfTheirOwner) {
    Start("");
    const HWND saver = Popup(0, 0, 640, 480, WS_EX_TOPMOST);
    // For a popup the parent argument names the owner, so the prompt is not clipped to it as a
    // child would be.
    const HWND prompt = CreateWindow("Recording", "", WS_POPUP | WS_VISIBLE, 10, 10, 100, 100, saver, 0,
                                     w16::kProgramInstance, nullptr);
    const HWND other = Popup(0, 0, 100, 100);
    EXPECT_EQ(w16::user::TopLevelWindows(), (std::vector<HWND>{prompt, saver, other}));
    ShowWindow(saver, SW_HIDE);
    ShowWindow(saver, SW_SHOW);  // shown again, it comes to the front with what it owns before it
    EXPECT_EQ(w16::user::TopLevelWindows(), (std::vector<HWND>{prompt, saver, other}));
}

}  // namespace
}  // namespace usertest
