// The SDL display in a window that another program made, as xscreensaver hands one over, and the input
// grab of the full-screen saver.
#include <gtest/gtest.h>
// After the test framework: Xlib defines None, Bool and Status as macros.
#include <X11/Xlib.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <memory>

#include "harness.h"

namespace {

using xvfb::Child;
using xvfb::Environment;

using xvfb::kBackground;
using xvfb::kRed;
constexpr uint32_t kParentColour = 0x808080;
using xvfb::kPatience;

// Each test gets an X server of its own, and x_ is a second client on it that plays the other
// program: it makes windows, moves the focus and holds grabs while the probe runs as a child
// process.
class Hosted : public testing::Test {
protected:
    void SetUp() override {
        // A skip or a failed assertion here keeps the test body from running, but TearDown still
        // runs.
        if (xvfb::FindProgram("xdotool").empty()) GTEST_SKIP() << "xdotool is not installed (apt-get install xdotool)";
        server_ = std::make_unique<xvfb::Server>(800, 600, 24);
        if (!server_->Ok()) GTEST_SKIP() << server_->Problem();
        x_ = XOpenDisplay(server_->Display().c_str());
        ASSERT_NE(x_, nullptr);
    }
    void TearDown() override {
        // x_ is still null when SetUp skipped before connecting. The connection closes here,
        // before the fixture's destructor lets go of server_.
        if (x_) XCloseDisplay(x_);
    }

    // A grey window of the test's own at (100, 50), 300 x 200, as xscreensaver makes one.
    Window MakeWindow() {
        const Window w = XCreateSimpleWindow(x_, DefaultRootWindow(x_), 100, 50, 300, 200, 0, 0, kParentColour);
        // Selected before the window is mapped: without StructureNotifyMask in place by then, no
        // MapNotify would come and the loop below would block for good. KeyPressMask is what lets
        // a test count the keys that reach this window.
        XSelectInput(x_, w, KeyPressMask | ExposureMask | StructureNotifyMask);
        XMapWindow(x_, w);
        // Waits until the window is mapped, since XSetInputFocus fails on one that is not
        // viewable. Other events are dropped, among them those left over from a window destroyed
        // in an earlier round.
        for (XEvent e;;) {
            XNextEvent(x_, &e);
            if (e.type == MapNotify) break;
        }
        return w;
    }

    Environment Env(Environment extra = {}) const {
        Environment env = {{"DISPLAY", server_->Display()},
                           {"W16_DISPLAY", std::nullopt},
                           {"WAYLAND_DISPLAY", std::nullopt},
                           {"XSCREENSAVER_WINDOW", std::nullopt}};
        // The extras go last, so a test's own XSCREENSAVER_WINDOW follows the nullopt entry of the
        // same name; the tests count on the later one winning.
        env.insert(env.end(), extra.begin(), extra.end());
        return env;
    }

    std::string Hex(Window w) {
        char id[32];
        std::snprintf(id, sizeof id, "0x%lX", w);
        return id;
    }

