// The message queue's order, timers on the virtual clock, registered messages and the message-filter hook.
#include "user_fixture.h"

namespace usertest {
namespace {

class Queue : public UserTest {};

TEST_F(Queue, TakesPostedThenInputThenPaintThenTimer) {
    Start("key A\nwait 100\n");
    const HWND w = Popup(0, 0, 100, 100);
    ASSERT_NE(w, 0);
    MSG m;
    while (PeekMessage(&m, 0, 0, 0, PM_REMOVE)) DispatchMessage(&m);  // the window's first paint

    ASSERT_EQ(SetTimer(w, 7, 1, nullptr), 7);
    InvalidateRect(w, nullptr, TRUE);
    PostMessage(w, WM_USER + 5, 1, 2);
    ASSERT_TRUE(Display().Wait(w16::display::Display::kForever));  // the script's key is now waiting

    std::vector<UINT> order;
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(GetMessage(&m, 0, 0, 0));
        order.push_back(m.message);
        DispatchMessage(&m);
    }
    EXPECT_EQ(order, (std::vector<UINT>{WM_USER + 5, WM_KEYDOWN, WM_CHAR, WM_KEYUP, WM_PAINT, WM_TIMER}));
    EXPECT_EQ(m.wParam, 7);
    EXPECT_EQ(m.hwnd, w);
}

TEST_F(Queue, TimersFallDueOnTheVirtualClockAndOneWaitsAtATime) {
    Start("wait 1000\nquit\n");
    const HWND w = Popup(0, 0, 10, 10);
    SetTimer(w, 1, 200, nullptr);
    std::vector<DWORD> times;
    PumpUntil([&](const MSG& m) {
        if (m.message == WM_TIMER) times.push_back(m.time);
        return times.size() == 4;
    });
    // Each period starts when its message is taken, and the clock jumps straight to the due time.
    EXPECT_EQ(times, (std::vector<DWORD>{200, 400, 600, 800}));
    EXPECT_EQ(GetTickCount(), 800u);

    EXPECT_TRUE(KillTimer(w, 1));
    EXPECT_FALSE(KillTimer(w, 1));
}

// The platform's timers run on its system timer: none falls due more often than once a tick (55 ms), so an
// interval of 0 (what a configuration stores for a speed that is no number) does not run a saver at 1000
// steps a second; a longer interval is kept to the millisecond.
TEST_F(Queue, NoTimerFallsDueMoreOftenThanTheSystemTimerTicks) {
    Start("wait 7000\nquit\n");
    const HWND w = Popup(0, 0, 10, 10);
    struct Case {
        UINT elapse;
        DWORD period;
    };
    const Case cases[] = {{0, 55}, {1, 55}, {54, 55}, {55, 55}, {56, 56}, {200, 200}};
    for (UINT id = 0; id < std::size(cases); ++id) ASSERT_EQ(SetTimer(w, id + 1, cases[id].elapse, nullptr), id + 1);
    std::vector<std::vector<DWORD>> times(std::size(cases));
    PumpUntil(
        [&](const MSG& m) {
            if (m.message == WM_TIMER && m.hwnd == w && m.time <= 6000) times[m.wParam - 1].push_back(m.time);
            return m.message == WM_TIMER && m.time > 6000;
        },
        5000);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].elapse);
        ASSERT_EQ(times[i].size(), 6000 / cases[i].period);
        for (size_t k = 0; k < times[i].size(); ++k) EXPECT_EQ(times[i][k], (k + 1) * cases[i].period);
    }
}

