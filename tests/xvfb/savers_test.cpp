// tovara /s and kunura /s on a real X server, as a person runs them and as xscreensaver runs them: the
// figures where the savers lay them out for the screen, the input that ends them (a key, a click, a real
// move) and the input that does not (a 2-pixel move), a protected saver's unlock prompt, and a clean end on
// SIGTERM.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

#include "dialog_picture.h"
#include "harness.h"
#include "protected_profile.h"
#include "saver_fixture.h"
#include "savers.h"
#include "w16/kernel/exit_status.h"
// After the test framework: Xlib defines None, Bool and Status as macros.
#include <X11/Xlib.h>

namespace {

using xvfb::Child;
using xvfb::Environment;
using xvfb::Picture;

using xvfb::Band;
using xvfb::Bands;
using xvfb::ExpectLayout;
using xvfb::Extent;
using xvfb::kKunura;
using xvfb::kPatience;
using xvfb::kTovara;
using xvfb::KunuraColumns;
using xvfb::Lit;
using xvfb::Saver;
using xvfb::TovaraLanes;

class Savers : public xvfb::SaverTest {};

// The first picture of the screen in which every band of (x0, y0, w, h) shows a figure: all are in sight.
Picture EveryFigureInSight(const std::string& display, int x0, int y0, int w, int h, const std::vector<Band>& bands,
                           bool rows) {
    Picture p;
    EXPECT_TRUE(xvfb::WaitUntil([&] {
        p = xvfb::Capture(display);
        if (p.width < x0 + w || p.height < y0 + h || Lit(p.At(x0 + w - 1, y0 + h - 1))) return false;
        std::vector<Extent> extents;
        std::string stray;
        Bands(p, x0, y0, w, h, bands, rows, extents, stray);
        return std::all_of(extents.begin(), extents.end(), [](const Extent& e) { return e.high >= 0; });
    })) << "the figures did not come in";
    return p;
}

// A window's _NET_WM_ICON as the program's icon makes it: 32 x 32 pixels and again at twice the size, clear
// around the picture and opaque inside it.
void ExpectProgramIcon(const std::vector<long>& icon) {
    ASSERT_EQ(icon.size(), 2u + 32 * 32 + 2u + 64 * 64);
    EXPECT_EQ(icon[0], 32);
    EXPECT_EQ(icon[1], 32);
    EXPECT_EQ(icon[2 + 32 * 32], 64);
    const auto alpha = [&](int x, int y) { return (static_cast<unsigned long>(icon[2 + y * 32 + x]) >> 24) & 0xFF; };
    EXPECT_EQ(alpha(0, 0), 0u) << "the corner is clear";
    int opaque = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) opaque += alpha(x, y) == 0xFF;
    EXPECT_GT(opaque, 100) << "the picture is opaque";
}

