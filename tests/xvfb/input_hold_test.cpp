// The full-screen saver holds the keyboard and the pointer for its whole run: another client cannot grab
// either at any try, keys that a window manager or another program would take (Alt+Tab, Ctrl+Esc, Alt+F4)
// and typed text reach no window behind it, a grab held elsewhere at the start is taken once it is let go,
// and one that the window's unmapping took is taken again. A protected saver whose password is never typed
// stays up, which lets a test type at it for a whole run: its unlock prompt takes the keys, and the saver
// still holds both.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "harness.h"
#include "protected_profile.h"
#include "saver_fixture.h"
// After the test framework: Xlib defines None, Bool and Status as macros.
#include <X11/Xlib.h>

namespace {

using xvfb::Child;
using xvfb::kKunura;
using xvfb::kPatience;
using xvfb::kTovara;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

class InputHold : public xvfb::SaverTest {
protected:
    // An xterm at the top left whose every typed byte lands in `typed_` at once.
    void StartTerminal(const std::string& name) {
        if (xvfb::FindProgram("xterm").empty()) GTEST_SKIP() << "xterm is not installed (apt-get install xterm)";
        typed_ = folder_.Path() + "/" + name;
        terminal_ = std::make_unique<Child>(std::vector<std::string>{"xterm", "-geometry", "80x24+0+0", "-e", "sh",
                                                                     "-c", "stty raw -echo; exec cat > " + typed_},
                                            xvfb::Environment{{"DISPLAY", Display()}});
        ASSERT_TRUE(xvfb::WaitUntil([&] { return !xvfb::VisibleWindows(Display(), terminal_->Pid()).empty(); }))
            << terminal_->Errors();
    }

    // A window manager, once it manages the terminal: started after it, as a window manager that starts
    // takes the windows already there (one that is starting may miss a window that maps meanwhile).
    void StartWindowManager() {
        if (xvfb::FindProgram("openbox").empty()) GTEST_SKIP() << "openbox is not installed (apt-get install openbox)";
        windowManager_ = std::make_unique<Child>(std::vector<std::string>{"openbox", "--sm-disable"},
                                                 xvfb::Environment{{"DISPLAY", Display()}});
        ASSERT_TRUE(xvfb::WaitUntil([&] { return !xvfb::RootWindowList(Display(), "_NET_CLIENT_LIST").empty(); }))
            << windowManager_->Errors();
    }

    // Keys typed with the pointer over the terminal reach it (a window manager is asked to give it the focus):
    // what it took so far is known.
    void ExpectTerminalTakesKeys() {
        Xdotool({"mousemove", "100", "100"});
        if (windowManager_) {
            Xdotool(
                {"windowactivate", "--sync", std::to_string(xvfb::VisibleWindows(Display(), terminal_->Pid()).at(0))});
        }
        ASSERT_TRUE(xvfb::WaitUntil([&] {
            Xdotool({"type", "r"});
            return !ReadFile(typed_).empty();
        })) << "the terminal takes no keys";
        // A last key, after which nothing typed so far is still on its way.
        Xdotool({"type", "Z"});
        ASSERT_TRUE(xvfb::WaitUntil([&] {
            const std::string typed = ReadFile(typed_);
            return !typed.empty() && typed.back() == 'Z';
        }));
        before_ = ReadFile(typed_);
    }

    std::string Typed() const {
        const std::string all = ReadFile(typed_);
        return all.size() >= before_.size() ? all.substr(before_.size()) : all;
    }

    // The protected saver's whole run: thirty tries at both grabs from another client, 100 ms apart, with keys
    // for the window manager and typed text between them.
    void TryEverythingOn(Child& saver) {
        const std::vector<std::vector<std::string>> keys = {
            {"key", "alt+Tab"},   {"type", "leak"}, {"key", "ctrl+Escape"}, {"key", "alt+F4"},
            {"key", "super+Tab"}, {"type", "more"}, {"key", "Return"},      {"click", "1"},
        };
        for (int i = 0; i < 30; ++i) {
            const xvfb::GrabTry other = xvfb::TryToGrab(Display());
            EXPECT_FALSE(other.keyboard) << "another client grabbed the keyboard at try " << i + 1;
            EXPECT_FALSE(other.pointer) << "another client grabbed the pointer at try " << i + 1;
            if (i % 3 == 1 && static_cast<size_t>(i / 3) < keys.size()) Xdotool(keys[i / 3]);
            usleep(100 * 1000);
        }
        TwoFrames();
        EXPECT_TRUE(saver.Running()) << saver.Errors();
    }