    std::unique_ptr<xvfb::Server> server_;
    ::Display* x_ = nullptr;
};

TEST_F(Hosted, DrawsIntoTheWindowHandedOverAtItsSizeAndEndsOnSigterm) {
    const Window w = MakeWindow();
    // Both rounds use the same window, so the second also shows that the first probe left it
    // usable.
    for (bool forever : {false, true}) {
        std::vector<std::string> argv = {W16_DISPLAY_PROBE, "saver"};
        if (forever) argv.push_back("--forever");
        Child probe(argv, Env({{"XSCREENSAVER_WINDOW", Hex(w)}}));
        ASSERT_TRUE(probe.WaitForLine("ready", kPatience)) << probe.Output() << probe.Errors();
        EXPECT_EQ(probe.Lines()[1], "open 300 200");
        const xvfb::Picture screen = xvfb::Capture(server_->Display());
        // The window has no border, so its pixel (10, 10) is (110, 60) on the screen.
        EXPECT_EQ(screen.At(100 + 10, 50 + 10), kRed);
        // (399, 249) is the last pixel inside the window; (400, 250) and (99, 49) below lie just
        // outside its two corners.
        EXPECT_EQ(screen.At(100 + 299, 50 + 199), kBackground);
        EXPECT_NE(screen.At(100 + 300, 50 + 200), kBackground) << "nothing drawn outside the window";
        EXPECT_NE(screen.At(99, 49), kBackground);
        if (!forever) xvfb::SaveScreenshot(server_->Display(), std::string(W16_SHOT_DIR) + "/hosted.png");
        probe.Signal(SIGTERM);
        EXPECT_EQ(probe.WaitExit(2000), 0) << (forever ? "waiting for input alone" : "ticking");
        EXPECT_EQ(probe.Lines().back(), "Quit");
    }
    // The window is xscreensaver's: it outlives the saver.
    XWindowAttributes a;
    // If the window were gone, Xlib's default error handler would end the test program here rather
    // than return 0.
    EXPECT_TRUE(XGetWindowAttributes(x_, w, &a));
}

TEST_F(Hosted, AWindowDestroyedUnderTheSaverEndsItCleanly) {
    // xscreensaver destroys its window as it unblanks, its settings the preview pane as another saver is
    // chosen, and the saver may be drawing at that moment.
    // Also just after a change of size, whose report the saver reads when the window is gone already.
    for (bool resized : {false, true}) {
        const Window w = MakeWindow();
        Child probe({W16_DISPLAY_PROBE, "saver"}, Env({{"XSCREENSAVER_WINDOW", Hex(w)}}));
        ASSERT_TRUE(probe.WaitForLine("ready", kPatience)) << probe.Errors();
        if (resized) XResizeWindow(x_, w, 320, 240);
        XDestroyWindow(x_, w);
        // Xlib buffers requests: without this the resize and the destroy could stay unsent while
        // the test waits for the probe to exit.
        XSync(x_, False);
        EXPECT_EQ(probe.WaitExit(2000), 0) << (resized ? "resized first" : "");
        EXPECT_EQ(probe.Lines().back(), "Quit");
        // An X error left to Xlib's default handler would be printed here.
        EXPECT_EQ(probe.Errors(), "");
    }
}

TEST_F(Hosted, AWindowThatIsNotThereIsABadValue) {
    for (const char* id : {"0x7FFFFF", "banana"}) {
        Child probe({W16_DISPLAY_PROBE, "saver"}, Env({{"XSCREENSAVER_WINDOW", id}}));
        EXPECT_EQ(probe.WaitExit(kPatience), 1) << id;
        const std::string errors = probe.Errors();
        // Searching backwards from position 0 can match only there, so this means "starts with".
        EXPECT_EQ(errors.rfind(std::string("XSCREENSAVER_WINDOW=") + id + ": ", 0), 0u) << errors;
        // The first newline is the last character: exactly one line. Empty output would pass too,
        // as both sides wrap to the same value, but the check above rules it out.
        EXPECT_EQ(errors.find('\n'), errors.size() - 1) << errors;
    }
}

TEST_F(Hosted, TheSaverTakesTheKeyboardFromTheFocusedWindow) {
    const Window other = MakeWindow();
    XSetInputFocus(x_, other, RevertToParent, CurrentTime);
    XSync(x_, False);
    Child probe({W16_DISPLAY_PROBE, "saver"}, Env());
    ASSERT_TRUE(probe.WaitForLine("ready", kPatience)) << probe.Errors();
    ASSERT_EQ(xvfb::Run({"xdotool", "key", "q"}, server_->Display()), 0);
    EXPECT_TRUE(probe.WaitForLine("KeyDown 0x51 0", kPatience)) << probe.Output();
    // Brings in the events the server has already sent. False keeps them queued; True would
    // discard them, and the count below would be 0 whatever happened.
    XSync(x_, False);
    int keys = 0;
    for (XEvent e; XCheckTypedWindowEvent(x_, other, KeyPress, &e);) ++keys;
    EXPECT_EQ(keys, 0) << "a key reached another program";
    EXPECT_EQ(probe.Errors().find("cannot grab"), std::string::npos) << probe.Errors();
    probe.Signal(SIGTERM);
    EXPECT_EQ(probe.WaitExit(kPatience), 0);
}

TEST_F(Hosted, AGrabThatFailsIsSaidOnStderr) {
    // Another program holds the keyboard and the pointer (as a menu or a locker would).
    ASSERT_EQ(XGrabKeyboard(x_, DefaultRootWindow(x_), False, GrabModeAsync, GrabModeAsync, CurrentTime), GrabSuccess);
    // The root window is always viewable, as a pointer grab demands. Both grabs last until x_
    // closes in TearDown, so the probe meets them for its whole run.
    ASSERT_EQ(XGrabPointer(x_, DefaultRootWindow(x_), False, ButtonPressMask, GrabModeAsync, GrabModeAsync, None, None,
                           CurrentTime),
              GrabSuccess);
    XSync(x_, False);
    Child probe({W16_DISPLAY_PROBE, "saver"}, Env());
    ASSERT_TRUE(probe.WaitForLine("ready", kPatience)) << probe.Errors();
    EXPECT_TRUE(probe.WaitForErrors("cannot grab the keyboard (another program holds it)", kPatience))
        << probe.Errors();
    EXPECT_TRUE(probe.WaitForErrors("cannot grab the pointer (another program holds it)", kPatience)) << probe.Errors();
    probe.Signal(SIGTERM);
    EXPECT_EQ(probe.WaitExit(kPatience), 0);
}

TEST_F(Hosted, FocusGoingAndComingBackIsDeactivateAndActivate) {
    const Window other = MakeWindow();
    Child probe({W16_DISPLAY_PROBE, "configure"}, Env());
    ASSERT_TRUE(probe.WaitForLine("ready", kPatience)) << probe.Errors();
    std::string id;
    ASSERT_EQ(xvfb::Run({"xdotool", "search", "--pid", std::to_string(probe.Pid())}, server_->Display(), &id), 0);
    // xdotool prints one decimal id a line, and the first is taken: "4194305\n" gives 4194305.
    const Window mine = std::stoul(id.substr(0, id.find('\n')));
    // The probe's window needs the focus first, or it would have none to lose when the other
    // window takes it.
    XSetInputFocus(x_, mine, RevertToParent, CurrentTime);
    XSync(x_, False);
    XSetInputFocus(x_, other, RevertToParent, CurrentTime);
    XSync(x_, False);
    EXPECT_TRUE(probe.WaitForLine("Deactivate", kPatience)) << probe.Output();
    XSetInputFocus(x_, mine, RevertToParent, CurrentTime);
    XSync(x_, False);
    EXPECT_TRUE(probe.WaitForLine("Activate", kPatience)) << probe.Output();
    probe.Signal(SIGTERM);
    EXPECT_EQ(probe.WaitExit(kPatience), 0);
}

}  // namespace