TEST_F(Savers, TheFiguresWalkWhereTheSaversLayThemOutForTheScreen) {
    // A screen of the common 4:3 kind, with the pictures going through memory shared with the server; and a
    // wide one, whose size is no multiple of the tiles that the display keeps the screen in, with the pictures
    // going in the requests, as to a server on another machine.
    struct Screen {
        int width, height;
        std::vector<std::string> options;
        bool shoot;  // keeps its screenshots
    };
    const Screen screens[] = {{1024, 768, {}, true}, {1366, 768, {"-extension", "MIT-SHM"}, false}};
    for (const Screen& screen : screens) {
        const int w = screen.width, h = screen.height;
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        Start(w, h, screen.options);
        if (HasFatalFailure() || IsSkipped()) return;
        // Quicker steps than the defaults, so that every figure is well in sight within a second.
        WriteProfile(
            "[ScreenSaver.Tovara]\r\nスピード=55\r\nx速度=6\r\n[ScreenSaver.Kunura]\r\nスピード=55\r\ny速度=6\r\n");
        {
            auto tovara = Launch(kTovara);
            const Picture first = EveryFigureInSight(Display(), 0, 0, w, h, TovaraLanes(h), true);
            if (screen.shoot) Shoot("tovara");
            const Picture later = NextFrame(NextFrame(first));
            ExpectLayout(first, later, 0, 0, w, h, TovaraLanes(h), true, "tovara");
            // A window manager lists the window under the program's name.
            std::string name;
            xvfb::Run({"xprop", "-id", std::to_string(xvfb::VisibleWindows(Display(), tovara->Pid()).at(0)),
                       "_NET_WM_NAME", "WM_NAME"},
                      Display(), &name);
            EXPECT_EQ(name, "_NET_WM_NAME(UTF8_STRING) = \"tovara\"\nWM_NAME(STRING) = \"tovara\"\n");
            ExpectProgramIcon(
                xvfb::Property32(Display(), xvfb::VisibleWindows(Display(), tovara->Pid()).at(0), "_NET_WM_ICON"));
            tovara->Signal(SIGTERM);
            EXPECT_EQ(tovara->WaitExit(kPatience), 0);
        }
        {
            auto kunura = Launch(kKunura);
            const Picture first = EveryFigureInSight(Display(), 0, 0, w, h, KunuraColumns(w, 15), false);
            if (screen.shoot) Shoot("kunura");
            const Picture later = NextFrame(NextFrame(first));
            ExpectLayout(first, later, 0, 0, w, h, KunuraColumns(w, 15), false, "kunura");
            kunura->Signal(SIGTERM);
            EXPECT_EQ(kunura->WaitExit(kPatience), 0);
        }
    }
}

TEST_F(Savers, AKeyAClickOrARealMoveEndsThem) {
    Start(800, 600);
    const std::pair<const char*, std::vector<std::string>> inputs[] = {
        {"a key", {"key", "a"}},
        {"a click", {"click", "1"}},
        {"a 10-pixel move", {"mousemove", "310", "200"}},
        {"a 2-pixel move across and 2 down", {"mousemove", "302", "202"}},
        {"a turn of the wheel", {"click", "4"}},
        {"a turn of the wheel the other way", {"click", "5"}},
    };
    for (const Saver* saver : {&kTovara, &kKunura}) {
        for (const auto& [what, input] : inputs) {
            Xdotool({"mousemove", "300", "200"});
            auto child = Launch(*saver);
            Xdotool(input);
            EXPECT_EQ(child->WaitExit(kPatience), 0) << saver->name << " after " << what;
            EXPECT_EQ(child->Errors(), "") << saver->name << " after " << what;
        }
    }
}

TEST_F(Savers, AMoveOfThreePixelsDoesNotEndThemAndEachEndSignalDoes) {
    Start(800, 600);
    const std::pair<const Saver*, int> runs[] = {{&kTovara, SIGINT}, {&kKunura, SIGHUP}};
    for (const auto& [saver, signal] : runs) {
        Xdotool({"mousemove", "300", "200"});
        auto child = Launch(*saver);
        Xdotool({"mousemove", "302", "201"});
        TwoFrames();
        EXPECT_TRUE(child->Running()) << saver->name;
        child->Signal(signal);
        EXPECT_EQ(child->WaitExit(kPatience), 0) << saver->name << " after " << strsignal(signal);
        EXPECT_EQ(child->Errors(), "") << saver->name;
    }
}

