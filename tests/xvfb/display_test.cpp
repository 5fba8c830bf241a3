// The SDL display on a real X server, through a program that uses the display contract alone
// (display_probe): the window it opens, what it shows, the input it reports and how it ends.
#include <gtest/gtest.h>
#include <signal.h>
// After the test framework: Xlib defines None, Bool and Status as macros.
#include <X11/Xlib.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "harness.h"

namespace {

using xvfb::Child;
using xvfb::Environment;

using xvfb::kBackground;
using xvfb::kRed;
constexpr uint32_t kGreen = 0x00FF00;
using xvfb::kPatience;

class SdlDisplay : public testing::Test {
protected:
    // Each test has an X server of its own; `depth` 16 makes the window surface need conversion.
    void Start(int width = 800, int height = 600, int depth = 24, const std::vector<std::string>& options = {}) {
        if (xvfb::FindProgram("xdotool").empty()) GTEST_SKIP() << "xdotool is not installed (apt-get install xdotool)";
        server_.reset();
        server_ = std::make_unique<xvfb::Server>(width, height, depth, options);
        if (!server_->Ok()) GTEST_SKIP() << server_->Problem();
    }
    const std::string& Display() const { return server_->Display(); }

    Environment Env(Environment extra = {}) const {
        Environment env = {{"DISPLAY", Display()},
                           {"W16_DISPLAY", std::nullopt},
                           {"WAYLAND_DISPLAY", std::nullopt},
                           {"XSCREENSAVER_WINDOW", std::nullopt},
                           {"W16_SCREEN", std::nullopt},
                           {"W16_SCALE", std::nullopt}};
        env.insert(env.end(), extra.begin(), extra.end());
        return env;
    }

    std::unique_ptr<Child> Probe(const std::vector<std::string>& args, Environment extra = {}) {
        std::vector<std::string> argv = {W16_DISPLAY_PROBE};
        argv.insert(argv.end(), args.begin(), args.end());
        auto child = std::make_unique<Child>(argv, Env(std::move(extra)));
        EXPECT_TRUE(child->WaitForLine("ready", kPatience)) << child->Output() << child->Errors();
        return child;
    }

    void Xdotool(const std::vector<std::string>& args) {
        std::vector<std::string> argv = {"xdotool"};
        argv.insert(argv.end(), args.begin(), args.end());
        ASSERT_EQ(xvfb::Run(argv, Display()), 0);
    }

    // The lines the probe prints from line `from` on until it reports the sentinel, a press of F12: what
    // the input before the sentinel caused, and nothing later. The sentinel's release is read as well, so
    // that it is not taken for what the next input causes.
    std::vector<std::string> LinesUntilSentinel(Child& probe, size_t from) {
        Xdotool({"key", "F12"});
        EXPECT_TRUE(probe.WaitForLine("KeyDown 0x7B 0", kPatience, from)) << probe.Output();
        EXPECT_TRUE(probe.WaitForLine("KeyUp 0x7B 0", kPatience, from)) << probe.Output();
        std::vector<std::string> lines(probe.Lines().begin() + from, probe.Lines().end());
        const auto end = std::find(lines.begin(), lines.end(), "KeyDown 0x7B 0");
        lines.erase(end, lines.end());
        return lines;
    }

    void Shoot(const std::string& name) {
        xvfb::SaveScreenshot(Display(), std::string(W16_SHOT_DIR) + "/" + name + ".png");
    }

