// The default saver window, driven message by message: the close gate with protection on and off, the
// mouse-distance test in 16 bits, the cursor nudge at the screen's edges, and the input method around the
// run. The whole programs are run from scripts in the end-to-end tests; this is what they cannot reach.
#include <gtest/gtest.h>

#include <cstring>

#include "host.h"
#include "host_display.h"
#include "settings_folder.h"
#include "w16/kernel/faults.h"
#include "w16/kernel/handle_ranges.h"

namespace {

class SaverWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        HostScreen();
        hostInstance = w16::kProgramInstance;
        LoadString(hostInstance, 1007, hostTexts.saverSection, sizeof hostTexts.saverSection);
        saverImeWasOn = 0;
        mouseBaselineSet = 0;
        mouseBaseline = {};
        closeGateBusy = 0;
    }
    void TearDown() override {
        if (IsWindow(saverWindow)) DestroyWindow(saverWindow);
        UnregisterClass("WindowsScreenSaverClass", hostInstance);
        saverWindow = 0;
        DropMessages();
        w16::faults::SetForTesting("");
    }

    void Protect(bool on) {
        profile.Write("control.ini", std::string("[ScreenSaver.HostTest]\r\nPWProtected=") + (on ? "1" : "0") + "\r\n");
    }
    // The unlock prompt's procedure gets no callable instance, so a protected saver's gate answers no at once.
    static void RefuseEveryPrompt() { w16::faults::SetForTesting("MakeProcInstance"); }
    HWND Open() {
        EXPECT_EQ(CreateSaverWindow(hostInstance, 0, SW_SHOWNORMAL, (LPSTR) "/s"), 1);
        DropMessages();
        return saverWindow;
    }
    // How many WM_CLOSE messages the window has been posted. Every waiting message is taken off the queue
    // undispatched (the cursor moves that the nudge makes among them), but for painting.
    int PostedCloses() {
        int closes = 0;
        MSG msg;
        while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_CLOSE && msg.hwnd == saverWindow) closes++;
            if (msg.message == WM_PAINT) DispatchMessage(&msg);
        }
        return closes;
    }
    static POINT Cursor() {
        POINT p;
        GetCursorPos(&p);
        return p;
    }
    LRESULT Move(int16_t x, int16_t y) {
        SetCursorPos(x, y);
        return SendMessage(saverWindow, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    }

    support::SettingsFolder profile{support::SettingsFolder::For::ThisProcess};
};

TEST_F(SaverWindowTest, CoversTheScreenAsATopmostPopup) {
    HWND window = Open();
    ASSERT_TRUE(window);
    EXPECT_EQ((DWORD)GetWindowLong(window, GWL_STYLE) & (WS_POPUP | WS_VISIBLE), WS_POPUP | WS_VISIBLE);
    EXPECT_TRUE(GetWindowLong(window, GWL_EXSTYLE) & WS_EX_TOPMOST);
    RECT r;
    GetWindowRect(window, &r);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.right, 640);
    EXPECT_EQ(r.bottom, 480);
    // Only one saver at a time: with a previous instance nothing is made.
    HWND first = saverWindow;
    EXPECT_EQ(CreateSaverWindow(hostInstance, 0x0500, SW_SHOWNORMAL, (LPSTR) "/s"), 0);
    EXPECT_EQ(saverWindow, first);
}

TEST_F(SaverWindowTest, UnprotectedSaverClosesOnceOnTheFirstEndingInput) {
    Protect(false);
    Open();
    SendMessage(saverWindow, WM_KEYDOWN, 'A', 0);
    EXPECT_EQ(closeGateBusy, 1);
    EXPECT_EQ(PostedCloses(), 1);
    // Closing: further input is answered 0 and asks nothing more.
    EXPECT_EQ(SendMessage(saverWindow, WM_SYSKEYDOWN, VK_MENU, 0), 0);
    EXPECT_EQ(SendMessage(saverWindow, WM_LBUTTONDOWN, 0, 0), 0);
    EXPECT_EQ(PostedCloses(), 0);
}

TEST_F(SaverWindowTest, InputThatDoesNotEndTheSaverPassesBy) {
    Protect(false);
    Open();
    const UINT passing[] = {WM_KEYUP,         WM_CHAR,          WM_SYSKEYUP, WM_LBUTTONUP,
                            WM_LBUTTONDBLCLK, WM_RBUTTONDBLCLK, WM_MBUTTONUP};
    for (UINT message : passing) SendMessage(saverWindow, message, 0, 0);
    EXPECT_EQ(closeGateBusy, 0);
    EXPECT_EQ(PostedCloses(), 0);
}

// A refusal, here a protected saver whose prompt cannot come up (the scripted runs answer the real prompt
// with no), leaves the saver running with the focus, and a baseline that depends on what asked.
TEST_F(SaverWindowTest, RefusedMouseMoveTakesANewBaseline) {
    Protect(true);
    RefuseEveryPrompt();
    Open();
    Move(100, 100);
    EXPECT_EQ(mouseBaselineSet, 1);
    EXPECT_EQ(mouseBaseline.x, 100);
    Move(105, 100);
    EXPECT_EQ(PostedCloses(), 0);
    EXPECT_EQ(closeGateBusy, 0);
    EXPECT_EQ(GetFocus(), saverWindow);
    EXPECT_EQ(mouseBaselineSet, 0);
    Move(106, 100);  // only the new baseline
    EXPECT_EQ(mouseBaselineSet, 1);
    EXPECT_EQ(mouseBaseline.x, 106);
}

