// TOVARA's message between the lanes: when it shows and goes, in which gap, where it stands on the line,
// and what an empty or over-wide text does. The expected text is drawn with the system font itself.
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "programs.h"
#include "saver_test.h"
#include "w16/gdi/font.h"

namespace e2e {
namespace {

constexpr std::array<int, 5> kLaneY480 = {24, 120, 216, 312, 408};
constexpr int kCycle[27] = {0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5, 0, 6, 7, 6, 0, 6, 7, 6, 0};

const char kTitle[] = "祓いたまえ清めたまえ";

class TovaraMessage : public testing::Test {
protected:
    static void SetUpTestSuite() { frames_ = LoadFrames(TOVARA_PICTURES, "tovara", 8); }

    // The figures after `tick` at the default step, on a screen `width` wide with lanes 480 rows apart.
    static Image Figures(int width, int tick) {
        Image screen(width, 480);
        const int frame = kCycle[(tick - 1) % 27];
        for (int lane = 0; lane < 5; ++lane)
            screen.Blit(frames_[frame], lane % 2 == 0 ? -48 + 3 * tick : width - 3 * tick, kLaneY480[lane]);
        return screen;
    }

    // The text as the saver draws it: white on an opaque black cell, clipped to the screen.
    static void DrawText(Image& screen, int x, int y, const std::string& text) {
        w16::font::Draw(screen.pixels.data(), screen.width, x, y, reinterpret_cast<const uint8_t*>(text.data()),
                        static_cast<int>(text.size()), kWhite, kBlack, true, 0, 0, screen.width, screen.height);
    }

    static int Width(const std::string& text) {
        return w16::font::TextWidth(reinterpret_cast<const uint8_t*>(text.data()), static_cast<int>(text.size()));
    }

    static TickOptions Tovara(const std::vector<std::string>& settings, std::vector<int> ticks) {
        TickOptions options;
        options.program = support::kTovara.path;
        options.profile = Profile("ScreenSaver.Tovara", settings);
        options.ticks = std::move(ticks);
        return options;
    }

    static inline std::vector<Image> frames_;
};

// The title is the message when the profile holds none. It is drawn at the tenth tick of every cycle,
// blacked out at the 26th, and each showing is one gap further down: slots centred on 96, 192, 288, 384.
TEST_F(TovaraMessage, ShowsOncePerCycleInEachGapInTurn) {
    ASSERT_EQ(Width(kTitle), 160);
    struct Moment {
        int tick;
        int slotY;  // -1: no text on the screen
    };
    const std::vector<Moment> moments = {
        {9, -1},  {10, 88},  {25, 88}, {26, -1},  {36, -1},  {37, 184}, {52, 184},
        {53, -1}, {64, 280}, {80, -1}, {91, 376}, {107, -1}, {118, 88},  // the fifth showing: the top gap again
    };
    std::vector<int> ticks;
    for (const Moment& m : moments) ticks.push_back(m.tick);
    TickOptions options = Tovara({"伝言機能=1"}, ticks);
    const TickCaptures run = CaptureTicks(options);
    ASSERT_TRUE(RanToTheEnd(run, options));
    for (const Moment& m : moments) {
        Image want = Figures(640, m.tick);
        if (m.slotY >= 0) DrawText(want, 240, m.slotY, kTitle);
        ExpectScreen(run, m.tick, want);
    }
}

// A text wider than the screen starts left of it, the half of the difference truncated toward zero
// ((321 - 328) / 2 is -3), and is cut off at both edges; its blackout clears the whole of it.
TEST_F(TovaraMessage, TextWiderThanTheScreen) {
    const std::string text = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcde";
    ASSERT_EQ(Width(text), 328);
    TickOptions options = Tovara({"伝言機能=1", "伝言文=" + text}, {10, 26});
    options.width = 321;
    const TickCaptures run = CaptureTicks(options);
    ASSERT_TRUE(RanToTheEnd(run, options));
    Image shown = Figures(321, 10);
    DrawText(shown, -3, 88, text);
    ExpectScreen(run, 10, shown);
    ExpectScreen(run, 26, Figures(321, 26));
}

// Nothing of the message appears when the feature is off, or when the text is empty.
TEST_F(TovaraMessage, NothingDrawn) {
    const std::vector<std::string> settings[] = {
        {"伝言機能=0", "伝言文=見えない"},
        {"伝言機能=1", "伝言文="},
    };
    for (const std::vector<std::string>& s : settings) {
        SCOPED_TRACE(s[0] + " " + s[1]);
        TickOptions options = Tovara(s, {10, 26});
        const TickCaptures run = CaptureTicks(options);
        ASSERT_TRUE(RanToTheEnd(run, options));
        ExpectScreen(run, 10, Figures(640, 10));
        ExpectScreen(run, 26, Figures(640, 26));
    }
}

// On a screen 200 rows high the top gap's text (rows 32 to 48) lies inside the rows of lanes 0 and 1. With
// a step of 0 every tick blacks out each lane's whole width, so the text drawn at tick 10 is gone after
// tick 11 although its own blackout is due only at tick 26.
TEST_F(TovaraMessage, LanesWipeAnOverlappingText) {
    TickOptions options = Tovara({"伝言機能=1", "x速度=0"}, {10, 11});
    options.height = 200;
    const TickCaptures run = CaptureTicks(options);
    ASSERT_TRUE(RanToTheEnd(run, options));
    Image shown(640, 200);
    DrawText(shown, 240, 32, kTitle);
    ExpectScreen(run, 10, shown);
    ExpectScreen(run, 11, Image(640, 200));
}

}  // namespace
}  // namespace e2e
