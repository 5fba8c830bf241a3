// KUNURA's columns on the headless screen: how many figures there are and where their columns lie, where
// each figure stands after a tick, which frame it shows, how it wraps, and that nothing but the figures is
// left on the black screen.
#include <string>
#include <vector>

#include "programs.h"
#include "saver_test.h"

namespace e2e {
namespace {

// The frame that tick t (counted from 1) shows is kCycle[(t - 1) % 27]: the four frames four times, then
// frames 1 and 3 in turn.
constexpr int kCycle[27] = {0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 1, 3, 1, 3, 1, 3, 1, 3, 1, 3, 1};

int FrameOfTick(int tick) { return kCycle[(tick - 1) % 27]; }

const std::vector<int> kFifteenColumns = {5, 48, 90, 133, 176, 218, 261, 304, 346, 389, 432, 474, 517, 560, 602};
const std::vector<int> kThreeColumns = {90, 304, 517};

std::vector<int> TwentyColumns() {
    std::vector<int> columns;
    for (int x = 0; x < 640; x += 32) columns.push_back(x);
    return columns;
}

// Where the downward figures (columns 0, 2, 4, ...) and the upward ones (1, 3, ...) stand after a tick.
struct Stand {
    int tick;
    int downY;
    int upY;
};

class KunuraColumns : public testing::Test {
protected:
    static void SetUpTestSuite() { frames_ = LoadFrames(KUNURA_PICTURES, "kunura", 4); }
    void SetUp() override { ExpectDistinctFrames(frames_, 32, 108); }

    static void DrawColumns(Image& screen, const std::vector<int>& columns, int downY, int upY, int frame) {
        for (size_t i = 0; i < columns.size(); ++i) screen.Blit(frames_[frame], columns[i], i % 2 == 0 ? downY : upY);
    }

    static Image Columns(const std::vector<int>& columns, int downY, int upY, int frame) {
        Image screen(640, 480);
        DrawColumns(screen, columns, downY, upY, frame);
        return screen;
    }

    static TickOptions Kunura(const std::vector<std::string>& settings, std::vector<int> ticks) {
        TickOptions options;
        options.program = support::kKunura.path;
        if (!settings.empty()) options.profile = Profile("ScreenSaver.Kunura", settings);
        options.ticks = std::move(ticks);
        return options;
    }

    static void ExpectStands(const TickCaptures& run, const std::vector<int>& columns,
                             const std::vector<Stand>& stands) {
        for (const Stand& s : stands) ExpectScreen(run, s.tick, Columns(columns, s.downY, s.upY, FrameOfTick(s.tick)));
    }

    static std::vector<int> Ticks(const std::vector<Stand>& stands) {
        std::vector<int> ticks;
        for (const Stand& s : stands) ticks.push_back(s.tick);
        return ticks;
    }