// GetMessagePos and GetMessageTime tell of the last message taken off the queue, whatever the cursor has done
// since: a control that hit-tests with them sees where its press was. A look ahead does not change them.
TEST_F(Queue, MessagePositionIsThatOfTheLastMessageTaken) {
    Start("move 30 40\nwait 20\ndown left\nwait 100\nquit\n");
    Popup(0, 0, 100, 100);
    MSG taken;
    PumpUntil([&](const MSG& m) {
        taken = m;
        return m.message == WM_LBUTTONDOWN;
    });
    EXPECT_EQ(GetMessagePos(), static_cast<DWORD>(MAKELONG(30, 40)));
    EXPECT_EQ(GetMessageTime(), 20);

    SetCursorPos(60, 70);
    MSG ahead;
    ASSERT_TRUE(PeekMessage(&ahead, 0, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_NOREMOVE));
    EXPECT_EQ(ahead.pt.x, 60);
    EXPECT_EQ(GetMessagePos(), static_cast<DWORD>(MAKELONG(30, 40)));
    ASSERT_TRUE(PeekMessage(&ahead, 0, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE));
    EXPECT_EQ(GetMessagePos(), static_cast<DWORD>(MAKELONG(60, 70)));
}

std::vector<Received> callbackCalls;

void CALLBACK TimerCallback(HWND window, UINT message, UINT id, DWORD time) {
    callbackCalls.push_back({window, message, static_cast<WPARAM>(id), static_cast<LPARAM>(time)});
}

TEST_F(Queue, TimerWithProcedureCallsItInsteadOfTheWindow) {
    Start("wait 500\nquit\n");
    const HWND w = Popup(0, 0, 10, 10);
    received.clear();
    SetTimer(w, 3, 100, TimerCallback);
    const UINT threadTimer = SetTimer(0, 0, 150, TimerCallback);
    ASSERT_NE(threadTimer, 0);
    int timers = 0;
    PumpUntil([&](const MSG& m) { return m.message == WM_TIMER && ++timers == 3; });
    // 100: window timer, 150: the thread's timer, 200: window timer; none of them reached the window.
    std::vector<std::pair<HWND, LPARAM>> calls;
    for (const Received& r : callbackCalls) calls.push_back({r.window, r.lParam});
    EXPECT_EQ(calls, (std::vector<std::pair<HWND, LPARAM>>{{w, 100}, {0, 150}, {w, 200}}));
    EXPECT_TRUE(Of(WM_TIMER).empty());  // the window procedure heard none of them
    EXPECT_TRUE(KillTimer(0, threadTimer));
}

TEST_F(Queue, QuitMessageEndsTheLoopWithItsCode) {
    Start("");
    PostMessage(0, WM_USER, 0, 0);
    PostQuitMessage(5);
    MSG m;
    EXPECT_TRUE(GetMessage(&m, 0, 0, 0));  // posted messages still come first
    EXPECT_EQ(m.message, WM_USER);
    EXPECT_FALSE(GetMessage(&m, 0, 0, 0));
    EXPECT_EQ(m.message, WM_QUIT);
    EXPECT_EQ(m.wParam, 5);
}

TEST_F(Queue, QuitRequestEndsAProgramWhoseWindowPostsTheQuitMessage) {
    Start("wait 10\nquit\n");
    const HWND w = Popup(0, 0, 10, 10);
    answer = [w](HWND h, UINT m, WPARAM, LPARAM, LRESULT&) {
        if (h == w && m == WM_DESTROY) PostQuitMessage(0);
        return false;
    };
    MSG m;
    int taken = 0;
    while (GetMessage(&m, 0, 0, 0)) {
        DispatchMessage(&m);
        ASSERT_LT(++taken, 100);
    }
    EXPECT_EQ(m.message, WM_QUIT);
    EXPECT_FALSE(IsWindow(w));
}

TEST_F(Queue, FilteredPeekLeavesOtherInputWaitingInOrder) {
    Start("key A\nclick 5 5\nwait 10\n");
    const HWND w = Popup(0, 0, 10, 10);
    MSG m;
    while (PeekMessage(&m, 0, 0, 0, PM_REMOVE)) DispatchMessage(&m);
    // The key comes first; a peek for something else takes it from the display and leaves it queued.
    ASSERT_TRUE(Display().Wait(w16::display::Display::kForever));
    EXPECT_FALSE(PeekMessage(&m, 0, WM_USER, WM_USER, PM_REMOVE));
    ASSERT_TRUE(Display().Wait(w16::display::Display::kForever));
    // Only the button press is asked for; the keys stay queued and come next, in their order.
    ASSERT_TRUE(PeekMessage(&m, 0, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE));
    EXPECT_EQ(m.message, WM_LBUTTONDOWN);
    EXPECT_EQ(m.hwnd, w);
    std::vector<UINT> rest;
    while (PeekMessage(&m, 0, 0, 0, PM_REMOVE)) rest.push_back(m.message);
    EXPECT_EQ(rest, (std::vector<UINT>{WM_KEYDOWN, WM_CHAR, WM_KEYUP, WM_MOUSEMOVE, WM_LBUTTONUP}));
}