    std::unique_ptr<xvfb::Server> server_;
};

std::string Join(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += l + "\n";
    return s;
}

// Where the X server can share memory with the program the pictures go through it, else in the requests
// themselves (a server on another machine): the screen is the same. The screen's size is no multiple of the
// tiles that the display keeps it in.
const std::vector<std::string> kWithoutSharedMemory = {"-extension", "MIT-SHM"};

TEST_F(SdlDisplay, TheSaverCoversTheScreenAndAnimates) {
    for (const std::vector<std::string>& options : {std::vector<std::string>{}, kWithoutSharedMemory}) {
        SCOPED_TRACE(options.empty() ? "with shared memory" : "without shared memory");
        Start(800, 600, 24, options);
        if (HasFatalFailure() || IsSkipped()) return;
        auto probe = Probe({"saver"});
        EXPECT_EQ(probe->Lines()[0], "display sdl") << "a display is there: the real screen is the default";
        EXPECT_EQ(probe->Lines()[1], "open 800 600");
        const xvfb::Picture first = xvfb::Capture(Display());
        ASSERT_EQ(first.width, 800);
        for (auto [x, y] : {std::pair{0, 0}, {799, 0}, {0, 599}, {799, 599}, {400, 100}}) {
            EXPECT_EQ(first.At(x, y), kBackground) << x << "," << y;
        }
        EXPECT_EQ(first.At(10, 10), kRed);
        EXPECT_EQ(first.At(109, 59), kRed);
        EXPECT_EQ(first.At(110, 60), kBackground);
        if (options.empty()) Shoot("saver");
        // The green square steps 10 pixels a tick along the middle row.
        auto squareLeft = [](const xvfb::Picture& p) {
            for (int x = 0; x < p.width; ++x) {
                if (p.At(x, 300) == kGreen) return x;
            }
            return -1;
        };
        EXPECT_GE(squareLeft(first), 0);
        EXPECT_TRUE(xvfb::WaitUntil([&] { return squareLeft(xvfb::Capture(Display())) > squareLeft(first) + 20; }));
        // Behind it only the background: the square's old places were painted over.
        const xvfb::Picture later = xvfb::Capture(Display());
        const int left = squareLeft(later);
        for (int x = 0; x < left; ++x) ASSERT_EQ(later.At(x, 300), kBackground) << x;
        probe->Signal(SIGTERM);
        EXPECT_EQ(probe->WaitExit(kPatience), 0);
    }
}

TEST_F(SdlDisplay, KeysTextAndTheMouseArriveAsTheyWereGiven) {
    Start();
    ASSERT_TRUE(xvfb::AddKey(Display(), 0x10030AB));  // カ
    // Away from the middle of the screen, where Xvfb starts the pointer: the saver must take the pointer's
    // real place as its start, or its first report would be a move.
    Xdotool({"mousemove", "250", "150"});
    auto probe = Probe({"saver"});
    size_t from = probe->Lines().size();
    Xdotool({"key", "a"});
    Xdotool({"key", "shift+a"});
    Xdotool({"key", "alt+F4"});
    Xdotool({"key", "ctrl+Escape"});
    Xdotool({"key", "alt+Tab"});
    EXPECT_EQ(Join(LinesUntilSentinel(*probe, from)),
              // xdotool lets go of the modifier first.
              "KeyDown 0x41 0\nChar 0x61\nKeyUp 0x41 0\n"
              "KeyDown 0x10 1\nKeyDown 0x41 1\nChar 0x41\nKeyUp 0x10 0\nKeyUp 0x41 0\n"
              "KeyDown 0x12 4\nKeyDown 0x73 4\nKeyUp 0x12 0\nKeyUp 0x73 0\n"
              "KeyDown 0x11 2\nKeyDown 0x1B 2\nKeyUp 0x11 0\nKeyUp 0x1B 0\n"
              "KeyDown 0x12 4\nKeyDown 0x09 4\nKeyUp 0x12 0\nKeyUp 0x09 0\n");

    from = probe->Lines().size();
    Xdotool({"key", "U30AB"});
    Xdotool({"key", "Return"});
    const std::string typed = Join(LinesUntilSentinel(*probe, from));
    EXPECT_NE(typed.find("Char 0x83\nChar 0x4A\n"), std::string::npos) << typed;
    EXPECT_NE(typed.find("KeyDown 0x0D 0\nChar 0x0D\n"), std::string::npos) << typed;

    from = probe->Lines().size();
    Xdotool({"mousemove", "260", "150"});
    Xdotool({"mousemove", "262", "150"});
    Xdotool({"click", "1"});
    Xdotool({"mousemove", "20", "30", "click", "3"});
    EXPECT_EQ(Join(LinesUntilSentinel(*probe, from)),
              "MouseMove 260 150\nMouseMove 262 150\nButtonDown L 262 150\nButtonUp L 262 150\n"
              "MouseMove 20 30\nButtonDown R 20 30\nButtonUp R 20 30\n");
    probe->Signal(SIGTERM);
    EXPECT_EQ(probe->WaitExit(kPatience), 0);
}

TEST_F(SdlDisplay, WithTextInputOffKeysStillType) {
    Start();
    auto probe = Probe({"saver"});
    Xdotool({"key", "i"});
    const size_t from = probe->Lines().size();
    Xdotool({"key", "shift+1"});
    Xdotool({"key", "b"});
    const std::string typed = Join(LinesUntilSentinel(*probe, from));
    EXPECT_NE(typed.find("Char 0x21\n"), std::string::npos) << typed;
    EXPECT_NE(typed.find("Char 0x62\n"), std::string::npos) << typed;
    probe->Signal(SIGTERM);
    EXPECT_EQ(probe->WaitExit(kPatience), 0);
}

TEST_F(SdlDisplay, AWarpIsReportedOnceAndMovesThePointer) {
    Start();
    Xdotool({"mousemove", "400", "300"});
    auto probe = Probe({"saver"});
    const size_t from = probe->Lines().size();
    Xdotool({"key", "w"});
    // A second report of the warp would come before the sentinel's key.
    std::vector<std::string> moves;
    for (const std::string& line : LinesUntilSentinel(*probe, from)) {
        if (line.rfind("MouseMove", 0) == 0) moves.push_back(line);
    }
    EXPECT_EQ(Join(moves), "MouseMove 123 77\n");
    std::string where;
    xvfb::Run({"xdotool", "getmouselocation"}, Display(), &where);
    EXPECT_EQ(where.substr(0, 12), "x:123 y:77 s") << where;
    probe->Signal(SIGTERM);
    EXPECT_EQ(probe->WaitExit(kPatience), 0);
}

TEST_F(SdlDisplay, EachEndSignalIsAQuitAndAClean0) {
    Start();
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
        for (bool forever : {false, true}) {
            std::vector<std::string> args = {"saver"};
            if (forever) args.push_back("--forever");
            auto probe = Probe(args);
            probe->Signal(sig);
            EXPECT_EQ(probe->WaitExit(2000), 0) << strsignal(sig) << (forever ? ", waiting for input alone" : "");
            EXPECT_EQ(probe->Lines().back(), "Quit") << probe->Output();
            EXPECT_EQ(probe->Errors(), "");
        }
    }
}

