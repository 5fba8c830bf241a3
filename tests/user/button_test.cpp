// The button control: push buttons clicked by the mouse (the capture while held, the click on release on
// the button) and by Space, automatic check boxes that flip themselves, the state messages, the default
// style, group boxes the mouse passes through, and the greyed, pressed and focused looks.
#include "controls_fixture.h"

#include "w16/user/core/metrics.h"

namespace usertest {
namespace {

class Button : public ControlsTest {
protected:
    // A push button of 80 x 28 at (10, 10), its text in the middle.
    HWND Push(const std::string& text = "OK", DWORD kind = BS_PUSHBUTTON) {
        return Control("button", text, kind | WS_TABSTOP, 10, 10, 80, 28, 7);
    }
    WORD State(HWND b) { return static_cast<WORD>(SendMessage(b, BM_GETSTATE, 0, 0)); }
    // The top left of a push button's face: the light of a raised face, the shade of a pressed one.
    bool LooksPressed() { return At(13, 11) == kGrey; }
};

const RECT kText{42, 16, 58, 32};  // where "OK" stands on the button

TEST_F(Button, MouseClicksOnReleaseOnTheButtonAndHoldsTheCaptureMeanwhile) {
    Open(
        "move 30 20\ndown left\nwait 10\nmove 200 200\nwait 10\nup left\nwait 10\n"
        "move 30 20\ndown left\nwait 10\nup left\nwait 10\nquit\n");
    const HWND b = Push();
    EXPECT_FALSE(LooksPressed());
    received.clear();
    // Dispatches up to the next message of this kind to the button, and paints.
    const auto upTo = [&](UINT message) {
        PumpUntil([&](const MSG& m) { return m.message == message && m.hwnd == b; });
        Settle();
    };
    upTo(WM_LBUTTONDOWN);
    EXPECT_EQ(GetCapture(), b);
    EXPECT_EQ(GetFocus(), b) << "a press takes the focus";
    EXPECT_TRUE(State(b) & BST_PUSHED);
    EXPECT_TRUE(LooksPressed());
    PumpUntil([&](const MSG& m) { return m.message == WM_MOUSEMOVE && m.hwnd == b && m.pt.x == 200; });
    Settle();  // off the button, still held: no longer pressed
    EXPECT_EQ(GetCapture(), b);
    EXPECT_FALSE(State(b) & BST_PUSHED);
    EXPECT_FALSE(LooksPressed());
    upTo(WM_LBUTTONUP);
    EXPECT_EQ(GetCapture(), 0);
    EXPECT_TRUE(Notes(b).empty()) << "released off the button: no click";
    upTo(WM_LBUTTONUP);
    EXPECT_EQ(Notes(b), std::vector<WORD>{BN_CLICKED});
    EXPECT_EQ(GetCapture(), 0);
    EXPECT_FALSE(LooksPressed());
}

TEST_F(Button, SpaceClicksOnItsReleaseUnlessTheFocusWentFirst) {
    Open("keydown SPACE\nwait 10\nkeyup SPACE\nwait 10\nkeydown SPACE\nwait 10\nkeyup SPACE\nwait 10\nquit\n");
    const HWND b = Push();
    const HWND other = Push("Other");
    MoveWindow(other, 100, 10, 80, 28, TRUE);
    SetFocus(b);
    received.clear();
    PumpUntil([](const MSG& m) { return m.message == WM_KEYDOWN; });
    Settle();
    EXPECT_TRUE(LooksPressed());
    EXPECT_TRUE(Notes(b).empty());
    PumpUntil([](const MSG& m) { return m.message == WM_KEYUP; });
    EXPECT_EQ(Notes(b), std::vector<WORD>{BN_CLICKED});

    PumpUntil([](const MSG& m) { return m.message == WM_KEYDOWN; });
    EXPECT_TRUE(State(b) & BST_PUSHED);
    SetFocus(other);  // the press ends without a click, and the release goes to the other button
    EXPECT_FALSE(State(b) & BST_PUSHED);
    PumpUntil([](const MSG& m) { return m.message == WM_KEYUP; });
    EXPECT_EQ(Notes(b).size(), 1u);
    EXPECT_TRUE(Notes(other).empty());
}

TEST_F(Button, AutomaticBoxesTurnToTheirNextStateBeforeTheParentHearsOfTheClick) {
    Open("");
    struct Case {
        DWORD kind;
        std::vector<int> states;  // after each of three clicks
    };
    const Case cases[] = {
        {BS_AUTOCHECKBOX, {1, 0, 1}},
        {BS_AUTO3STATE, {1, 2, 0}},
        {BS_CHECKBOX, {0, 0, 0}},  // a box of the program's own: it sets the mark itself
        {BS_3STATE, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const HWND box = Control("button", "Box", c.kind, 10, 10, 100, 20, 8);
        std::vector<int> states, heard;
        answer = [&](HWND w, UINT message, WPARAM, LPARAM lParam, LRESULT&) {
            if (w == parent_ && message == WM_COMMAND && LOWORD(lParam) == box)
                heard.push_back(static_cast<int>(SendMessage(box, BM_GETCHECK, 0, 0)));
            return false;
        };
        for (int i = 0; i < 3; ++i) {
            SendMessage(box, BM_CLICK, 0, 0);
            states.push_back(static_cast<int>(SendMessage(box, BM_GETCHECK, 0, 0)));
        }
        answer = nullptr;
        EXPECT_EQ(states, c.states);
        EXPECT_EQ(heard, c.states) << "the parent hears of each click after the box has changed";
        EXPECT_EQ(Notes(box), std::vector<WORD>(3, BN_CLICKED));
        DestroyWindow(box);
        received.clear();
    }
}

TEST_F(Button, AClickOnACheckBoxFlipsItAndTheMarkShows) {
    Open("click 15 20\nwait 10\nquit\n");
    const HWND box = Control("button", "Box", BS_AUTOCHECKBOX, 10, 10, 100, 20, 8);
    const int top = 10 + (20 - w16::user::metrics::kCheckSquareSide) / 2;
    EXPECT_EQ(At(16, top + 6), kWhite);
    PumpUntil([](const MSG& m) { return m.message == WM_LBUTTONUP; });
    Settle();
    EXPECT_EQ(SendMessage(box, BM_GETCHECK, 0, 0), 1);
    EXPECT_EQ(At(16, top + 6), kBlack) << "the middle of the cross";
    EXPECT_EQ(Notes(box), std::vector<WORD>{BN_CLICKED});
}

TEST_F(Button, CheckAndStateMessages) {
    Open("");
    const HWND push = Push();
    const HWND two = Control("button", "Two", BS_CHECKBOX, 10, 50, 100, 20, 8);
    const HWND three = Control("button", "Three", BS_3STATE, 10, 80, 100, 20, 9);
    struct Case {
        HWND button;
        WPARAM set;
        int check;
    };
    for (const Case c : {Case{two, 1, 1}, Case{two, 2, 1}, Case{two, 0, 0}, Case{three, 2, 2}, Case{three, 7, 2},
                         Case{three, 1, 1}, Case{push, 1, 0}}) {
        SendMessage(c.button, BM_SETCHECK, c.set, 0);
        EXPECT_EQ(SendMessage(c.button, BM_GETCHECK, 0, 0), c.check) << c.set;
        EXPECT_EQ(State(c.button) & 3, c.check);
    }
    SetFocus(three);
    EXPECT_EQ(State(three), 1 | BST_FOCUS);
    SendMessage(push, BM_SETSTATE, TRUE, 0);
    Settle();
    EXPECT_EQ(State(push), BST_PUSHED);
    EXPECT_TRUE(LooksPressed());
    SendMessage(push, BM_SETSTATE, FALSE, 0);
    Settle();
    EXPECT_EQ(State(push), 0);
    EXPECT_FALSE(LooksPressed());
}

TEST_F(Button, DialogCodesAndTheDefaultStyleBackAndForth) {
    Open("");
    struct Case {
        DWORD style;
        LRESULT code;
    };
    for (const Case c : {Case{BS_PUSHBUTTON, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON},
                         Case{BS_DEFPUSHBUTTON, DLGC_BUTTON | DLGC_DEFPUSHBUTTON}, Case{BS_AUTOCHECKBOX, DLGC_BUTTON},
                         Case{BS_3STATE, DLGC_BUTTON}, Case{BS_GROUPBOX, DLGC_STATIC}}) {
        const HWND b = Control("button", "x", c.style, 200, 200, 50, 20);
        EXPECT_EQ(SendMessage(b, WM_GETDLGCODE, 0, 0), c.code) << c.style;
        DestroyWindow(b);
    }
    // The dialog manager moves the default: the thick frame comes and goes with the style.
    const HWND b = Push("OK", BS_PUSHBUTTON | WS_GROUP);
    const auto thick = [&] { return At(11, 11) == kBlack; };
    EXPECT_FALSE(thick());
    SendMessage(b, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    Settle();
    EXPECT_TRUE(thick());
    EXPECT_EQ(SendMessage(b, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
    EXPECT_EQ(GetWindowLong(b, GWL_STYLE) & ~0x0FL, WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP)
        << "only the kind changed";
    SendMessage(b, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    Settle();
    EXPECT_FALSE(thick());
}

TEST_F(Button, GroupBoxesLetTheMouseThroughToTheControlsInsideThem) {
    Open("click 20 40\nwait 10\nclick 60 40\nwait 10\nquit\n");
    // The group box comes first, as in a template, and so lies in front of the box inside it.
    const HWND group = Control("button", "Group", BS_GROUPBOX, 5, 5, 200, 100, 11);
    const HWND box = Control("button", "Box", BS_AUTOCHECKBOX, 15, 30, 100, 20, 12);
    int ups = 0;
    PumpUntil([&](const MSG& m) { return m.message == WM_LBUTTONUP && ++ups == 2; });
    EXPECT_EQ(SendMessage(box, BM_GETCHECK, 0, 0), 0) << "two clicks: on and off again";
    EXPECT_EQ(Notes(box).size(), 2u);
    EXPECT_TRUE(Notes(group).empty());
    EXPECT_EQ(SendMessage(group, BM_CLICK, 0, 0), 0);
    EXPECT_TRUE(Notes(group).empty());
}

TEST_F(Button, GreyedWhileDisabledAndDeafToClicks) {
    Open("click 30 20\nwait 10\nquit\n");
    const HWND b = Push();
    EXPECT_GT(Count(kText, kBlack), 20);
    EnableWindow(b, FALSE);
    Settle();
    EXPECT_EQ(Count(kText, kBlack), 0);
    EXPECT_GT(Count(kText, kGrey), 20);
    SendMessage(b, BM_CLICK, 0, 0);
    PumpUntil([](const MSG& m) { return m.message == WM_LBUTTONUP; });
    EXPECT_TRUE(Notes(b).empty());
    EXPECT_EQ(Of(WM_LBUTTONUP).front().window, parent_);
}

TEST_F(Button, TheFocusedButtonHasAFocusRectangleAroundItsText) {
    Open("");
    const HWND b = Push();
    const HWND box = Control("button", "Box", BS_CHECKBOX, 10, 50, 100, 20, 8);
    // The rectangle lies a pixel outside the text's cells: on the face of a push button, on the window colour
    // of a check box, where it inverts every other pixel.
    const RECT aboveButtonText{41, 15, 59, 16};
    const RECT aboveBoxText{26, 51, 52, 52};
    EXPECT_EQ(Count(aboveButtonText, kFace), 18);
    SetFocus(b);
    Settle();
    EXPECT_EQ(Count(aboveButtonText, kFace ^ 0xFFFFFF), 9);
    EXPECT_EQ(Count(aboveBoxText, kBlack), 0);
    SetFocus(box);
    Settle();
    EXPECT_EQ(Count(aboveButtonText, kFace), 18);
    EXPECT_EQ(Count(aboveBoxText, kBlack), 13);
}

TEST_F(Button, ItsTextShowsTheShortcutAsTheLetterUnderlined) {
    Open("");
    Push("(\x1eS\x1f\xbe)");
    const std::vector<uint32_t> marked = Pixels(RECT{10, 10, 90, 38});
    Push("(S)");
    const std::vector<uint32_t> plain = Pixels(RECT{10, 10, 90, 38});
    int differ = 0;
    for (size_t i = 0; i < marked.size(); ++i) differ += marked[i] != plain[i];
    EXPECT_EQ(differ, 8) << "the underline under the S, and nothing else";
}

}  // namespace
}  // namespace usertest