TEST_F(SaverWindowTest, RefusedKeyKeepsTheOldBaseline) {
    Protect(true);
    RefuseEveryPrompt();
    Open();
    Move(100, 100);
    SendMessage(saverWindow, WM_KEYDOWN, 'A', 0);
    EXPECT_EQ(closeGateBusy, 0);
    EXPECT_EQ(mouseBaselineSet, 1);
    EXPECT_EQ(mouseBaseline.x, 100);
    // Protection switched off meanwhile: the flag is read at every input.
    Protect(false);
    Move(102, 102);
    EXPECT_EQ(PostedCloses(), 1);
}

TEST_F(SaverWindowTest, GateRunningAnswersInputWithZero) {
    Protect(false);
    Open();
    closeGateBusy = 1;
    EXPECT_EQ(SendMessage(saverWindow, WM_KEYDOWN, 'A', 0), 0);
    EXPECT_EQ(PostedCloses(), 0);
    // While the gate runs the prompt may take the activation.
    EXPECT_NE(SendMessage(saverWindow, WM_NCACTIVATE, FALSE, 0), 0);
    closeGateBusy = 0;
    EXPECT_EQ(SendMessage(saverWindow, WM_NCACTIVATE, FALSE, 0), 0);
}

// The distance is summed in 16 bits, as the cursor position is kept: a jump of 32768 on one axis wraps to
// a negative distance, which never counts as a move.
TEST_F(SaverWindowTest, MouseDistanceCountsInSixteenBits) {
    Protect(false);
    Open();
    struct Case {
        int16_t dx, dy;
        bool closes;
    };
    const Case cases[] = {
        {2, 1, false}, {-3, 0, false}, {0, -3, false}, {-1, 2, false},
        {2, 2, true},  {-4, 0, true},  {0, 4, true},   {-2, -2, true},
    };
    for (const Case& c : cases) {
        closeGateBusy = 0;
        SetCursorPos(300, 200);
        mouseBaselineSet = 1;
        mouseBaseline = {(int16_t)(300 - c.dx), (int16_t)(200 - c.dy)};
        SendMessage(saverWindow, WM_MOUSEMOVE, 0, 0);
        EXPECT_EQ(PostedCloses(), c.closes ? 1 : 0) << c.dx << "," << c.dy;
    }
    closeGateBusy = 0;
    mouseBaselineSet = 1;
    mouseBaseline = {(int16_t)(300 - 32768), 200};
    SendMessage(saverWindow, WM_MOUSEMOVE, 0, 0);
    EXPECT_EQ(PostedCloses(), 0);
}

TEST_F(SaverWindowTest, FirstMoveOrDeactivationOnlyTakesTheBaseline) {
    Protect(false);
    Open();
    Move(5, 5);
    EXPECT_EQ(PostedCloses(), 0);
    mouseBaselineSet = 0;
    SetCursorPos(600, 400);
    SendMessage(saverWindow, WM_ACTIVATE, WA_INACTIVE, 0);
    EXPECT_EQ(PostedCloses(), 0);
    EXPECT_EQ(mouseBaseline.x, 600);
    SendMessage(saverWindow, WM_ACTIVATEAPP, FALSE, 0);
    EXPECT_EQ(PostedCloses(), 0);
    SetCursorPos(590, 400);
    SendMessage(saverWindow, WM_ACTIVATE, WA_ACTIVE, 0);  // being activated: no test
    EXPECT_EQ(PostedCloses(), 0);
    SendMessage(saverWindow, WM_ACTIVATEAPP, FALSE, 0);
    EXPECT_EQ(PostedCloses(), 1);
}

TEST_F(SaverWindowTest, ButtonPressNudgesTheCursorOnePixelUp) {
    Protect(true);
    RefuseEveryPrompt();
    Open();
    struct Case {
        int16_t x, y;
        int16_t endX, endY;
    };
    const Case cases[] = {
        {100, 100, 101, 99},   // away from the edges: right and up
        {639, 479, 638, 478},  // the bottom-right pixel: left and up
        {100, 479, 101, 478},  // the bottom edge: the move right took effect
        {639, 100, 639, 99},   // the right edge: the move down took effect, x stays at the edge
    };
    const UINT presses[] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
    for (UINT press : presses) {
        for (const Case& c : cases) {
            SetCursorPos(c.x, c.y);
            SendMessage(saverWindow, press, 0, 0);
            POINT p = Cursor();
            EXPECT_EQ(p.x, c.endX) << c.x << "," << c.y;
            EXPECT_EQ(p.y, c.endY) << c.x << "," << c.y;
        }
    }
    EXPECT_EQ(PostedCloses(), 0);
}

TEST_F(SaverWindowTest, SwallowsTheCommandsThatWouldStartOrCloseASaver) {
    Protect(false);
    Open();
    EXPECT_EQ(SendMessage(saverWindow, WM_SYSCOMMAND, SC_SCREENSAVE, 0), 0);
    EXPECT_EQ(SendMessage(saverWindow, WM_SYSCOMMAND, SC_CLOSE, 0), 0);
    DropMessages();
    EXPECT_TRUE(IsWindow(saverWindow));
    EXPECT_EQ(closeGateBusy, 0);
}

TEST_F(SaverWindowTest, InputMethodComesBackOnlyIfItWasOn) {
    for (BOOL before : {TRUE, FALSE}) {
        WINNLSEnableIME(0, before);
        Open();
        EXPECT_FALSE(HostScreen().ImeEnabled());
        EXPECT_EQ(saverImeWasOn != 0, before != 0);
        DestroyWindow(saverWindow);
        EXPECT_EQ(HostScreen().ImeEnabled(), before != 0);
        MSG msg;
        EXPECT_TRUE(PeekMessage(&msg, 0, WM_QUIT, WM_QUIT, PM_REMOVE));
        UnregisterClass("WindowsScreenSaverClass", hostInstance);
        DropMessages();
    }
    WINNLSEnableIME(0, TRUE);
}

}  // namespace
