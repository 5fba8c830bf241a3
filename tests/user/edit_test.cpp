// The single-line edit control in a window: typing double-byte text at the limit and at the width, the
// caret, selection by the keyboard and the mouse, replacement, the password stars, the selection calls, the
// notifications in their order, and a keystroke that presents only the field.
#include "controls_fixture.h"

#include "w16/user/core/metrics.h"

namespace usertest {
namespace {

// A field of 160 x 28 at (10, 10) with a border, as the unlock prompt's: its text starts at x 13 on the
// screen (the border and the margin), its cells at y 16.
constexpr int kTextLeft = 13, kTextTop = 16;
const RECT kInside{11, 11, 169, 37};

class Edit : public ControlsTest {
protected:
    HWND Field(DWORD style = 0, const std::string& text = "", int width = 160) {
        return Control("edit", text, WS_BORDER | WS_TABSTOP | style, 10, 10, width, 28, 5);
    }
    std::pair<int, int> Selection(HWND field) {
        const auto s = static_cast<DWORD>(SendMessage(field, EM_GETSEL, 0, 0));
        return {LOWORD(s), HIWORD(s)};
    }
    // Runs the script until it has given `count` characters to the field.
    void Typed(HWND field, int count) {
        int chars = 0;
        PumpUntil([&](const MSG& m) { return m.message == WM_CHAR && m.hwnd == field && ++chars == count; });
        Settle();
    }
    void Keys(HWND field, int count) {
        int keys = 0;
        PumpUntil([&](const MSG& m) { return m.message == WM_KEYUP && m.hwnd == field && ++keys == count; });
        Settle();
    }
};

TEST_F(Edit, TypedDoubleByteTextStopsAtTheLimitInWholeCharacters) {
    Open("type アイウ\ntype a\ntype b\nwait 10\nquit\n");
    const HWND f = Field();
    SetFocus(f);
    SendMessage(f, EM_LIMITTEXT, 5, 0);
    received.clear();
    Typed(f, 6);  // three characters of two bytes each
    EXPECT_EQ(Text(f), Sjis("アイ")) << "the third would pass the limit of 5 bytes";
    EXPECT_EQ(Notes(f), (std::vector<WORD>{EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE, EN_MAXTEXT}));
    Typed(f, 1);
    EXPECT_EQ(Text(f), Sjis("アイ") + "a");
    Typed(f, 1);
    EXPECT_EQ(Text(f), Sjis("アイ") + "a");
    EXPECT_EQ(Notes(f).back(), EN_MAXTEXT);
    EXPECT_EQ(GetWindowTextLength(f), 5);
}

TEST_F(Edit, WithoutAutomaticScrollingTypingStopsAtTheWidthAndWithItTheTextScrolls) {
    // An 80-pixel field shows 74 pixels of text: nine half-width cells, or four full-width ones and a half.
    Open("type abcdefghijk\ntype アアアアア\nwait 10\nquit\n");
    const HWND stops = Field(0, "", 80);
    SetFocus(stops);
    Typed(stops, 11);
    EXPECT_EQ(Text(stops), "abcdefghi");
    SetWindowText(stops, "");
    Typed(stops, 10);
    EXPECT_EQ(Text(stops), Sjis("アアアア"));
    POINT caret{};
    GetCaretPos(&caret);
    EXPECT_EQ(caret.x, w16::user::metrics::kEditMargin + 64);
}

TEST_F(Edit, WithAutomaticScrollingTheTextScrollsToKeepTheCaretInView) {
    Open("type abcdefghijklmnop\nwait 10\nquit\n");
    const HWND scrolls = Field(ES_AUTOHSCROLL, "", 80);
    SetFocus(scrolls);
    Typed(scrolls, 16);
    EXPECT_EQ(Text(scrolls), "abcdefghijklmnop");
    POINT caret{};
    GetCaretPos(&caret);
    EXPECT_EQ(caret.x, w16::user::metrics::kEditMargin + 72) << "the caret stays in view at the end";
    // The view shows the last nine characters, as a field holding only them does.
    SetFocus(0);
    Settle();
    const std::vector<uint32_t> view = Pixels(RECT{11, 11, 89, 37});
    SetWindowText(scrolls, "hijklmnop");
    Settle();
    EXPECT_EQ(Pixels(RECT{11, 11, 89, 37}), view);
}

TEST_F(Edit, NotificationsComeInTheirOrderWithTheFieldAndItsId) {
    Open("type ab\nkey BACK\nkey LEFT\nwait 10\nquit\n");
    const HWND f = Field();
    const HWND other = Control("button", "x", BS_PUSHBUTTON, 200, 10, 40, 20, 6);
    received.clear();
    SetFocus(f);
    Typed(f, 3);
    Keys(f, 1);  // Left at the start changes nothing, and says nothing
    SetWindowText(f, "new");
    SetFocus(other);
    EXPECT_EQ(Notes(f), (std::vector<WORD>{EN_SETFOCUS, EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE, EN_UPDATE,
                                           EN_CHANGE, EN_UPDATE, EN_CHANGE, EN_KILLFOCUS}));
    EXPECT_EQ(Text(f), "new");
}

TEST_F(Edit, SelectionByShiftAndTheArrowsAndTypingOverIt) {
    Open(
        "key HOME\nkey shift+RIGHT\nkey shift+RIGHT\ntype X\n"
        "key END\nkey shift+LEFT\nkey shift+LEFT\nkey DELETE\n"
        "key HOME\nkey DELETE\nkey END\nkey BACK\nwait 10\nquit\n");
    const HWND f = Field(0, "abc" + Sjis("ア") + "d");
    SetFocus(f);
    Keys(f, 3);
    EXPECT_EQ(Selection(f), std::make_pair(0, 2));
    Typed(f, 1);
    EXPECT_EQ(Text(f), "Xc" + Sjis("ア") + "d");
    EXPECT_EQ(Selection(f), std::make_pair(1, 1));
    Keys(f, 3);  // End, and two steps back over the d and the double-byte character
    EXPECT_EQ(Selection(f), std::make_pair(2, 5));
    Keys(f, 1);
    EXPECT_EQ(Text(f), "Xc");
    Keys(f, 2);
    EXPECT_EQ(Text(f), "c");
    Typed(f, 1);
    EXPECT_EQ(Text(f), "");
}

TEST_F(Edit, TheMouseGivesTheFocusPlacesTheCaretAndDragsASelection) {
    // Positions 2 and 6 of "abcdefgh" lie at 16 and 48 pixels into the text.
    Open(
        "move 29 20\ndown left\nwait 10\nmove 61 22\nwait 10\nup left\nwait 10\n"
        "keydown SHIFT\nclick 45 20\nkeyup SHIFT\nwait 10\nquit\n");
    const HWND f = Field(0, "abcdefgh");
    received.clear();
    PumpUntil([&](const MSG& m) { return m.message == WM_LBUTTONDOWN; });
    EXPECT_EQ(GetFocus(), f);
    EXPECT_EQ(Notes(f), std::vector<WORD>{EN_SETFOCUS});
    EXPECT_EQ(GetCapture(), f);
    EXPECT_EQ(Selection(f), std::make_pair(2, 2));
    PumpUntil([&](const MSG& m) { return m.message == WM_LBUTTONUP; });
    EXPECT_EQ(Selection(f), std::make_pair(2, 6));
    EXPECT_EQ(GetCapture(), 0);
    PumpUntil([&](const MSG& m) { return m.message == WM_LBUTTONUP; });
    EXPECT_EQ(Selection(f), std::make_pair(2, 4)) << "Shift and a click move the caret and keep the anchor";
}

TEST_F(Edit, TheSelectionShowsInTheHighlightColoursWhileTheFieldHasTheFocus) {
    Open("");
    const HWND f = Field(0, "abcdefgh");
    const HWND other = Control("button", "x", BS_PUSHBUTTON, 200, 10, 40, 20, 6);
    SendMessage(f, EM_SETSEL, 0, MAKELPARAM(2, 4));
    Settle();
    EXPECT_EQ(Count(kInside, kNavy), 0);
    SetFocus(f);
    Settle();
    EXPECT_GT(Count(RECT{29, 16, 45, 32}, kNavy), 100) << "the cells of c and d";
    EXPECT_EQ(Count(RECT{13, 16, 29, 32}, kNavy), 0);
    EXPECT_EQ(Count(RECT{45, 16, 77, 32}, kNavy), 0);
    SetFocus(other);
    Settle();
    EXPECT_EQ(Count(kInside, kNavy), 0);
    EXPECT_EQ(Selection(f), std::make_pair(2, 4)) << "the selection stays, unshown";
}

TEST_F(Edit, SetSelAndGetSelKeepToWholeCharacters) {
    Open("");
    const HWND f = Field(0, "ab" + Sjis("ア") + "cd");  // six bytes
    struct Case {
        WORD start, end;
        int selStart, selEnd;
    };
    // clang-format off
    const Case cases[] = {
        {0, 0xFFFF, 0, 6},  // to the end
        {3, 3, 2, 2},       // inside the double-byte character: its start
        {1, 100, 1, 6},
        {5, 1, 1, 5},       // the caret at the end given, the anchor at the start
        {0xFFFF, 0, 1, 1},  // no selection, the caret where it was
    };
    // clang-format on
    for (const Case& c : cases) {
        SendMessage(f, EM_SETSEL, 0, MAKELPARAM(c.start, c.end));
        EXPECT_EQ(Selection(f), std::make_pair(c.selStart, c.selEnd)) << c.start << ", " << c.end;
    }
    SendMessage(f, EM_SETSEL, 0, MAKELPARAM(2, 4));
    SendMessage(f, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("XYZ"));
    EXPECT_EQ(Text(f), "abXYZcd");
    EXPECT_EQ(SendMessage(f, WM_GETDLGCODE, 0, 0), DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS);
}

TEST_F(Edit, PasswordFieldsShowOneStarPerCharacterAndGiveTheTextItself) {
    Open("");
    const HWND password = Field(ES_PASSWORD, Sjis("aアb"));
    const std::vector<uint32_t> stars = Pixels(kInside);
    EXPECT_EQ(Text(password), Sjis("aアb"));
    DestroyWindow(password);
    Field(0, "***");
    EXPECT_EQ(Pixels(kInside), stars);
}

TEST_F(Edit, GetTextCopiesWholeCharactersIntoTheBuffer) {
    Open("");
    const std::string text = Sjis("aアb");
    // The edit field's text, and a static's through the default window procedure, alike.
    for (const HWND w : {Field(0, text), Control("static", text, SS_LEFT, 10, 50, 100, 16)}) {
        struct Case {
            WPARAM size;
            std::string got;
        };
        for (const Case& c : {Case{5, text}, Case{4, Sjis("aア")}, Case{3, "a"}, Case{2, "a"}, Case{1, ""}}) {
            char buffer[8];
            std::fill(std::begin(buffer), std::end(buffer), '#');
            const LRESULT n = SendMessage(w, WM_GETTEXT, c.size, reinterpret_cast<LPARAM>(buffer));
            EXPECT_EQ(std::string(buffer, static_cast<size_t>(n)), c.got) << c.size;
            EXPECT_EQ(buffer[n], '\0');
            EXPECT_EQ(buffer[c.size], '#') << "nothing past the buffer";
        }
        char untouched = '#';
        EXPECT_EQ(SendMessage(w, WM_GETTEXT, 0, reinterpret_cast<LPARAM>(&untouched)), 0);
        EXPECT_EQ(untouched, '#');
    }
}

TEST_F(Edit, AKeystrokePresentsOnlyTheFieldAndMovesTheCaret) {
    Open("type x\nwait 10\nquit\n");
    const HWND f = Field(0, "ab");
    SetFocus(f);
    SendMessage(f, EM_SETSEL, 0, MAKELPARAM(2, 2));
    Settle();
    PumpUntil([&](const MSG& m) { return m.message == WM_CHAR; });
    Settle();
    const std::vector<w16::display::Rect>& damage = Display().PendingDamage();
    ASSERT_FALSE(damage.empty());
    for (const w16::display::Rect& d : damage) {
        EXPECT_GE(d.left, 10);
        EXPECT_GE(d.top, 10);
        EXPECT_LE(d.right, 170);
        EXPECT_LE(d.bottom, 38);
    }
    POINT caret{};
    GetCaretPos(&caret);
    EXPECT_EQ(caret.x, w16::user::metrics::kEditMargin + 24);
    // The caret shows, inverted over the field's white, from the top of the text's cells to their bottom.
    const int x = 11 + caret.x;
    EXPECT_EQ(At(x, kTextTop), kBlack);
    EXPECT_EQ(At(x, kTextTop + 15), kBlack);
    EXPECT_EQ(At(x, kTextTop + 16), kWhite);
    EXPECT_EQ(At(x + 1, kTextTop), kWhite);
    (void)kTextLeft;
}

TEST_F(Edit, GreyedWhileDisabled) {
    Open("");
    const HWND f = Field(0, "abc");
    EXPECT_GT(Count(kInside, kBlack), 20);
    EnableWindow(f, FALSE);
    Settle();
    EXPECT_EQ(Count(kInside, kBlack), 0);
    EXPECT_GT(Count(kInside, kGrey), 20);
    EXPECT_EQ(At(10, 10), kBlack) << "the border stays";
}

}  // namespace
}  // namespace usertest