// A protected saver on the real screen: the first key brings its prompt up over the figures, with the cursor
// shown over it; a wrong password typed brings the notice, and after it the saver runs on; the next key
// brings the prompt again, and the password, typed in other letters' case, ends the saver with 0. The
// keyboard and the pointer stay the saver's throughout, and nothing is written.
TEST_F(Savers, AProtectedSaverAsksForItsPasswordAndEndsOnlyOnTheRightOne) {
    Start(800, 600);
    for (const Saver* saver : {&kTovara, &kKunura}) {
        SCOPED_TRACE(saver->name);
        folder_.SetProfile(support::ProtectedProfile(saver->section));
        const std::string before = ReadProfile();
        Xdotool({"mousemove", "400", "300"});
        auto child = Launch(*saver);
        const auto shows = [&](xvfb::ActiveDialog dialog) {
            return xvfb::WaitUntil([&] { return xvfb::ActiveDialogShown(xvfb::Capture(Display())) == dialog; });
        };
        Xdotool({"key", "a"});
        ASSERT_TRUE(shows(xvfb::ActiveDialog::Prompt)) << "no prompt: " << child->Errors();
        Shoot(std::string(saver->name) + "-prompt");
        EXPECT_TRUE(InputHeld());
        EXPECT_TRUE(xvfb::CursorShows(Display())) << "the cursor over the prompt";

        Xdotool({"type", "wrong"});
        Xdotool({"key", "Return"});
        ASSERT_TRUE(shows(xvfb::ActiveDialog::Notice)) << "no notice: " << child->Errors();
        Shoot(std::string(saver->name) + "-notice");
        Xdotool({"key", "Return"});
        EXPECT_TRUE(shows(xvfb::ActiveDialog::Neither));
        TwoFrames();
        EXPECT_TRUE(child->Running());
        EXPECT_TRUE(InputHeld());

        Xdotool({"key", "b"});
        ASSERT_TRUE(shows(xvfb::ActiveDialog::Prompt));
        Xdotool({"type", "PASSWORD"});
        Xdotool({"key", "Return"});
        EXPECT_EQ(child->WaitExit(kPatience), 0);
        EXPECT_EQ(child->Errors(), "");
        EXPECT_EQ(ReadProfile(), before);
    }
}

// One saver of a program per desktop: another X server is another desktop, a second start on the same one
// ends at once with 0 and shows nothing; the lock is not kept in the settings folder.
TEST_F(Savers, OneSaverRunsOnEachDesktop) {
    Start(800, 600);
    xvfb::Server other(640, 480, 24);
    ASSERT_TRUE(other.Ok()) << other.Problem();
    auto first = Launch(kTovara);
    Environment env = Env();
    env.push_back({"DISPLAY", other.Display()});
    Child elsewhere({kTovara.path, "/s"}, env);
    EXPECT_TRUE(xvfb::WaitUntil([&] { return !elsewhere.Running() || Drawn(xvfb::Capture(other.Display())); }));
    EXPECT_TRUE(elsewhere.Running()) << elsewhere.Errors();

    Child second({kTovara.path, "/s"}, Env());
    EXPECT_EQ(second.WaitExit(kPatience), 0);
    EXPECT_EQ(second.Errors(), "");
    EXPECT_TRUE(first->Running());
    EXPECT_EQ(folder_.Listing(), "") << "nothing in the settings folder";
    for (Child* c : {first.get(), &elsewhere}) {
        c->Signal(SIGTERM);
        EXPECT_EQ(c->WaitExit(kPatience), 0);
    }
}

// The screen grows while the saver runs (a monitor added, a larger resolution): the saver's window grows with
// it, black where the screen it laid itself out for ends (but for a figure's part, 48 pixels at most, that
// stands past the old edge as it wraps there), and goes on animating.
TEST_F(Savers, TheWindowFollowsTheScreenWhenItGrows) {
    Start(1024, 768);
    xvfb::ScreenMode screen(Display());
    ASSERT_TRUE(screen.Set(640, 480));
    // What no window covers shows grey.
    xvfb::PaintRoot(Display(), 0x505050);
    WriteProfile("[ScreenSaver.Tovara]\r\nスピード=55\r\nx速度=6\r\n");
    auto saver = Launch(kTovara);
    ASSERT_TRUE(screen.Set(1024, 768));
    Picture grown;
    EXPECT_TRUE(xvfb::WaitUntil([&] {
        grown = xvfb::Capture(Display());
        if (grown.width != 1024) return false;
        for (auto [x, y] : {std::pair{1023, 767}, {800, 100}, {100, 700}, {639, 479}}) {
            if (Lit(grown.At(x, y))) return false;
        }
        return true;
    })) << "the new part of the screen is not covered";
    Shoot("grown-screen");
    const Picture later = NextFrame(grown);
    std::vector<Extent> extents;
    std::string stray;
    EXPECT_TRUE(Bands(later, 0, 0, 640, 480, TovaraLanes(480), true, extents, stray)) << stray;
    EXPECT_FALSE(xvfb::AnyLit(later, 640 + 48, 0, 1024 - 640 - 48, 768));
    EXPECT_FALSE(xvfb::AnyLit(later, 0, 480, 1024, 288));
    saver->Signal(SIGTERM);
    EXPECT_EQ(saver->WaitExit(kPatience), 0);
    EXPECT_EQ(saver->Errors(), "");
}

