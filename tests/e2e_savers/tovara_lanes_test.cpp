// TOVARA's five lanes on the headless screen: where each figure stands after a tick, which frame it shows,
// how it wraps at the edges, and that nothing but the figures is left on the black screen.
#include <array>
#include <string>
#include <vector>

#include "programs.h"
#include "saver_test.h"

namespace e2e {
namespace {

using LaneRows = std::array<int, 5>;

constexpr LaneRows kLaneY480 = {24, 120, 216, 312, 408};
// The frame that tick t (counted from 1) shows is kCycle[(t - 1) % 27]: the walk three times, the interlude.
constexpr int kCycle[27] = {0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5, 0, 6, 7, 6, 0, 6, 7, 6, 0};

int FrameOfTick(int tick) { return kCycle[(tick - 1) % 27]; }

// Where the rightward figures (lanes 0, 2, 4) and the leftward ones (lanes 1, 3) stand after a tick.
struct Stand {
    int tick;
    int rightX;
    int leftX;
};

class TovaraLanes : public testing::Test {
protected:
    static void SetUpTestSuite() { frames_ = LoadFrames(TOVARA_PICTURES, "tovara", 8); }
    void SetUp() override { ExpectDistinctFrames(frames_, 48, 48); }

    static void DrawLanes(Image& screen, const LaneRows& rows, int rightX, int leftX, int frame) {
        for (int lane = 0; lane < 5; ++lane) screen.Blit(frames_[frame], lane % 2 == 0 ? rightX : leftX, rows[lane]);
    }

    // The screen that shows only the five figures, all in `frame`, on black.
    static Image Lanes(int width, int height, const LaneRows& rows, int rightX, int leftX, int frame) {
        Image screen(width, height);
        DrawLanes(screen, rows, rightX, leftX, frame);
        return screen;
    }

    static TickOptions Tovara(const std::vector<std::string>& settings, std::vector<int> ticks) {
        TickOptions options;
        options.program = support::kTovara.path;
        if (!settings.empty()) options.profile = Profile("ScreenSaver.Tovara", settings);
        options.ticks = std::move(ticks);
        return options;
    }

    static void ExpectStands(const TickCaptures& run, const std::vector<Stand>& stands, int width = 640,
                             int height = 480, const LaneRows& rows = kLaneY480) {
        for (const Stand& s : stands)
            ExpectScreen(run, s.tick, Lanes(width, height, rows, s.rightX, s.leftX, FrameOfTick(s.tick)));
    }