    std::unique_ptr<Child> windowManager_;
    std::unique_ptr<Child> terminal_;
    std::string typed_;
    std::string before_;
};

TEST_F(InputHold, NothingReachesTheTerminalBehindAndNoOneElseCanGrab) {
    for (bool managed : {false, true}) {
        SCOPED_TRACE(managed ? "with openbox" : "without a window manager");
        Start(800, 600);
        StartTerminal(managed ? "typed-managed" : "typed");
        if (managed) StartWindowManager();
        ExpectTerminalTakesKeys();
        if (HasFatalFailure() || IsSkipped()) return;
        folder_.SetProfile(support::ProtectedProfile(kTovara.section));
        auto saver = Launch(kTovara);
        TryEverythingOn(*saver);
        EXPECT_EQ(Typed(), "") << "keys reached the terminal behind the saver";
        EXPECT_EQ(saver->Errors(), "");
        saver->Signal(SIGTERM);
        EXPECT_EQ(saver->WaitExit(kPatience), 0);
        // With the saver gone the terminal takes keys again: what it took before was all it could have.
        Xdotool({"mousemove", "100", "100"});
        EXPECT_TRUE(xvfb::WaitUntil([&] {
            Xdotool({"type", "x"});
            return !Typed().empty();
        }));
        terminal_.reset();
        windowManager_.reset();
        server_.reset();
    }
}

TEST_F(InputHold, AGrabHeldElsewhereIsTakenWhenLetGoAndOneTakenByAnUnmapIsTakenAgain) {
    Start(800, 600);
    ::Display* other = XOpenDisplay(Display().c_str());
    ASSERT_NE(other, nullptr);
    ASSERT_EQ(XGrabKeyboard(other, DefaultRootWindow(other), False, GrabModeAsync, GrabModeAsync, CurrentTime),
              GrabSuccess);
    ASSERT_EQ(XGrabPointer(other, DefaultRootWindow(other), False, ButtonPressMask, GrabModeAsync, GrabModeAsync, None,
                           None, CurrentTime),
              GrabSuccess);
    XSync(other, False);
    WriteProfile("[ScreenSaver.Tovara]\r\nPWProtected=1\r\n");
    Child saver({kTovara.path, "/s"}, Env());
    EXPECT_TRUE(saver.WaitForErrors("cannot grab the keyboard (another program holds it)", kPatience));
    EXPECT_TRUE(saver.WaitForErrors("cannot grab the pointer (another program holds it)", kPatience));
    XUngrabKeyboard(other, CurrentTime);
    XUngrabPointer(other, CurrentTime);
    XSync(other, False);
    EXPECT_TRUE(xvfb::WaitUntil([&] { return InputHeld(); })) << "the saver did not take the input once it was free";

    const std::vector<unsigned long> windows = xvfb::VisibleWindows(Display(), saver.Pid());
    ASSERT_EQ(windows.size(), 1u);
    Xdotool({"windowunmap", "--sync", std::to_string(windows[0])});
    EXPECT_TRUE(xvfb::WaitUntil([&] { return !xvfb::VisibleWindows(Display(), saver.Pid()).empty() && InputHeld(); }))
        << "the saver did not come back and take the input again";
    TwoFrames();
    EXPECT_TRUE(saver.Running());
    const std::string errors = saver.Errors();
    EXPECT_EQ(Count(errors, "cannot grab the keyboard"), 1) << errors;
    EXPECT_EQ(Count(errors, "cannot grab the pointer"), 1) << errors;
    EXPECT_EQ(Count(errors, "\n"), 2) << errors;
    saver.Signal(SIGTERM);
    EXPECT_EQ(saver.WaitExit(kPatience), 0);
    XCloseDisplay(other);
}

TEST_F(InputHold, ASaverStartedOverAnotherLeavesItTheKeysWhenItEnds) {
    Start(800, 600);
    auto tovara = Launch(kTovara);
    Child kunura({kKunura.path, "/s"}, Env());
    EXPECT_TRUE(kunura.WaitForErrors("cannot grab the keyboard (another program holds it)", kPatience))
        << kunura.Errors();
    EXPECT_TRUE(kunura.Running());
    kunura.Signal(SIGTERM);
    EXPECT_EQ(kunura.WaitExit(kPatience), 0);
    EXPECT_TRUE(InputHeld()) << "tovara holds the input still";
    Xdotool({"key", "a"});
    EXPECT_EQ(tovara->WaitExit(kPatience), 0) << "tovara took the key";
}

}  // namespace