TEST_F(SdlDisplay, TheDesktopWindowIsZoomedAndTitled) {
    Start();
    auto probe = Probe({"configure"}, {{"W16_SCREEN", "320x200"}, {"W16_SCALE", "2"}});
    EXPECT_EQ(probe->Lines()[1], "open 320 200");
    std::string id;
    ASSERT_EQ(xvfb::Run({"xdotool", "search", "--pid", std::to_string(probe->Pid())}, Display(), &id), 0);
    id = id.substr(0, id.find('\n'));
    std::string geometry;
    xvfb::Run({"xdotool", "getwindowgeometry", id}, Display(), &geometry);
    EXPECT_NE(geometry.find("Geometry: 640x400"), std::string::npos) << geometry;

    Xdotool({"mousemove", "--window", id, "0", "0"});
    Xdotool({"key", "--window", id, "t"});
    LinesUntilSentinel(*probe, probe->Lines().size());
    std::string name;
    xvfb::Run({"xprop", "-id", id, "_NET_WM_NAME"}, Display(), &name, {{"LC_ALL", "C.UTF-8"}});
    EXPECT_NE(name.find("\"\xE3\x82\xBF\xE3\x82\xA4\xE3\x83\x88\xE3\x83\xAB probe\""), std::string::npos) << name;

    // Each desktop pixel is 2 x 2 on the window: the red bar spans (20, 20)-(220, 120) of it.
    const xvfb::Picture window = xvfb::Capture(Display(), std::stoul(id));
    ASSERT_EQ(window.width, 640);
    EXPECT_EQ(window.At(20, 20), kRed);
    EXPECT_EQ(window.At(219, 119), kRed);
    EXPECT_EQ(window.At(220, 120), kBackground);
    EXPECT_EQ(window.At(19, 19), kBackground);
    Shoot("configure");

    const size_t from = probe->Lines().size();
    Xdotool({"mousemove", "--window", id, "101", "61"});
    EXPECT_EQ(Join(LinesUntilSentinel(*probe, from)), "MouseMove 50 30\n");
    probe->Signal(SIGTERM);
    EXPECT_EQ(probe->WaitExit(kPatience), 0);
}