// xscreensaver's way: a window made by another program, handed over with --window-id (its preview pane) or
// XSCREENSAVER_WINDOW (its full-screen window), and SIGTERM to end.
class Hosted : public xvfb::SaverTest {
protected:
    Window MakeWindow(int x, int y, int w, int h) {
        if (!x_) x_ = XOpenDisplay(Display().c_str());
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
    WriteProfile(
        "[ScreenSaver.Tovara]\r\nスピード=55\r\nx速度=3\r\n[ScreenSaver.Kunura]\r\nスピード=55\r\ny速度=3\r\n"
        "あたまかず=5\r\n");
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
        std::vector<std::string> argv = {c.saver->path};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        Environment env = Env();
        env.insert(env.end(), c.env.begin(), c.env.end());
        // The pane as xscreensaver leaves it, grey, until the saver blacks it out and its figures come in.
        XClearWindow(x_, pane);
        XSync(x_, False);
        Child child(argv, env);
        const bool lanes = c.saver == &kTovara;
        const std::vector<Band> bands = lanes ? TovaraLanes(300) : KunuraColumns(400, 5);
        const Picture first = EveryFigureInSight(Display(), 60, 40, 400, 300, bands, lanes);
        ASSERT_TRUE(child.Running()) << child.Errors();
        Shoot(std::string("hosted-") + c.saver->name);
        const Picture later = NextFrame(NextFrame(first));
        ExpectLayout(first, later, 60, 40, 400, 300, bands, lanes, c.saver->name);
        // Nothing outside the window: the pane's surroundings are the root window's black, its edge grey.
        for (auto [x, y] : {std::pair{59, 39}, {460, 340}, {700, 500}, {30, 300}}) {
            EXPECT_FALSE(Lit(later.At(x, y))) << c.saver->name << " drew at " << x << "," << y;
        }
        child.Signal(SIGTERM);
        EXPECT_EQ(child.WaitExit(2000), 0) << c.saver->name;
        EXPECT_EQ(child.Errors(), "") << c.saver->name;
    }
}

// In xscreensaver's window the locking is xscreensaver's own: what is done over the window never reaches the
// saver, so a protected saver shows no prompt there and ends on xscreensaver's signal.
TEST_F(Hosted, AProtectedSaverShowsNoPromptAndEndsOnTheSignal) {
    Start(800, 600);
    const Window pane = MakeWindow(60, 40, 400, 300);
    for (const Saver* saver : {&kTovara, &kKunura}) {
        SCOPED_TRACE(saver->name);
        folder_.SetProfile(support::ProtectedProfile(saver->section));
        Child child({saver->path, "/s", "--window-id", Hex(pane)}, Env());
        ASSERT_TRUE(xvfb::WaitUntil([&] {
            return !child.Running() || xvfb::AnyLit(xvfb::Capture(Display()), 60, 40, 400, 300);
        })) << child.Errors();
        for (const std::vector<std::string>& input : std::vector<std::vector<std::string>>{
                 {"mousemove", "200", "150"}, {"click", "1"}, {"key", "a"}, {"mousemove", "300", "250"}}) {
            Xdotool(input);
        }
        TwoFrames();
        EXPECT_EQ(xvfb::ActiveDialogShown(xvfb::Capture(Display())), xvfb::ActiveDialog::Neither);
        EXPECT_TRUE(child.Running());
        child.Signal(SIGTERM);
        EXPECT_EQ(child.WaitExit(kPatience), 0);
        EXPECT_EQ(child.Errors(), "");
    }
}