    static inline std::vector<Image> frames_;
};

// Default settings at 640 x 480: step 3, figures start out of sight on their own side and wrap once past
// the far edge, the wrap's strip wiping what was left of them.
TEST_F(TovaraLanes, DefaultWalkAndWrap) {
    // clang-format off
    const std::vector<Stand> stands = {
        {1, -45, 637},   // the first step shows three columns of each figure
        {2, -42, 634},
        {20, 12, 580},
        {100, 252, 340},
        {229, 639, -47},  // one column left in sight on each side
        {230, -48, 640},  // 642 and -50 are past the edges: both wrap, and the last columns are blacked out
        {231, -45, 637},
    };
    // clang-format on
    TickOptions options = Tovara({}, {1, 2, 20, 100, 229, 230, 231});
    const TickCaptures run = CaptureTicks(options);
    ASSERT_TRUE(RanToTheEnd(run, options));
    ExpectStands(run, stands);
}

// One whole cycle where the figures are in full sight: every tick shows its frame, and after entry 26 the
// sequence starts over at entry 0.
TEST_F(TovaraLanes, EveryTickOfACycleShowsItsFrame) {
    std::vector<int> ticks;
    std::vector<Stand> stands;
    for (int tick = 28; tick <= 55; ++tick) {
        ticks.push_back(tick);
        stands.push_back({tick, -48 + 3 * tick, 640 - 3 * tick});
    }
    TickOptions options = Tovara({}, ticks);
    const TickCaptures run = CaptureTicks(options);
    ASSERT_TRUE(RanToTheEnd(run, options));
    ExpectStands(run, stands);
}

// The step decides everything about the walk: an exact landing on the edge waits a tick before it wraps,
// a wrap from mid-screen wipes the figure, a step wider than the figure leaves no trace behind it, and a
// step of zero or below never brings a figure into sight.
TEST_F(TovaraLanes, Steps) {
    struct Case {
        const char* stored;
        std::vector<Stand> stands;
    };
    const Case cases[] = {
        {"4", {{171, 636, -44}, {172, 640, -48}, {173, -48, 640}, {180, -20, 612}}},
        {"30", {{22, 612, -20}, {23, -48, 640}, {24, -18, 610}}},
        {"60", {{1, 12, 580}, {2, 72, 520}, {11, 612, -20}, {12, -48, 640}, {13, 12, 580}}},
        {"0", {{1, -48, 640}, {2, -48, 640}, {40, -48, 640}}},
        {"65533", {{1, -51, 643}, {2, -54, 646}, {40, -168, 760}}},  // -3
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("step ") + c.stored);
        std::vector<int> ticks;
        for (const Stand& s : c.stands) ticks.push_back(s.tick);
        TickOptions options = Tovara({std::string("x速度=") + c.stored}, ticks);
        const TickCaptures run = CaptureTicks(options);
        ASSERT_TRUE(RanToTheEnd(run, options));
        ExpectStands(run, c.stands);
    }
}

// The lanes follow the screen's height (truncating divisions: 47.5 gives 47) and the leftward figures
// start at its width; the timer runs at the stored interval.
TEST_F(TovaraLanes, OtherScreenAndInterval) {
    TickOptions options = Tovara({"スピード=500"}, {20});
    options.width = 800;
    options.height = 475;
    options.interval = 500;
    const TickCaptures run = CaptureTicks(options);
    ASSERT_TRUE(RanToTheEnd(run, options));
    ExpectStands(run, {{20, 12, 740}}, 800, 475, {23, 118, 213, 308, 403});
}

// Frame 2 cannot be loaded: in its ticks nothing is drawn and nothing blacked out, but the figures move on,
// and the next frame lands where they have got to. Each missed tick leaves the three columns behind its
// figures that it would have blacked out, so the screens are compared with what the run itself showed.
TEST_F(TovaraLanes, FrameThatFailedToLoad) {
    TickOptions options = Tovara({}, {35, 36, 37});
    options.fail = "LoadBitmap:TOVARA3_DIB";
    const TickCaptures run = CaptureTicks(options);
    ASSERT_TRUE(RanToTheEnd(run, options));
    ASSERT_EQ(FrameOfTick(36), 2);

    const Image& before = run.screens.at(35);
    Image figures = before;
    DrawLanes(figures, kLaneY480, 57, 535, FrameOfTick(35));
    EXPECT_EQ(Difference(before, figures), "") << "the figures after tick 35";
    ExpectScreen(run, 36, before);

    // Tick 37 draws frame 3 at 63 and 529 (two steps on) and blacks out only its own step's strip, from
    // 60 to 63 behind the rightward figures and from 577 to 580 behind the leftward ones; the three
    // columns that tick 36 would have blacked out still show tick 35's picture.
    Image after = before;
    DrawLanes(after, kLaneY480, 63, 529, FrameOfTick(37));
    for (int lane = 0; lane < 5; ++lane) {
        if (lane % 2 == 0)
            after.Fill(60, kLaneY480[lane], 63, kLaneY480[lane] + 48, kBlack);
        else
            after.Fill(577, kLaneY480[lane], 580, kLaneY480[lane] + 48, kBlack);
    }
    ExpectScreen(run, 37, after);
}

}  // namespace
}  // namespace e2e
