// The platform's look, drawn on a screen context over a plain screen and read back pixel by pixel; and the
// captions of windows as the activation moves.
#include "system_font_width.h"
#include "user_fixture.h"

#include <cstring>

#include "w16/display/canvas.h"
#include "w16/gdi/dc.h"
#include "w16/user/core/look.h"
#include "w16/user/core/metrics.h"

namespace usertest {
namespace {

namespace look = w16::user::look;

constexpr uint32_t kPlain = 0x123456;  // what the screen shows before a test draws
constexpr uint32_t kBlack = 0x000000, kWhite = 0xFFFFFF, kFace = 0xC0C0C0, kShadow = 0x808080;

class Look : public UserTest {
protected:
    void SetUp() override {
        Start("");
        w16::display::Canvas& s = Display().Screen();
        s.Fill(s.Bounds(), kPlain);
        dc_ = w16::gdi::GetScreenDC(0, 0, {s.Bounds()});
        ASSERT_NE(dc_, 0);
    }
    void TearDown() override {
        ReleaseDC(0, dc_);
        UserTest::TearDown();
    }
    uint32_t At(int x, int y) { return Display().Screen().Pixel(x, y); }

    HDC dc_ = 0;
};

TEST_F(Look, EdgesLightOneSideAndShadeTheOther) {
    const RECT r{10, 10, 30, 20};
    for (const auto edge : {look::Edge::Raised, look::Edge::Sunken}) {
        SCOPED_TRACE(edge == look::Edge::Raised ? "raised" : "sunken");
        look::Edges(dc_, r, edge);
        const uint32_t light = edge == look::Edge::Raised ? kWhite : kShadow;
        const uint32_t shade = edge == look::Edge::Raised ? kShadow : kWhite;
        EXPECT_EQ(At(10, 10), light);
        EXPECT_EQ(At(20, 10), light);
        EXPECT_EQ(At(10, 15), light);
        EXPECT_EQ(At(29, 10), shade);  // the shade owns the far corners
        EXPECT_EQ(At(10, 19), shade);
        EXPECT_EQ(At(29, 19), shade);
        EXPECT_EQ(At(20, 15), kPlain);  // the inside is the caller's
        EXPECT_EQ(At(30, 20), kPlain);
    }
}

TEST_F(Look, ButtonFacesRaisedPressedAndDefault) {
    struct Case {
        bool pressed, isDefault;
    };
    for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(std::string(c.pressed ? "pressed" : "up") + (c.isDefault ? ", default" : ""));
        const RECT r{100, 100, 160, 124};
        look::ButtonFace(dc_, r, c.pressed, c.isDefault);
        EXPECT_EQ(At(100, 100), kPlain);  // the corners are left out
        EXPECT_EQ(At(159, 123), kPlain);
        EXPECT_EQ(At(101, 100), kBlack);
        EXPECT_EQ(At(100, 101), kBlack);
        const int o = c.isDefault ? 2 : 1;  // the outline's thickness
        EXPECT_EQ(At(101, 101), c.isDefault ? kBlack : (c.pressed ? kShadow : kWhite));
        EXPECT_EQ(At(130, 112), kFace);
        EXPECT_EQ(At(100 + o, 100 + o), c.pressed ? kShadow : kWhite);
        EXPECT_EQ(At(100 + o + 1, 100 + o + 1), kFace);
        // Up, the shade lies two pixels deep along the bottom and the right; pressed, there is none.
        EXPECT_EQ(At(130, 123 - o), c.pressed ? kFace : kShadow);
        EXPECT_EQ(At(130, 122 - o), c.pressed ? kFace : kShadow);
        EXPECT_EQ(At(130, 121 - o), kFace);
        EXPECT_EQ(At(158 - o, 112), c.pressed ? kFace : kShadow);
    }
}

TEST_F(Look, CheckSquareIsEmptyCrossedOrGreyAndThickerWhilePressed) {
    const int s = w16::user::metrics::kCheckSquareSide;
    for (const bool pressed : {false, true}) {
        for (int state = 0; state <= 2; ++state) {
            SCOPED_TRACE(std::to_string(state) + (pressed ? ", pressed" : ""));
            const RECT r{20, 40, static_cast<int16_t>(20 + s), static_cast<int16_t>(40 + s)};
            look::CheckSquare(dc_, r, state, pressed);
            EXPECT_EQ(At(20, 40), kBlack);
            EXPECT_EQ(At(20 + s - 1, 40 + s - 1), kBlack);
            EXPECT_EQ(At(20 + s, 40), kPlain);
            const uint32_t inside = state == 2 ? kFace : kWhite;
            EXPECT_EQ(At(20 + 6, 40 + 6), state == 1 ? kBlack : inside);      // the middle of the cross
            EXPECT_EQ(At(20 + 2, 40 + 2), state == 1 ? kBlack : inside);      // on one diagonal
            EXPECT_EQ(At(20 + s - 3, 40 + 2), state == 1 ? kBlack : inside);  // and on the other
            EXPECT_EQ(At(20 + 6, 40 + 2), inside);                            // off both
            EXPECT_EQ(At(20 + 6, 40 + 1), pressed ? kBlack : inside);         // the frame's second line
        }
    }
}

TEST_F(Look, FocusRectDotsTheOutlineAndTakesItselfAway) {
    const RECT r{50, 60, 57, 65};
    look::FocusRect(dc_, r);
    for (int y = 60; y < 65; ++y) {
        for (int x = 50; x < 57; ++x) {
            const bool outline = x == 50 || x == 56 || y == 60 || y == 64;
            const bool dot = outline && (x + y) % 2 == 0;
            EXPECT_EQ(At(x, y), dot ? (kPlain ^ 0xFFFFFF) : kPlain) << x << "," << y;
        }
    }
    look::FocusRect(dc_, r);
    for (int y = 60; y < 65; ++y)
        for (int x = 50; x < 57; ++x) EXPECT_EQ(At(x, y), kPlain) << x << "," << y;
}

TEST_F(Look, ControlTextInItsColourOrGreyWithItsShortcutUnderlined) {
    constexpr int kRow = w16::user::metrics::kUnderlineRow;
    struct Case {
        bool greyed;
        uint32_t ink;
    };
    for (const Case c : {Case{false, kBlack}, Case{true, kShadow}}) {
        SCOPED_TRACE(c.greyed ? "greyed" : "plain");
        const int y = c.greyed ? 240 : 200;
        look::ControlText(dc_, 200, y, "OK", 1, c.greyed, COLOR_WINDOWTEXT);
        int ink = 0;
        for (int row = y; row < y + kRow; ++row) {
            for (int x = 200; x < 216; ++x) {
                const uint32_t p = At(x, row);
                EXPECT_TRUE(p == kPlain || p == c.ink) << x << "," << row << ": " << std::hex << p;
                ink += p == c.ink;
            }
        }
        EXPECT_GT(ink, 20);
        // The underline runs under the "K" alone, on the row below the baseline.
        for (int x = 200; x < 216; ++x) EXPECT_EQ(At(x, y + kRow), x >= 208 ? c.ink : kPlain) << x;
    }
    // A double-byte character is underlined whole, and an underline past the text is none.
    const std::string a = Sjis("ア");
    look::ControlText(dc_, 300, 200, a + "B", 0, false, COLOR_WINDOWTEXT);
    for (int x = 300; x < 324; ++x) EXPECT_EQ(At(x, 200 + kRow), x < 316 ? kBlack : kPlain) << x;
    look::ControlText(dc_, 300, 240, "AB", 2, false, COLOR_WINDOWTEXT);
    for (int x = 300; x < 316; ++x) EXPECT_EQ(At(x, 240 + kRow), kPlain) << x;
}

TEST_F(Look, GroupBoxRunsThroughTheMiddleOfItsTitle) {
    const RECT r{300, 300, 400, 360};
    look::GroupBox(dc_, r,
                   "A\x1e"
                   "B\x1f\xb7",
                   false);
    EXPECT_EQ(At(300, 308), kBlack);  // the top line, left of the title
    EXPECT_EQ(At(399, 308), kBlack);  // and right of it
    EXPECT_EQ(At(300, 359), kBlack);
    EXPECT_EQ(At(350, 300), kPlain);  // above the line, past the title
    EXPECT_EQ(At(300, 304), kPlain);  // the frame starts at the line
    // The title shows as "AB", its cells on the window colour: their top row has no glyph pixel, and the line
    // goes on past them.
    for (int x = 308; x < 324; ++x) EXPECT_EQ(At(x, 300), kWhite) << x;
    EXPECT_EQ(At(324, 308), kBlack);
    for (int x = 316; x < 324; ++x) EXPECT_EQ(At(x, 300 + w16::user::metrics::kUnderlineRow), kBlack) << x;
}

// A caption shows the activation that its window last heard of, in the active or the inactive colours.
TEST_F(Look, CaptionsFollowTheActivation) {
    const auto captioned = [](int16_t x) {
        return CreateWindowEx(0, "Recording", "T", WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, x, 10, 100, 60, 0, 0,
                              w16::kProgramInstance, nullptr);
    };
    constexpr uint32_t kNavy = 0x000080;
    const HWND first = captioned(10);
    EXPECT_EQ(At(20, 14), kNavy);
    const HWND second = captioned(200);
    EXPECT_EQ(GetActiveWindow(), second);
    EXPECT_EQ(At(20, 14), kWhite) << "the first caption no longer shows as active";
    EXPECT_EQ(At(210, 14), kNavy);
    SetActiveWindow(first);
    EXPECT_EQ(At(20, 14), kNavy);
    EXPECT_EQ(At(210, 14), kWhite);
}

}  // namespace
}  // namespace usertest