// A window id given on the command line that is wrong is named as the user gave it.
TEST_F(Hosted, AWrongWindowIdIsNamedAsGiven) {
    Start(800, 600);
    struct Case {
        std::vector<std::string> args;
        std::string said;
    };
    const Case cases[] = {
        {{"/s", "--window-id", "0x7FFFFF"}, "--window-id 0x7FFFFF: no such window on this display\n"},
        {{"-window-id", "banana", "/s"}, "-window-id banana: expected a window id (for example 0x1a00003)\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> argv = {kTovara.path};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        Child child(argv, Env());
        EXPECT_EQ(child.WaitExit(kPatience), w16::kExitNoDisplay) << c.said;
        EXPECT_EQ(child.Errors(), c.said);
    }
}

// Each window handed over is a desktop of its own, as xscreensaver gives one to each monitor.
TEST_F(Hosted, EachWindowHandedOverGetsItsSaver) {
    Start(800, 600);
    const Window left = MakeWindow(0, 0, 390, 300), right = MakeWindow(410, 0, 390, 300);
    Child one({kTovara.path, "/s", "--window-id", Hex(left)}, Env());
    Child two({kTovara.path, "-root", "/s"}, [&] {
        Environment env = Env();
        env.push_back({"XSCREENSAVER_WINDOW", Hex(right)});
        return env;
    }());
    for (const int x : {0, 410}) EveryFigureInSight(Display(), x, 0, 390, 300, TovaraLanes(300), true);
    Shoot("hosted-two");
    Child again({kTovara.path, "/s", "--window-id", Hex(left)}, Env());
    EXPECT_EQ(again.WaitExit(kPatience), 0) << "a second saver for the same window";
    for (Child* c : {&one, &two}) {
        EXPECT_TRUE(c->Running()) << c->Errors();
        c->Signal(SIGTERM);
        EXPECT_EQ(c->WaitExit(kPatience), 0);
    }
}

// xscreensaver's preview pane made larger (its settings window resized): the saver fills the new part black and
// goes on animating at the size it laid itself out for.
TEST_F(Hosted, AWindowHandedOverThatGrowsIsFilledBlack) {
    Start(800, 600);
    WriteProfile("[ScreenSaver.Tovara]\r\nスピード=55\r\nx速度=6\r\n");
    const Window pane = MakeWindow(60, 40, 400, 300);
    Child child({kTovara.path, "/s", "--window-id", Hex(pane)}, Env());
    EveryFigureInSight(Display(), 60, 40, 400, 300, TovaraLanes(300), true);
    ASSERT_TRUE(child.Running()) << child.Errors();
    XResizeWindow(x_, pane, 560, 420);
    XSync(x_, False);
    // The pane's grey shows in the new part until the saver paints it.
    Picture grown;
    EXPECT_TRUE(xvfb::WaitUntil([&] {
        grown = xvfb::Capture(Display());
        for (auto [x, y] : {std::pair{60 + 559, 40 + 419}, {60 + 450, 40 + 100}, {60 + 100, 40 + 350}}) {
            if (Lit(grown.At(x, y))) return false;
        }
        return true;
    })) << "the new part of the pane is not black";
    Shoot("hosted-grown");
    // The figures go on along their lanes, within the part they were laid out for.
    const Picture later = NextFrame(NextFrame(grown));
    std::vector<Extent> extents;
    std::string stray;
    EXPECT_TRUE(Bands(later, 60, 40, 400, 300, TovaraLanes(300), true, extents, stray)) << stray;
    EXPECT_FALSE(xvfb::AnyLit(later, 60 + 400, 40, 160, 420));
    EXPECT_FALSE(xvfb::AnyLit(later, 60, 40 + 300, 400, 120));
    child.Signal(SIGTERM);
    EXPECT_EQ(child.WaitExit(kPatience), 0);
    EXPECT_EQ(child.Errors(), "");
}

}  // namespace
