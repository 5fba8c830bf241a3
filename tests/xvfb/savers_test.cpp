// tovara /s and kunura /s on a real X server, as a person runs them and as xscreensaver runs them: the
// figures where the savers lay them out for the screen, the input that ends them (a key, a click, a real
// move) and the input that does not (a 2-pixel move, anything while protected), and a clean end on SIGTERM.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <cstdio>
#include <functional>
#include <memory>

#include "harness.h"
#include "settings_folder.h"
#include "w16/kernel/cp932.h"
// After the test framework: Xlib defines None, Bool and Status as macros.
#include <X11/Xlib.h>

namespace {

using xvfb::Child;
using xvfb::Environment;
using xvfb::Picture;

using xvfb::kPatience;

struct Saver {
    const char* name;
    const char* program;
    const char* section;
};
const Saver kTovara{"tovara", W16_TOVARA, "ScreenSaver.Tovara"};
const Saver kKunura{"kunura", W16_KUNURA, "ScreenSaver.Kunura"};

bool Lit(uint32_t pixel) { return pixel != 0; }

class Savers : public testing::Test {
protected:
    void Start(int width, int height) {
        if (xvfb::FindProgram("xdotool").empty()) GTEST_SKIP() << "xdotool is not installed (apt-get install xdotool)";
        server_ = std::make_unique<xvfb::Server>(width, height, 24);
        if (!server_->Ok()) GTEST_SKIP() << server_->Problem();
        Xdotool({"mousemove", "300", "200"});
    }
    const std::string& Display() const { return server_->Display(); }

    Environment Env() const {
        return {{"DISPLAY", Display()},          {"W16_DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt},
                {"XSCREENSAVER_WINDOW", std::nullopt}, {"W16_WINDIR", settings_.Path()}};
    }

    void Xdotool(const std::vector<std::string>& args) {
        std::vector<std::string> argv = {"xdotool"};
        argv.insert(argv.end(), args.begin(), args.end());
        ASSERT_EQ(xvfb::Run(argv, Display()), 0);
    }

    // Starts the saver and waits until its window shows and it has had a moment to take the cursor's place.
    std::unique_ptr<Child> Run(const Saver& saver, const std::vector<std::string>& args = {"/s"}) {
        std::vector<std::string> argv = {saver.program};
        argv.insert(argv.end(), args.begin(), args.end());
        auto child = std::make_unique<Child>(argv, Env());
        for (int waited = 0; waited < kPatience; waited += 50) {
            std::string found;
            xvfb::Run({"xdotool", "search", "--onlyvisible", "--pid", std::to_string(child->Pid())}, Display(), &found);
            if (!found.empty()) break;
            if (!child->Running()) break;
            usleep(50 * 1000);
        }
        usleep(300 * 1000);
        EXPECT_TRUE(child->Running()) << saver.name << ": " << child->Errors();
        return child;
    }

    void Shoot(const std::string& name) {
        xvfb::SaveScreenshot(Display(), std::string(W16_SHOT_DIR) + "/" + name + ".png");
    }

    std::unique_ptr<xvfb::Server> server_;
    support::SettingsFolder settings_;
};

// Where TOVARA's figures may be on a width × height screen: 48 pixels high, centred on one, three, five,
// seven and nine tenths of the height; lanes 0, 2 and 4 come in from the left, 1 and 3 from the right.
struct Band {
    int from, to;     // rows (TOVARA) or columns (KUNURA)
    bool forward;     // to the right (TOVARA) or downward (KUNURA)
};

std::vector<Band> TovaraLanes(int height) {
    std::vector<Band> lanes;
    for (int lane = 0; lane < 5; ++lane) {
        const int centre = (2 * lane + 1) * height / 10;
        lanes.push_back({centre - 24, centre + 24, lane % 2 == 0});
    }
    return lanes;
}

// KUNURA's: 32 pixels wide, centred in `count` equal columns; the first, third, ... move down from the top.
std::vector<Band> KunuraColumns(int width, int count) {
    std::vector<Band> columns;
    for (int c = 0; c < count; ++c) {
        const int centre = (2 * c + 1) * width / (2 * count);
        columns.push_back({centre - 16, centre + 16, c % 2 == 0});
    }
    return columns;
}

// The lit extent across the band (along x for lanes, along y for columns) of each band, and whether every
// lit pixel of the picture (x0, y0, w, h) lies in a band.
struct Extent {
    int low = INT32_MAX, high = -1;
};

bool Bands(const Picture& p, int x0, int y0, int w, int h, const std::vector<Band>& bands, bool rows,
           std::vector<Extent>& extents, std::string& stray) {
    extents.assign(bands.size(), Extent{});
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (!Lit(p.At(x0 + x, y0 + y))) continue;
            const int across = rows ? y : x, along = rows ? x : y;
            bool in = false;
            for (size_t b = 0; b < bands.size(); ++b) {
                if (across >= bands[b].from && across < bands[b].to) {
                    extents[b].low = std::min(extents[b].low, along);
                    extents[b].high = std::max(extents[b].high, along);
                    in = true;
                }
            }
            if (!in && stray.empty()) stray = std::to_string(x) + "," + std::to_string(y);
        }
    }
    return stray.empty();
}