TEST_F(Queue, RegisteredMessagesAreOneNumberPerName) {
    Start("");
    const UINT a = RegisterWindowMessage("ScreenSaver.Tovara");
    EXPECT_GE(a, 0xC000);
    EXPECT_EQ(RegisterWindowMessage("SCREENSAVER.TOVARA"), a);
    EXPECT_NE(RegisterWindowMessage("ScreenSaver.Kunura"), a);
    EXPECT_EQ(RegisterWindowMessage(""), 0);
}

TEST_F(Queue, PostingToAStaleWindowFails) {
    Start("");
    const HWND w = Popup(0, 0, 10, 10);
    DestroyWindow(w);
    EXPECT_FALSE(PostMessage(w, WM_USER, 0, 0));
    EXPECT_EQ(SendMessage(w, WM_USER, 0, 0), 0);
    EXPECT_EQ(SetTimer(w, 1, 10, nullptr), 0);
}

// Two filter hooks: the newer is called first and may pass the message along its chain.
FARPROC olderChain = nullptr;
FARPROC newerChain = nullptr;
std::vector<std::string> hookCalls;

DWORD CALLBACK OlderHook(int16_t code, WPARAM, LPARAM lParam) {
    hookCalls.push_back("older " + std::to_string(code) + " " +
                        std::to_string(reinterpret_cast<LPMSG>(lParam)->message));
    return 7;
}

DWORD CALLBACK NewerHook(int16_t code, WPARAM wParam, LPARAM lParam) {
    hookCalls.push_back("newer " + std::to_string(code));
    if (code == MSGF_MESSAGEBOX) return 0;
    return DefHookProc(code, wParam, lParam, &newerChain);
}

TEST_F(Queue, MessageFilterHooksChain) {
    Start("");
    MSG m{0, WM_KEYDOWN, VK_F1, 0, 0, {}};
    EXPECT_FALSE(CallMsgFilter(&m, MSGF_DIALOGBOX));  // nothing installed

    olderChain = SetWindowsHook(WH_MSGFILTER, reinterpret_cast<FARPROC>(OlderHook));
    EXPECT_EQ(olderChain, nullptr);
    newerChain = SetWindowsHook(WH_MSGFILTER, reinterpret_cast<FARPROC>(NewerHook));
    EXPECT_EQ(newerChain, reinterpret_cast<FARPROC>(OlderHook));

    EXPECT_TRUE(CallMsgFilter(&m, MSGF_DIALOGBOX));
    EXPECT_FALSE(CallMsgFilter(&m, MSGF_MESSAGEBOX));
    EXPECT_EQ(hookCalls, (std::vector<std::string>{"newer 0", "older 0 256", "newer 1"}));

    // Once the older hook is removed, the chain no longer reaches it.
    hookCalls.clear();
    EXPECT_TRUE(UnhookWindowsHook(WH_MSGFILTER, reinterpret_cast<FARPROC>(OlderHook)));
    EXPECT_FALSE(CallMsgFilter(&m, MSGF_DIALOGBOX));
    EXPECT_EQ(hookCalls, (std::vector<std::string>{"newer 0"}));
    EXPECT_TRUE(UnhookWindowsHook(WH_MSGFILTER, reinterpret_cast<FARPROC>(NewerHook)));
    EXPECT_FALSE(UnhookWindowsHook(WH_MSGFILTER, reinterpret_cast<FARPROC>(NewerHook)));
}

}  // namespace
}  // namespace usertest
