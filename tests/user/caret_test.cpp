// The caret: shown by inverting its rectangle, hidden cumulatively, blinking on the display's clock in the
// waits of the queue (never as a message), off while its window paints, and gone with its window.
#include "user_fixture.h"

namespace usertest {
namespace {

constexpr uint32_t kBlack = 0x000000, kWhite = 0xFFFFFF;

class Caret : public UserTest {
protected:
    // A black window at the screen's top left, painted, with a caret of 2 x 10 at (10, 10), not yet shown.
    HWND Open(const std::string& script) {
        Start(script);
        const HWND w = Popup(0, 0, 100, 100);
        Settle();
        CreateCaret(w, 0, 2, 10);
        SetCaretPos(10, 10);
        return w;
    }
    void Settle() {
        MSG m;
        while (PeekMessage(&m, 0, 0, 0, PM_REMOVE)) DispatchMessage(&m);
    }
    uint32_t At(int x, int y) { return Display().Screen().Pixel(x, y); }
    // Whether the caret shows: its corners inverted, the pixels round it not.
    bool Shows() {
        const bool on = At(10, 10) == kWhite && At(11, 19) == kWhite;
        EXPECT_EQ(At(12, 10), kBlack);
        EXPECT_EQ(At(10, 20), kBlack);
        if (!on) {
            EXPECT_EQ(At(10, 10), kBlack);
        }
        return on;
    }
    void TearDown() override {
        DestroyCaret();
        UserTest::TearDown();
    }
};

TEST_F(Caret, ShowsOnlyWhenEveryHideIsUndone) {
    const HWND w = Open("");
    EXPECT_FALSE(Shows()) << "a caret is made hidden";
    ShowCaret(w);
    EXPECT_TRUE(Shows());
    HideCaret(w);
    HideCaret(0);  // no window: the caret's own
    EXPECT_FALSE(Shows());
    ShowCaret(w);
    EXPECT_FALSE(Shows());
    ShowCaret(w);
    EXPECT_TRUE(Shows());
    ShowCaret(w);  // more shows than hides change nothing
    HideCaret(w);
    EXPECT_FALSE(Shows());
    ShowCaret(w);

    // Another window's calls do not reach it.
    const HWND other = Popup(200, 0, 50, 50);
    HideCaret(other);
    EXPECT_TRUE(Shows());

    SetCaretPos(30, 40);
    POINT p{};
    GetCaretPos(&p);
    EXPECT_EQ(p.x, 30);
    EXPECT_EQ(p.y, 40);
    EXPECT_EQ(At(10, 10), kBlack) << "the old place is as it was";
    EXPECT_EQ(At(30, 40), kWhite);
    EXPECT_EQ(At(31, 49), kWhite);
}

TEST_F(Caret, BlinksInTheWaitsOnTheClockAndNeverAsAMessage) {
    const HWND w = Open("wait 2000\nkey A\nquit\n");
    ShowCaret(w);  // at time 0
    received.clear();
    std::vector<UINT> taken;
    PumpUntil([&](const MSG& m) {
        taken.push_back(m.message);
        return m.message == WM_KEYDOWN;
    });
    EXPECT_EQ(taken, std::vector<UINT>{WM_KEYDOWN}) << "the blinks brought no message";
    EXPECT_EQ(GetTickCount(), 2000u);
    // Off at 530, on at 1060, off at 1590: off at 2000.
    EXPECT_FALSE(Shows());
    EXPECT_EQ(GetCaretBlinkTime(), 530u);
}

TEST_F(Caret, BlinksOnTheTicksAndShowsAtOnceAfterAMove) {
    const HWND w = Open("wait 1300\nquit\n");
    KeepTicking();
    ShowCaret(w);
    std::vector<std::pair<DWORD, bool>> seen;
    bool moved = false;
    PumpUntil([&](const MSG& m) {
        if (m.message != WM_TIMER) return false;
        if (!moved && m.time >= 600) {
            // Off since 530; a move shows it at once and starts the blink afresh.
            EXPECT_FALSE(Shows());
            moved = true;
            SetCaretPos(10, 10);
        }
        seen.push_back({m.time, Shows()});
        return m.time >= 1250;
    });
    for (const auto& [time, shows] : seen) {
        SCOPED_TRACE(time);
        const bool expected = time < 530 || (time >= 605 && time < 605 + 530) || time >= 605 + 530 + 530;
        EXPECT_EQ(shows, expected);
    }
}

TEST_F(Caret, IsOffWhileItsWindowPaintsAndBackAfter) {
    const HWND w = Open("");
    ShowCaret(w);
    int paints = 0;
    answer = [&](HWND window, UINT message, WPARAM, LPARAM, LRESULT& result) {
        if (window != w || message != WM_PAINT) return false;
        PAINTSTRUCT ps;
        const HDC dc = BeginPaint(window, &ps);
        EXPECT_FALSE(Shows()) << "taken away before the window paints";
        const RECT r{0, 0, 100, 100};
        FillRect(dc, &r, GetStockObject(BLACK_BRUSH));
        EndPaint(window, &ps);
        ++paints;
        result = 0;
        return true;
    };
    InvalidateRect(w, nullptr, TRUE);
    Settle();
    EXPECT_EQ(paints, 1);
    EXPECT_TRUE(Shows()) << "and shown again over what it painted";
}

TEST_F(Caret, GoesWithItsWindowAndWithDestroyCaret) {
    const HWND w = Open("");
    ShowCaret(w);
    DestroyCaret();
    EXPECT_FALSE(Shows());
    ShowCaret(w);
    EXPECT_FALSE(Shows()) << "no caret is left to show";

    CreateCaret(w, 0, 0, 0);  // a border's size: one pixel
    SetCaretPos(10, 10);
    ShowCaret(w);
    EXPECT_EQ(At(10, 10), kWhite);
    EXPECT_EQ(At(11, 10), kBlack);
    EXPECT_EQ(At(10, 11), kBlack);
    DestroyWindow(w);
    const HWND next = Popup(0, 0, 100, 100);
    Settle();
    SetCaretPos(10, 10);
    ShowCaret(next);
    EXPECT_EQ(At(10, 10), kBlack) << "the caret went with its window";
}

}  // namespace
}  // namespace usertest
