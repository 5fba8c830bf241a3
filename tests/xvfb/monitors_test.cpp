// The savers on several monitors, on an Xorg with the dummy driver whose RandR outputs stand for monitors
// plugged in and taken away, and on an Xephyr of two X screens joined by Xinerama: the unlock prompt in the
// middle of the monitor that holds the pointer, and back on a monitor when its own goes; a monitor added or
// taken away while a saver runs, which moves the pointer but is no move of the user's; the saver covering
// the screen as it grows.
#include <gtest/gtest.h>
#include <signal.h>

#include <string>
#include <utility>

#include "dialog_picture.h"
#include "harness.h"
#include "protected_profile.h"
#include "saver_fixture.h"

namespace {

using xvfb::kPatience;
using xvfb::kTovara;
using xvfb::Picture;

constexpr uint32_t kRootGrey = 0x505050;

class Monitors : public xvfb::SaverTest {
protected:
    // An Xorg whose screen shows DUMMY0 at 800 x 600 and, with `two`, DUMMY1 of the same size at its right.
    void StartXorg(bool two) {
        if (xvfb::FindProgram("xdotool").empty() || xvfb::FindProgram("xrandr").empty())
            GTEST_SKIP() << "xdotool or xrandr is not installed (apt-get install xdotool x11-xserver-utils)";
        server_ = std::make_unique<xvfb::Server>(xvfb::Server::XorgDummy{}, 800, 600);
        if (!server_->Ok()) GTEST_SKIP() << server_->Problem();
        if (two) {
            ASSERT_TRUE(Plug(true));
        }
        xvfb::PaintRoot(Display(), kRootGrey);
    }

    // DUMMY1 plugged in at DUMMY0's right, or taken away; true once the screen has its new width.
    bool Plug(bool in) {
        if (!xvfb::SetOutput(Display(), "DUMMY1", in ? 800 : 0, 600, 800, 0)) return false;
        return xvfb::WaitUntil([&] { return xvfb::Capture(Display()).width == (in ? 1600 : 800); });
    }

    // The prompt shows, active, in the middle of the monitor from `left`, 800 pixels wide.
    void ExpectPromptOn(int left) {
        Picture p;
        ASSERT_TRUE(xvfb::WaitUntil([&] {
            p = xvfb::Capture(Display());
            const xvfb::Caption c = xvfb::ActiveCaption(p);
            return xvfb::ActiveDialogShown(p) == xvfb::ActiveDialog::Prompt && c.left >= left && c.right <= left + 800;
        })) << "no prompt on the monitor at "
            << left << "; the caption is at " << xvfb::ActiveCaption(p).left;
        // The caption runs from the menu box to the right edge: its middle is a little right of the dialog's.
        EXPECT_NEAR(xvfb::ActiveCaption(p).Centre(), left + 400, 16);
    }
};

TEST_F(Monitors, ThePromptStandsInTheMiddleOfTheMonitorThatHoldsThePointer) {
    StartXorg(true);
    if (HasFatalFailure() || IsSkipped()) return;
    folder_.SetProfile(support::ProtectedProfile(kTovara.section));
    for (const auto& [x, left] : {std::pair{1200, 800}, {300, 0}}) {
        SCOPED_TRACE("the pointer at " + std::to_string(x));
        Xdotool({"mousemove", std::to_string(x), "300"});
        auto saver = Launch(kTovara);
        Xdotool({"key", "a"});
        ExpectPromptOn(left);
        Shoot("two-monitors-prompt-" + std::to_string(left));
        saver->Signal(SIGTERM);
        EXPECT_EQ(saver->WaitExit(kPatience), 0);
    }
}

// The monitor that holds the pointer goes (the server moves the pointer onto the one left) and comes back,
// three times over: the saver runs on, covers the screen whenever it grows, and the user's move then counts
// from where the pointer was: 2 pixels do not end it, 2 more do.
TEST_F(Monitors, AMonitorAddedOrTakenAwayIsNoMoveAndTheSaverCoversTheScreen) {
    StartXorg(true);
    if (HasFatalFailure() || IsSkipped()) return;
    Xdotool({"mousemove", "1200", "300"});
    auto saver = Launch(kTovara);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round + 1));
        ASSERT_TRUE(Plug(false));
        TwoFrames();
        ASSERT_TRUE(saver->Running()) << "taking the monitor away ended the saver";
        ASSERT_TRUE(Plug(true));
        // Covered again, black below the lowest lane and away from the figures.
        EXPECT_TRUE(xvfb::WaitUntil([&] {
            const Picture p = xvfb::Capture(Display());
            return p.width == 1600 && p.At(1500, 595) == 0 && p.At(1590, 5) == 0;
        })) << "the monitor added is not covered";
        TwoFrames();
        ASSERT_TRUE(saver->Running()) << "adding the monitor ended the saver";
        EXPECT_TRUE(InputHeld());
    }
    Xdotool({"mousemove_relative", "--", "2", "0"});
    TwoFrames();
    EXPECT_TRUE(saver->Running()) << "a move of 2 ended it";
    Xdotool({"mousemove_relative", "--", "2", "0"});
    EXPECT_EQ(saver->WaitExit(kPatience), 0) << "a move of 4 did not end it";
    EXPECT_EQ(saver->Errors(), "");
}