// Without W16_SCALE the zoom suits the screen: the largest whole zoom that leaves a tenth of it free each way.
// A desktop of 320 x 200 on 2048 x 1536 shows at 5 (6 would take 1920 of the 2048 across); the desktop of
// 640 x 480 on 800 x 600 at 1.
TEST_F(SdlDisplay, WithoutAZoomSetTheDesktopWindowTakesTheLargestThatFits) {
    struct Case {
        int width, height;
        std::optional<std::string> desktop;
        std::string geometry;
    };
    for (const Case& c : {Case{2048, 1536, "320x200", "1600x1000"}, Case{800, 600, std::nullopt, "640x480"}}) {
        SCOPED_TRACE(c.geometry);
        Start(c.width, c.height);
        auto probe = Probe({"configure"}, {{"W16_SCREEN", c.desktop}});
        std::string id, shown;
        ASSERT_EQ(xvfb::Run({"xdotool", "search", "--pid", std::to_string(probe->Pid())}, Display(), &id), 0);
        xvfb::Run({"xdotool", "getwindowgeometry", id.substr(0, id.find('\n'))}, Display(), &shown);
        EXPECT_NE(shown.find("Geometry: " + c.geometry), std::string::npos) << shown;
        probe->Signal(SIGTERM);
        EXPECT_EQ(probe->WaitExit(kPatience), 0);
    }
}

TEST_F(SdlDisplay, AScreenOfAnotherPixelFormatIsConverted) {
    Start(640, 480, 16);
    auto probe = Probe({"saver"});
    const xvfb::Picture p = xvfb::Capture(Display());
    ASSERT_EQ(p.width, 640);
    EXPECT_EQ(p.At(50, 30), kRed);
    EXPECT_EQ(p.At(600, 450) & 0xFFFF00, 0u) << "dark blue";
    EXPECT_GT(p.At(600, 450) & 0xFF, 0x30u) << "dark blue";
    probe->Signal(SIGTERM);
    EXPECT_EQ(probe->WaitExit(kPatience), 0);
}