// Every figure in its band, on the side it comes in from, and moving the right way between two pictures.
void ExpectLayout(const Picture& first, const Picture& later, int x0, int y0, int w, int h,
                  const std::vector<Band>& bands, bool rows, const char* what) {
    std::vector<Extent> a, b;
    std::string stray;
    EXPECT_TRUE(Bands(first, x0, y0, w, h, bands, rows, a, stray)) << what << ": a lit pixel outside the bands at " << stray;
    stray.clear();
    EXPECT_TRUE(Bands(later, x0, y0, w, h, bands, rows, b, stray)) << what << ": a lit pixel outside the bands at " << stray;
    const int length = rows ? w : h;
    for (size_t i = 0; i < bands.size(); ++i) {
        ASSERT_GE(a[i].high, 0) << what << ": no figure in band " << i;
        ASSERT_GE(b[i].high, 0) << what << ": no figure in band " << i << " later";
        if (bands[i].forward) {
            EXPECT_LT(a[i].high, length / 2) << what << ": band " << i << " comes in from the start";
            EXPECT_GT(b[i].high, a[i].high) << what << ": band " << i << " moves on";
        } else {
            EXPECT_GT(a[i].low, length / 2) << what << ": band " << i << " comes in from the end";
            EXPECT_LT(b[i].low, a[i].low) << what << ": band " << i << " moves on";
        }
    }
}

TEST_F(Savers, TheFiguresWalkWhereTheSaversLayThemOutForTheScreen) {
    Start(1024, 768);
    // Quicker steps than the defaults, so that every figure is well in sight within a second.
    settings_.SetProfile(
        w16::cp932::FromUtf8("[ScreenSaver.Tovara]\r\nスピード=55\r\nx速度=6\r\n[ScreenSaver.Kunura]\r\nスピード=55\r\ny速度=6\r\n"));
    {
        auto tovara = Run(kTovara);
        usleep(300 * 1000);
        const Picture first = xvfb::Capture(Display());
        Shoot("tovara");
        usleep(300 * 1000);
        const Picture later = xvfb::Capture(Display());
        ExpectLayout(first, later, 0, 0, 1024, 768, TovaraLanes(768), true, "tovara");
        tovara->Signal(SIGTERM);
        EXPECT_EQ(tovara->WaitExit(kPatience), 0);
    }
    {
        auto kunura = Run(kKunura);
        usleep(300 * 1000);
        const Picture first = xvfb::Capture(Display());
        Shoot("kunura");
        usleep(300 * 1000);
        const Picture later = xvfb::Capture(Display());
        ExpectLayout(first, later, 0, 0, 1024, 768, KunuraColumns(1024, 15), false, "kunura");
        kunura->Signal(SIGTERM);
        EXPECT_EQ(kunura->WaitExit(kPatience), 0);
    }
}

TEST_F(Savers, AKeyAClickOrARealMoveEndsThem) {
    Start(800, 600);
    const std::pair<const char*, std::vector<std::string>> inputs[] = {
        {"a key", {"key", "a"}},
        {"a click", {"click", "1"}},
        {"a 10-pixel move", {"mousemove", "310", "200"}},
    };
    for (const Saver* saver : {&kTovara, &kKunura}) {
        for (const auto& [what, input] : inputs) {
            Xdotool({"mousemove", "300", "200"});
            auto child = Run(*saver);
            Xdotool(input);
            EXPECT_EQ(child->WaitExit(kPatience), 0) << saver->name << " after " << what;
            EXPECT_EQ(child->Errors(), "") << saver->name << " after " << what;
        }
    }
}