// The pointer is on the monitor that goes, beside the prompt: the server moves it onto the one left, and the
// cursor, hidden over the saver, stays where it was, so that a cancel is the end of that prompt.
TEST_F(Monitors, WhenItsMonitorGoesThePromptComesBackOntoTheOneLeft) {
    StartXorg(true);
    if (HasFatalFailure() || IsSkipped()) return;
    folder_.SetProfile(support::ProtectedProfile(kTovara.section));
    Xdotool({"mousemove", "900", "100"});
    auto saver = Launch(kTovara);
    Xdotool({"key", "a"});
    ExpectPromptOn(800);
    ASSERT_TRUE(Plug(false));
    ExpectPromptOn(0);
    Shoot("prompt-after-its-monitor-went");
    Xdotool({"key", "Escape"});
    EXPECT_TRUE(xvfb::WaitUntil(
        [&] { return xvfb::ActiveDialogShown(xvfb::Capture(Display())) == xvfb::ActiveDialog::Neither; }));
    Xdotool({"key", "b"});
    ExpectPromptOn(0);
    saver->Signal(SIGTERM);
    EXPECT_EQ(saver->WaitExit(kPatience), 0);
}

// Two X screens joined by Xinerama in an Xephyr: RandR tells of the first alone, Xinerama of both.
TEST_F(Monitors, OnTwoScreensJoinedByXineramaThePromptStandsOnThePointersOne) {
    Start(1280, 480);
    if (HasFatalFailure() || IsSkipped()) return;
    auto host = std::move(server_);
    server_ = std::make_unique<xvfb::Server>(
        host->Display(), std::vector<std::string>{"-screen", "640x480", "-screen", "640x480", "+xinerama"});
    if (!server_->Ok()) GTEST_SKIP() << server_->Problem();
    folder_.SetProfile(support::ProtectedProfile(kTovara.section));
    Xdotool({"mousemove", "900", "240"});
    auto saver = Launch(kTovara);
    Xdotool({"key", "a"});
    Picture p;
    EXPECT_TRUE(xvfb::WaitUntil([&] {
        p = xvfb::Capture(Display());
        return xvfb::ActiveDialogShown(p) == xvfb::ActiveDialog::Prompt && xvfb::ActiveCaption(p).left >= 640;
    })) << "the caption is at "
        << xvfb::ActiveCaption(p).left;
    EXPECT_NEAR(xvfb::ActiveCaption(p).Centre(), 640 + 320, 16);
    saver->Signal(SIGTERM);
    EXPECT_EQ(saver->WaitExit(kPatience), 0);
    server_.reset();
}

}  // namespace
