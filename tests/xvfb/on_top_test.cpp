// The full-screen saver stays above every other window for its whole run, with and without a window
// manager: a notification's window (override-redirect) mapped over it, raised and moved, and a window that asks
// the window manager to keep it above, activated, each shown for seconds, go under the saver each time; and
// a rival that tries to grab the keyboard and the pointer every 20 ms while the window manager restarts
// never gets either.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "harness.h"
#include "protected_profile.h"
#include "saver_fixture.h"
// After the test framework: Xlib defines None, Bool and Status as macros.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

using xvfb::Child;
using xvfb::kPatience;
using xvfb::kTovara;

constexpr uint32_t kWhite = 0xFFFFFF;

class OnTop : public xvfb::SaverTest {
protected:
    void TearDown() override {
        if (x_) XCloseDisplay(x_);
        x_ = nullptr;
    }

    void StartWindowManager() {
        if (xvfb::FindProgram("openbox").empty()) GTEST_SKIP() << "openbox is not installed (apt-get install openbox)";
        windowManager_ = std::make_unique<Child>(std::vector<std::string>{"openbox", "--sm-disable"},
                                                 xvfb::Environment{{"DISPLAY", Display()}});
        ASSERT_TRUE(xvfb::WaitUntil([&] {
            return !xvfb::RootWindowList(Display(), "_NET_SUPPORTING_WM_CHECK").empty();
        })) << windowManager_->Errors();
    }

    // A white window of the test's own at (250, 250), 300 x 100: override-redirect, as a notification's, or
    // a normal one that asks to be kept above the others.
    Window Other(bool overrideRedirect) {
        if (!x_) x_ = XOpenDisplay(Display().c_str());
        XSetWindowAttributes attributes{};
        attributes.override_redirect = overrideRedirect;
        attributes.background_pixel = kWhite;
        const Window w = XCreateWindow(x_, DefaultRootWindow(x_), 250, 250, 300, 100, 0, CopyFromParent, InputOutput,
                                       CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
        if (!overrideRedirect) {
            Atom above = XInternAtom(x_, "_NET_WM_STATE_ABOVE", False);
            XChangeProperty(x_, w, XInternAtom(x_, "_NET_WM_STATE", False), XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<unsigned char*>(&above), 1);
        }
        XMapRaised(x_, w);
        XSync(x_, False);
        return w;
    }

    // The saver's window is the root window's topmost child again, and where the other window stands the
    // saver's black shows, not its white.
    void ExpectSaverOnTop(unsigned long saver, const char* after) {
        EXPECT_TRUE(xvfb::WaitUntil([&] {
            const std::vector<unsigned long> stack = xvfb::Stacking(Display());
            return !stack.empty() && stack.back() == saver && xvfb::Capture(Display()).At(400, 300) != kWhite;
        })) << "the other window stays above the saver after "
            << after;
    }

    ::Display* x_ = nullptr;
    std::unique_ptr<Child> windowManager_;
};

TEST_F(OnTop, ANotificationOrAWindowThatAsksToBeAboveNeverStaysOverTheSaver) {
    for (const bool managed : {false, true}) {
        for (const bool overrideRedirect : {true, false}) {
            SCOPED_TRACE(std::string(managed ? "with openbox, " : "without a window manager, ") +
                         (overrideRedirect ? "a notification" : "a window that asks to be above"));
            Start(800, 600);
            if (managed) StartWindowManager();
            if (HasFatalFailure() || IsSkipped()) return;
            folder_.SetProfile(support::ProtectedProfile(kTovara.section));
            auto saver = Launch(kTovara);
            const std::vector<unsigned long> windows = xvfb::VisibleWindows(Display(), saver->Pid());
            ASSERT_EQ(windows.size(), 1u);
            const Window other = Other(overrideRedirect);
            ExpectSaverOnTop(windows[0], "it was mapped");
            // Shown for seconds: raised again, moved, activated through the window manager.
            for (int i = 0; i < 3; ++i) {
                usleep(500 * 1000);
                XRaiseWindow(x_, other);
                XMoveWindow(x_, other, 250 + 10 * i, 250);
                XSync(x_, False);
                ExpectSaverOnTop(windows[0], "it was raised");
                if (managed && !overrideRedirect) {
                    Xdotool({"windowactivate", std::to_string(other)});
                    ExpectSaverOnTop(windows[0], "the window manager activated it");
                }
            }
            EXPECT_TRUE(InputHeld());
            EXPECT_TRUE(saver->Running());
            XDestroyWindow(x_, other);
            XSync(x_, False);
            saver->Signal(SIGTERM);
            EXPECT_EQ(saver->WaitExit(kPatience), 0);
            EXPECT_EQ(saver->Errors(), "");
            TearDown();
            windowManager_.reset();
            server_.reset();
        }
    }
}

// openbox --restart: the window manager lets go of the windows it manages and takes them again. The saver's
// window is none of them, and its grabs hold throughout.
TEST_F(OnTop, ARivalNeverGetsTheGrabsAcrossAWindowManagerRestart) {
    Start(800, 600);
    StartWindowManager();
    if (HasFatalFailure() || IsSkipped()) return;
    auto saver = Launch(kTovara);
    std::atomic<bool> trying{true};
    std::atomic<int> tries{0}, got{0};
    std::thread rival([&] {
        ::Display* x = XOpenDisplay(Display().c_str());
        while (trying) {
            const Window root = DefaultRootWindow(x);
            if (XGrabKeyboard(x, root, False, GrabModeAsync, GrabModeAsync, CurrentTime) == GrabSuccess) {
                ++got;
                XUngrabKeyboard(x, CurrentTime);
            }
            if (XGrabPointer(x, root, False, ButtonPressMask, GrabModeAsync, GrabModeAsync, None, None, CurrentTime) ==
                GrabSuccess) {
                ++got;
                XUngrabPointer(x, CurrentTime);
            }
            XSync(x, False);
            ++tries;
            usleep(20 * 1000);
        }
        XCloseDisplay(x);
    });
    for (int restart = 0; restart < 3; ++restart) {
        EXPECT_EQ(xvfb::Run({"openbox", "--restart"}, Display()), 0);
        // Back once it manages its windows again: its check window is there anew.
        EXPECT_TRUE(
            xvfb::WaitUntil([&] { return !xvfb::RootWindowList(Display(), "_NET_SUPPORTING_WM_CHECK").empty(); }));
        const int before = tries;
        EXPECT_TRUE(xvfb::WaitUntil([&] { return tries >= before + 25; }));
    }
    trying = false;
    rival.join();
    EXPECT_GT(tries, 75);
    EXPECT_EQ(got, 0) << "the rival took a grab in " << got << " of " << tries << " tries";
    EXPECT_TRUE(saver->Running());
    saver->Signal(SIGTERM);
    EXPECT_EQ(saver->WaitExit(kPatience), 0);
    EXPECT_EQ(saver->Errors(), "");
}

}  // namespace