TEST_F(Savers, ATwoPixelMoveDoesNotEndThemAndEachEndSignalDoes) {
    Start(800, 600);
    const std::pair<const Saver*, int> runs[] = {{&kTovara, SIGINT}, {&kKunura, SIGHUP}};
    for (const auto& [saver, signal] : runs) {
        Xdotool({"mousemove", "300", "200"});
        auto child = Run(*saver);
        Xdotool({"mousemove", "302", "200"});
        usleep(700 * 1000);
        EXPECT_TRUE(child->Running()) << saver->name;
        child->Signal(signal);
        EXPECT_EQ(child->WaitExit(kPatience), 0) << saver->name << " after " << strsignal(signal);
        EXPECT_EQ(child->Errors(), "") << saver->name;
    }
}

// Pins a stand-in: until the unlock prompt comes with the dialog manager, a protected saver never closes on
// input. With the prompt this becomes the prompt coming up under the real X server.
TEST_F(Savers, StandInAProtectedSaverStaysUpAndASignalEndsItWritingNothing) {
    Start(800, 600);
    settings_.SetProfile(w16::cp932::FromUtf8("[ScreenSaver.Tovara]\r\nPWProtected=1\r\n"));
    const std::string before = settings_.Profile().value_or("");
    auto child = Run(kTovara);
    Xdotool({"key", "a"});
    Xdotool({"click", "1"});
    Xdotool({"mousemove", "340", "260"});
    usleep(700 * 1000);
    EXPECT_TRUE(child->Running()) << "its prompt is not there yet, so it never ends on input";
    child->Signal(SIGTERM);
    EXPECT_EQ(child->WaitExit(kPatience), 0);
    EXPECT_EQ(settings_.Profile().value_or(""), before);
}

// xscreensaver's way: a window made by another program, handed over with --window-id (its preview pane) or
// XSCREENSAVER_WINDOW (its full-screen window), and SIGTERM to end.
class Hosted : public Savers {
protected:
    Window MakeWindow(int x, int y, int w, int h) {
        x_ = XOpenDisplay(Display().c_str());
        const Window window = XCreateSimpleWindow(x_, DefaultRootWindow(x_), x, y, w, h, 0, 0, 0x303030);
        XSelectInput(x_, window, StructureNotifyMask);
        XMapWindow(x_, window);
        for (XEvent e;;) {
            XNextEvent(x_, &e);
            if (e.type == MapNotify) break;
        }
        return window;
    }
    void TearDown() override {
        if (x_) XCloseDisplay(x_);
    }
    std::string Hex(Window w) const {
        char id[32];
        std::snprintf(id, sizeof id, "0x%lX", w);
        return id;
    }
    ::Display* x_ = nullptr;
};

TEST_F(Hosted, ASaverDrawsIntoTheWindowItIsHandedAtThatWindowsSize) {
    Start(800, 600);
    // Five columns: in a pane this narrow fifteen would overlap.
    settings_.SetProfile(w16::cp932::FromUtf8(
        "[ScreenSaver.Tovara]\r\nスピード=55\r\nx速度=3\r\n[ScreenSaver.Kunura]\r\nスピード=55\r\ny速度=3\r\nあたまかず=5\r\n"));
    const Window pane = MakeWindow(60, 40, 400, 300);
    struct Case {
        const Saver* saver;
        std::vector<std::string> args;
        Environment env;
    };
    const Case cases[] = {
        {&kTovara, {"/s", "--window-id", Hex(pane)}, {}},
        {&kKunura, {"-root", "/s"}, {{"XSCREENSAVER_WINDOW", Hex(pane)}}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> argv = {c.saver->program};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        Environment env = Env();
        env.insert(env.end(), c.env.begin(), c.env.end());
        Child child(argv, env);
        usleep(900 * 1000);
        ASSERT_TRUE(child.Running()) << child.Errors();
        const Picture first = xvfb::Capture(Display());
        xvfb::SaveScreenshot(Display(), std::string(W16_SHOT_DIR) + "/hosted-" + c.saver->name + ".png");
        usleep(300 * 1000);
        const Picture later = xvfb::Capture(Display());
        if (c.saver == &kTovara) {
            ExpectLayout(first, later, 60, 40, 400, 300, TovaraLanes(300), true, c.saver->name);
        } else {
            ExpectLayout(first, later, 60, 40, 400, 300, KunuraColumns(400, 5), false, c.saver->name);
        }
        // Nothing outside the window: the pane's surroundings are the root window's black, its edge grey.
        for (auto [x, y] : {std::pair{59, 39}, {460, 340}, {700, 500}, {30, 300}}) {
            EXPECT_FALSE(Lit(later.At(x, y))) << c.saver->name << " drew at " << x << "," << y;
        }
        child.Signal(SIGTERM);
        EXPECT_EQ(child.WaitExit(2000), 0) << c.saver->name;
        EXPECT_EQ(child.Errors(), "") << c.saver->name;
    }
}

}  // namespace
