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
#include "savers.h"
#include "settings_folder.h"
#include "w16/kernel/cp932.h"
// After the test framework: Xlib defines None, Bool and Status as macros.
#include <X11/Xlib.h>

namespace {

using xvfb::Child;
using xvfb::Environment;
using xvfb::ExpectLayout;
using xvfb::Picture;
using xvfb::Saver;

using xvfb::kKunura;
using xvfb::kPatience;
using xvfb::kTovara;
using xvfb::KunuraColumns;
using xvfb::Lit;
using xvfb::TovaraLanes;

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
