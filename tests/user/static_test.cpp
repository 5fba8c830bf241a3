// The static control: its text wrapped at its width and at line feeds, aligned, its shortcut shown
// underlined, greyed when disabled; icons by name, by number and by STM_SETICON; and no input of its own.
#include "controls_fixture.h"

#include "dib_builder.h"
#include "w16/kernel/resources.h"
#include "w16/user/core/metrics.h"

namespace usertest {
namespace {

class Static : public ControlsTest {};

RECT Band(int left, int top, int width, int height = 16) {
    return RECT{static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(left + width),
                static_cast<int16_t>(top + height)};
}

TEST_F(Static, WrapsAtItsWidthAndAtLineFeedsAsEachLineAloneShows) {
    Open("");
    struct Case {
        std::string text;
        int width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"abcd efgh ijkl", 64, {"abcd", "efgh", "ijkl"}},
        {"ab\ncd", 200, {"ab", "cd"}},
        {Sjis("アイウエ"), 40, {Sjis("アイ"), Sjis("ウエ")}},  // 40 pixels hold two and a half: never half of one
        {Sjis("パスワードが正しくありません。\nもう一度"),
         240,
         {Sjis("パスワードが正しくありません。"), Sjis("もう一度")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const HWND wrapped = Control("static", c.text, SS_LEFT, 0, 0, c.width, 80);
        std::vector<std::vector<uint32_t>> bands;
        for (size_t i = 0; i < c.lines.size(); ++i) bands.push_back(Pixels(Band(0, static_cast<int>(i) * 16, c.width)));
        EXPECT_EQ(Count(Band(0, static_cast<int>(c.lines.size()) * 16, c.width), kBlack), 0) << "no further line";
        DestroyWindow(wrapped);
        for (size_t i = 0; i < c.lines.size(); ++i) {
            const HWND alone = Control("static", c.lines[i], SS_LEFT, 0, 0, c.width, 16);
            EXPECT_EQ(Pixels(Band(0, 0, c.width)), bands[i]) << "line " << i;
            EXPECT_GT(Count(Band(0, 0, c.width), kBlack), 0);
            DestroyWindow(alone);
        }
    }
}

TEST_F(Static, AlignsEachLineAndShowsItsShortcutUnderlined) {
    Open("");
    const HWND left = Control("static", "ab", SS_LEFT, 0, 0, 64, 16);
    const HWND center = Control("static", "ab", SS_CENTER, 0, 20, 64, 16);
    const HWND right = Control("static", "ab", SS_RIGHT, 0, 40, 64, 16);
    const auto firstInk = [&](int top) {
        for (int x = 0; x < 64; ++x)
            if (Count(Band(x, top, 1), kBlack) > 0) return x;
        return -1;
    };
    const int inset = firstInk(0);  // where the glyph of "a" starts inside its cell
    EXPECT_EQ(firstInk(20), 24 + inset);
    EXPECT_EQ(firstInk(40), 48 + inset);
    (void)left, (void)center, (void)right;

    // The group "\x1eT\x1f" and a katakana shows as an underlined "T": the same pixels as "(T)", and the
    // underline below the baseline under the T alone.
    Control("static", "(\x1eT\x1f\xb6)", SS_LEFT, 100, 0, 64, 16);
    Control("static", "(T)", SS_LEFT, 100, 20, 64, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 100; x < 164; ++x) {
            const bool underline = y == w16::user::metrics::kUnderlineRow && x >= 108 && x < 116;
            EXPECT_EQ(At(x, y), underline ? kBlack : At(x, 20 + y)) << x << "," << y;
        }
    }
    // SS_NOPREFIX shows the text as it is.
    Control("static", "(\x1eT\x1f\xb6)", SS_LEFT | SS_NOPREFIX, 100, 40, 64, 16);
    EXPECT_NE(Pixels(Band(100, 40, 64)), Pixels(Band(100, 20, 64)));
}

TEST_F(Static, GreyedWhileDisabledAndRepaintedWhenItsTextChanges) {
    Open("");
    const HWND s = Control("static", "Label", SS_LEFT, 10, 10, 80, 16);
    const RECT r = Band(10, 10, 80);
    EnableWindow(s, FALSE);
    Settle();
    EXPECT_EQ(Count(r, kBlack), 0);
    EXPECT_GT(Count(r, kGrey), 20);
    EnableWindow(s, TRUE);
    Settle();
    EXPECT_GT(Count(r, kBlack), 20);

    SetWindowText(s, "B");
    Settle();
    EXPECT_EQ(Text(s), "B");
    const std::vector<uint32_t> changed = Pixels(r);
    DestroyWindow(s);
    Control("static", "B", SS_LEFT, 10, 10, 80, 16);
    EXPECT_EQ(Pixels(r), changed) << "the old text is gone";
}

TEST_F(Static, TakesNoInputAndIsAStaticToTheDialogKeyboard) {
    Open("click 20 15\nwait 10\nquit\n");
    const HWND s = Control("static", "Label", SS_LEFT, 10, 10, 80, 16);
    EXPECT_EQ(SendMessage(s, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
    received.clear();
    PumpUntil([](const MSG& m) { return m.message == WM_LBUTTONUP; });
    ASSERT_EQ(Of(WM_LBUTTONDOWN).size(), 1u);
    EXPECT_EQ(Of(WM_LBUTTONDOWN).front().window, parent_) << "the click goes through to the window behind";
}

class StaticIcon : public ControlsTest {
protected:
    void SetUp() override {
        // A 32 x 32 icon: transparent in its left quarter (black there, as an icon's picture is under its mask),
        // blue elsewhere.
        static const std::vector<uint8_t> icon =
            support::BuildDib({32, 32, 4, false, std::vector<uint32_t>(support::kPalette16, support::kPalette16 + 16),
                               [](int x, int) { return x < 8 ? 0u : 12u; }, [](int x, int) { return x < 8; }});
        static const w16::resources::Entry entries[] = {
            {w16::resources::kTypeIcon, 100, nullptr, icon.data(), static_cast<uint32_t>(icon.size())},
            {w16::resources::kTypeIcon, 0, "APPICON", icon.data(), static_cast<uint32_t>(icon.size())},
        };
        static const w16::resources::Table table{"CTLTEST", "", nullptr, 0, entries, 2};
        previous_ = w16::resources::Program();
        w16::resources::Register(&table);
    }
    void TearDown() override {
        w16::resources::Register(previous_);
        ControlsTest::TearDown();
    }
    static constexpr uint32_t kBlue = 0x0000FF;
    const w16::resources::Table* previous_ = nullptr;
};

TEST_F(StaticIcon, ShowsItsIconByNumberOrNameAtTheIconsSize) {
    Open("");
    for (const char* name : {"#100", "appicon"}) {
        SCOPED_TRACE(name);
        const HWND s = Control("static", name, SS_ICON, 40, 40, 36, 40);
        RECT r{};
        GetWindowRect(s, &r);
        EXPECT_EQ(r.left, 40);
        EXPECT_EQ(r.top, 40);
        EXPECT_EQ(r.right - r.left, 32);
        EXPECT_EQ(r.bottom - r.top, 32);
        EXPECT_NE(SendMessage(s, STM_GETICON, 0, 0), 0);
        EXPECT_EQ(Count(Band(48, 40, 24, 32), kBlue), 24 * 32);
        EXPECT_EQ(Count(Band(40, 40, 8, 32), kWhite), 8 * 32) << "its transparent part shows the window colour";
        DestroyWindow(s);
    }
    // The number given as a resource number, as a dialog template holds it.
    const HWND numbered = CreateWindow("static", MAKEINTRESOURCE(100), WS_CHILD | WS_VISIBLE | SS_ICON, 40, 40, 36, 40,
                                       parent_, 1, w16::kProgramInstance, nullptr);
    Settle();
    EXPECT_EQ(Text(numbered), "#100");
    EXPECT_EQ(Count(Band(48, 40, 24, 32), kBlue), 24 * 32);
    DestroyWindow(numbered);
    // An icon the program does not have: no icon, and the static keeps its size.
    const HWND none = Control("static", "NOSUCHICON", SS_ICON, 40, 40, 36, 40);
    EXPECT_EQ(SendMessage(none, STM_GETICON, 0, 0), 0);
    RECT r{};
    GetWindowRect(none, &r);
    EXPECT_EQ(r.right - r.left, 36);
}

TEST_F(StaticIcon, TakesAnIconFromStmSetIconAndAnswersThePreviousOne) {
    Open("");
    const HWND s = Control("static", "", SS_ICON, 6, 6, 0, 0);  // as the wrong-password notice places its icon
    const HICON hand = LoadIcon(0, IDI_HAND);
    const HICON exclamation = LoadIcon(0, IDI_EXCLAMATION);
    EXPECT_EQ(SendMessage(s, STM_SETICON, hand, 0), 0);
    Settle();
    RECT r{};
    GetWindowRect(s, &r);
    EXPECT_EQ(r.right - r.left, 32);
    EXPECT_EQ(r.bottom - r.top, 32);
    const std::vector<uint32_t> handPixels = Pixels(Band(6, 6, 32, 32));
    EXPECT_LT(Count(Band(6, 6, 32, 32), kWhite), 32 * 32) << "the icon shows";
    EXPECT_EQ(SendMessage(s, STM_SETICON, exclamation, 0), hand);
    Settle();
    EXPECT_NE(Pixels(Band(6, 6, 32, 32)), handPixels);
    EXPECT_EQ(SendMessage(s, STM_GETICON, 0, 0), exclamation);

    // A text static has no icon to set.
    const HWND text = Control("static", "x", SS_LEFT, 100, 6, 40, 16);
    EXPECT_EQ(SendMessage(text, STM_SETICON, hand, 0), 0);
    EXPECT_EQ(SendMessage(text, STM_GETICON, 0, 0), 0);
}

}  // namespace
}  // namespace usertest