// Another program's window mapped over the saver's: the saver comes back on top at once and shows again what
// the window covered, which only the server's exposure tells it to.
TEST_F(SdlDisplay, AWindowMappedOverTheSaverGoesUnderItAndWhatItCoveredIsShownAgain) {
    for (const std::vector<std::string>& options : {std::vector<std::string>{}, kWithoutSharedMemory}) {
        SCOPED_TRACE(options.empty() ? "with shared memory" : "without shared memory");
        Start(800, 600, 24, options);
        if (HasFatalFailure() || IsSkipped()) return;
        auto probe = Probe({"saver", "--forever"});  // no tick: only an exposure can bring the picture back
        ::Display* x = XOpenDisplay(Display().c_str());
        ASSERT_NE(x, nullptr);
        XSetWindowAttributes attributes{};
        attributes.override_redirect = True;
        attributes.background_pixel = 0xFFFFFF;
        const Window cover = XCreateWindow(x, DefaultRootWindow(x), 0, 0, 300, 200, 0, CopyFromParent, InputOutput,
                                           CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
        XMapRaised(x, cover);
        XSync(x, False);
        xvfb::Picture p;
        EXPECT_TRUE(xvfb::WaitUntil([&] {
            p = xvfb::Capture(Display());
            return p.At(150, 100) == kBackground;
        })) << "the covered part is not shown again";
        EXPECT_EQ(p.At(20, 20), kRed);
        // The saver's window is the last of the root window's children: the one on top.
        Window root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        ASSERT_TRUE(XQueryTree(x, DefaultRootWindow(x), &root, &parent, &children, &count));
        ASSERT_GT(count, 0u);
        EXPECT_NE(children[count - 1], cover);
        XFree(children);
        XCloseDisplay(x);
        probe->Signal(SIGTERM);
        EXPECT_EQ(probe->WaitExit(kPatience), 0);
    }
}

TEST_F(SdlDisplay, AWindowMadeSmallerKeepsShowingWhatFitsOfTheScreen) {
    // The screen keeps its size (the window system laid everything out for it); the window shows its part.
    Start();
    auto probe = Probe({"saver"});
    std::string id;
    ASSERT_EQ(xvfb::Run({"xdotool", "search", "--pid", std::to_string(probe->Pid())}, Display(), &id), 0);
    id = id.substr(0, id.find('\n'));
    Xdotool({"windowsize", id, "500", "400"});
    xvfb::Picture before;
    EXPECT_TRUE(xvfb::WaitUntil([&] {
        before = xvfb::Capture(Display(), std::stoul(id));
        return before.width == 500 && before.At(20, 20) == kRed;
    }));
    ASSERT_EQ(before.width, 500);
    // The square steps on along the middle row of the 800 x 600 screen, row 300: here, below row 280.
    EXPECT_TRUE(xvfb::WaitUntil([&] {
        const xvfb::Picture later = xvfb::Capture(Display(), std::stoul(id));
        int moved = 0;
        for (int xx = 0; xx < 500 && later.width == 500; ++xx) moved += before.At(xx, 300) != later.At(xx, 300);
        return moved > 0;
    })) << "still animating on the new surface";
    probe->Signal(SIGTERM);
    EXPECT_EQ(probe->WaitExit(kPatience), 0);
    EXPECT_EQ(probe->Errors(), "");
}

TEST_F(SdlDisplay, WithoutAScreenOpenFailsInOneLine) {
    Start();
    // A display number that no server has, and the real screen asked for where there is no display at all:
    // each named, with why, in SDL's stead.
    const std::pair<Environment, std::string> cases[] = {
        {{{"DISPLAY", ":4999"}},
         "w16: cannot open the X display :4999: no X server runs there (there is no socket /tmp/.X11-unix/X4999)\n"},
        {{{"DISPLAY", std::nullopt}, {"W16_DISPLAY", "sdl"}}, "w16: cannot open the X display: DISPLAY is not set\n"},
    };
    for (const auto& [env, says] : cases) {
        Child probe({W16_DISPLAY_PROBE, "saver"}, Env(env));
        EXPECT_NE(probe.WaitExit(kPatience), 0);
        EXPECT_EQ(probe.Errors(), says);
    }
}

TEST_F(SdlDisplay, TheDisplayIsChosenByTheEnvironment) {
    Start();
    struct Case {
        Environment env;
        const char* name;  // null: no display at all
    };
    const Case cases[] = {
        {{}, "display sdl"},
        {{{"W16_DISPLAY", "sdl"}}, "display sdl"},
        {{{"W16_DISPLAY", "headless"}}, "display headless"},
        {{{"DISPLAY", std::nullopt}}, nullptr},
        {{{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", "wayland-0"}}, "display sdl"},
    };
    for (const Case& c : cases) {
        Child probe({W16_DISPLAY_PROBE, "saver", "--name-only"}, Env(c.env));
        EXPECT_EQ(probe.WaitExit(kPatience), c.name ? 0 : 1);
        EXPECT_EQ(probe.Output(), c.name ? std::string(c.name) + "\n" : "");
        if (!c.name) {
            EXPECT_NE(probe.Errors().find("no screen to show on"), std::string::npos) << probe.Errors();
        }
    }
}

}  // namespace