    static inline std::vector<Image> frames_;
};

// Default settings at 640 x 480: 15 figures, step 3. They start out of sight on their own side, reach the
// far edge exactly after 196 ticks, wait there for a tick and then wrap.
TEST_F(KunuraColumns, DefaultRunAndWrap) {
    // clang-format off
    const std::vector<Stand> stands = {
        {1, -105, 477},  // the first step shows three rows of each figure
        {60, 72, 300},
        {195, 477, -105},
        {196, 480, -108},  // exactly on the edges: out of sight, not yet wrapped
        {197, -108, 480},  // 483 and -111 are past them: wrapped, with empty strips
        {230, -9, 381},
    };
    // clang-format on
    TickOptions options = Kunura({}, Ticks(stands));
    const TickCaptures run = CaptureTicks(options);
    ASSERT_TRUE(RanToTheEnd(run, options));
    ExpectStands(run, kFifteenColumns, stands);
}

// The count from the profile, brought into 3 to 20 as an unsigned 16-bit number, decides how the width is
// cut into columns.
TEST_F(KunuraColumns, FigureCounts) {
    struct Case {
        const char* stored;
        std::vector<int> columns;
    };
    // clang-format off
    const Case cases[] = {
        {"3", kThreeColumns},  {"0", kThreeColumns},   {"2", kThreeColumns},
        {"20", TwentyColumns()}, {"21", TwentyColumns()}, {"50", TwentyColumns()},
        {"65535", TwentyColumns()},  // -1 in 16 bits, which as an unsigned number is above 20
        {"-5", kThreeColumns},       // no leading digits: 0
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("figure count ") + c.stored);
        TickOptions options = Kunura({std::string("あたまかず=") + c.stored}, {60});
        const TickCaptures run = CaptureTicks(options);
        ASSERT_TRUE(RanToTheEnd(run, options));
        ExpectStands(run, c.columns, {{60, 72, 300}});
    }
}

// One whole cycle where the figures are in full sight: every tick shows its frame, and after entry 26
// (frame 1) the sequence starts over at entry 0 (frame 0).
TEST_F(KunuraColumns, EveryTickOfACycleShowsItsFrame) {
    std::vector<Stand> stands;
    for (int tick = 55; tick <= 82; ++tick) stands.push_back({tick, -108 + 3 * tick, 480 - 3 * tick});
    TickOptions options = Kunura({}, Ticks(stands));
    const TickCaptures run = CaptureTicks(options);
    ASSERT_TRUE(RanToTheEnd(run, options));
    ExpectStands(run, kFifteenColumns, stands);
}

// The step decides everything about the run: a wrap from near the edge or from mid-screen wipes the figure,
// a step taller than the figure leaves no trace behind it, and a step of zero or below, or one beyond the
// screen's height and the figure's, never brings a figure into sight.
TEST_F(KunuraColumns, Steps) {
    struct Case {
        const char* stored;
        std::vector<Stand> stands;
    };
    const Case cases[] = {
        {"5", {{117, 477, -105}, {118, -108, 480}, {119, -103, 475}}},
        {"50", {{11, 442, -70}, {12, -108, 480}, {13, -58, 430}}},
        {"120", {{1, 12, 360}, {2, 132, 240}, {4, 372, 0}, {5, -108, 480}, {6, 12, 360}}},
        {"0", {{1, -108, 480}, {40, -108, 480}}},
        {"65533", {{1, -111, 483}, {40, -228, 600}}},  // -3
        {"600", {{1, -108, 480}, {2, -108, 480}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("step ") + c.stored);
        TickOptions options = Kunura({std::string("y速度=") + c.stored}, Ticks(c.stands));
        const TickCaptures run = CaptureTicks(options);
        ASSERT_TRUE(RanToTheEnd(run, options));
        ExpectStands(run, kFifteenColumns, c.stands);
    }
}

// Frame 1 cannot be loaded: in its ticks nothing is drawn and nothing blacked out, but the figures move on,
// and the next frame lands where they have got to. Each missed tick leaves the three rows behind its
// figures that it would have blacked out, so the screens are compared with what the run itself showed.
TEST_F(KunuraColumns, FrameThatFailedToLoad) {
    TickOptions options = Kunura({}, {59, 60, 61});
    options.fail = "LoadBitmap:KUNURA2_DIB";
    const TickCaptures run = CaptureTicks(options);
    ASSERT_TRUE(RanToTheEnd(run, options));
    ASSERT_EQ(FrameOfTick(60), 1);

    const Image& before = run.screens.at(59);
    Image figures = before;
    DrawColumns(figures, kFifteenColumns, 69, 303, FrameOfTick(59));
    EXPECT_EQ(Difference(before, figures), "") << "the figures after tick 59";
    ExpectScreen(run, 60, before);

    // Tick 61 draws frame 2 at 75 and 297 (two steps on) and blacks out only its own step's strip, rows 72
    // to 75 above the downward figures and rows 405 to 408 below the upward ones.
    Image after = before;
    DrawColumns(after, kFifteenColumns, 75, 297, FrameOfTick(61));
    for (size_t i = 0; i < kFifteenColumns.size(); ++i) {
        const int x = kFifteenColumns[i];
        if (i % 2 == 0)
            after.Fill(x, 72, x + 32, 75, kBlack);
        else
            after.Fill(x, 405, x + 32, 408, kBlack);
    }
    ExpectScreen(run, 61, after);
}

}  // namespace
}  // namespace e2e
