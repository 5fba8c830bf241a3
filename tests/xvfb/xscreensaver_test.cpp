// tovara under the real xscreensaver: xscreensaver, with a configuration of the test's own, starts the saver
// in its full-screen window when told to blank the screen (one on each monitor) and ends it with SIGTERM when
// told to unblank. xscreensaver launches no hack as root, so a test run as root runs it as the user nobody.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "harness.h"

namespace {

using xvfb::Child;
using xvfb::Environment;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class RealXscreensaver : public testing::Test {
protected:
    void SetUp() override {
        for (const char* tool : {"xscreensaver", "xscreensaver-command", "xdotool"}) {
            if (xvfb::FindProgram(tool).empty()) GTEST_SKIP() << tool << " is not installed (apt-get install xscreensaver xdotool)";
        }
        if (getuid() == 0 && xvfb::FindProgram("setpriv").empty()) GTEST_SKIP() << "setpriv is not installed (util-linux)";
        server_ = std::make_unique<xvfb::Server>(800, 600, 24);
        if (!server_->Ok()) GTEST_SKIP() << server_->Problem();
        char pattern[] = "/tmp/w16-xscreensaver-XXXXXX";
        home_ = mkdtemp(pattern);
        chmod(home_.c_str(), 0755);
        mkdir((home_ + "/run").c_str(), 0700);
        display_ = server_->Display();
    }
    void TearDown() override {
        if (!home_.empty()) {
            Command({"xscreensaver-command", "-exit"});
            std::filesystem::remove_all(home_);
        }
    }

    // A command as the user who runs xscreensaver, with the test's home and settings folder.
    std::vector<std::string> As(std::vector<std::string> argv) const {
        std::vector<std::string> full;
        if (getuid() == 0) full = {"setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"};
        full.insert(full.end(), {"env", "HOME=" + home_, "W16_WINDIR=" + home_, "XDG_RUNTIME_DIR=" + home_ + "/run",
                                 "DISPLAY=" + display_});
        full.insert(full.end(), argv.begin(), argv.end());
        return full;
    }
    int Command(const std::vector<std::string>& argv) { return xvfb::Run(As(argv), display_); }

    // Writes xscreensaver's configuration with tovara as its one saver, under a shell that passes
    // xscreensaver's SIGTERM on and adds the saver's exit status, which xscreensaver itself does not report,
    // to `status_`; starts xscreensaver and tells it to blank.
    void Blank() {
        if (getuid() == 0 && Command({"test", "-x", W16_TOVARA}) != 0) {
            GTEST_SKIP() << "the user nobody cannot run " << W16_TOVARA << " (a folder on its way is closed to others)";
        }
        status_ = home_ + "/status";
        const std::string hack = "sh -c '" + std::string(W16_TOVARA) + " /s & p=$!; trap \"kill -TERM $p\" TERM; " +
                                 "wait $p; wait $p; echo $? >> " + status_ + "'";
        std::ofstream(home_ + "/.xscreensaver") << "timeout: 0:30:00\nlock: False\nsplash: False\nfade: False\n"
                                                   "unfade: False\nmode: one\nselected: 0\nprograms: "
                                                << hack << " \\n\n";
        // Quick steps, so that the figures are in sight at once.
        std::ofstream(home_ + "/control.ini") << "[ScreenSaver.Tovara]\r\n\x83X\x83s\x81[\x83h=40\r\nx\x91\xac\x93x=12\r\n";
        if (getuid() == 0) {
            ASSERT_EQ(xvfb::Run({"chown", "-R", "nobody:nogroup", home_}, display_), 0);
        }
        xscreensaver_ = std::make_unique<Child>(As({"xscreensaver", "-no-splash", "-verbose"}), xvfb::Environment{});
        ASSERT_TRUE(xvfb::WaitUntil([&] { return Command({"xscreensaver-command", "-time"}) == 0; }))
            << xscreensaver_->Errors();
        ASSERT_EQ(Command({"xscreensaver-command", "-activate"}), 0);
    }

    // Whether the top lane of a saver shows a figure in the monitor at `left` (800 × 600 or 640 × 480).
    static bool TopLaneLit(const xvfb::Picture& p, int left, int height) {
        // The top lane's figure, coming in from the left at a tenth of the height.
        for (int x = left; x < left + 200 && x < p.width && height / 10 < p.height; ++x) {
            if (p.At(x, height / 10) != 0) return true;
        }
        return false;
    }

    // Tells xscreensaver to unblank; the exit statuses of the savers it ended.
    std::string Unblank(size_t savers) {
        EXPECT_EQ(Command({"xscreensaver-command", "-deactivate"}), 0);
        std::string codes;
        // The savers end as xscreensaver's SIGTERM reaches them; a sanitized build on a loaded machine takes its
        // time over its checks at the end.
        xvfb::WaitUntil(
            [&] {
                codes = ReadFile(status_);
                return static_cast<size_t>(std::count(codes.begin(), codes.end(), '\n')) >= savers;
            },
            4 * xvfb::kPatience);
        return codes;
    }

    std::unique_ptr<xvfb::Server> server_;
    std::string display_;  // where xscreensaver runs
    std::string home_;
    std::string status_;
    std::unique_ptr<Child> xscreensaver_;
};

TEST_F(RealXscreensaver, BlanksWithTheSaverAndEndsItWithSigterm) {
    Blank();
    if (HasFatalFailure() || IsSkipped()) return;
    // The saver comes up in xscreensaver's window, which covers the screen, and its figures walk in.
    const bool drawn = xvfb::WaitUntil([&] { return TopLaneLit(xvfb::Capture(display_), 0, 600); });
    xvfb::SaveScreenshot(display_, std::string(W16_SHOT_DIR) + "/xscreensaver.png");
    EXPECT_TRUE(drawn) << xscreensaver_->Errors();
    EXPECT_NE(xscreensaver_->Errors().find("tovara /s"), std::string::npos) << xscreensaver_->Errors();
    EXPECT_EQ(Unblank(1), "0\n") << "the saver's exit status after xscreensaver's SIGTERM\n" << xscreensaver_->Errors();
}

// Two monitors (an Xephyr with two screens joined by Xinerama, shown on the Xvfb): xscreensaver starts a
// saver in a window on each, and both cover their monitor and animate.
TEST_F(RealXscreensaver, OnTwoMonitorsEachHasItsSaver) {
    xvfb::Server monitors(server_->Display(), {"-screen", "640x480", "-screen", "640x480", "+xinerama"});
    if (!monitors.Ok()) GTEST_SKIP() << monitors.Problem();
    display_ = monitors.Display();
    Blank();
    if (HasFatalFailure() || IsSkipped()) return;
    xvfb::Picture first;
    // Two sanitized savers and a nested server share the machine: a longer patience for the first pictures.
    const bool both = xvfb::WaitUntil(
        [&] {
            first = xvfb::Capture(display_);
            return first.width == 1280 && TopLaneLit(first, 0, 480) && TopLaneLit(first, 640, 480);
        },
        2 * xvfb::kPatience);
    xvfb::SaveScreenshot(display_, std::string(W16_SHOT_DIR) + "/xscreensaver-two-monitors.png");
    EXPECT_TRUE(both) << xscreensaver_->Errors();
    // Both go on: each monitor's picture changes.
    for (const int left : {0, 640}) {
        EXPECT_TRUE(xvfb::WaitUntil([&] {
            const xvfb::Picture later = xvfb::Capture(display_);
            for (int y = 0; y < 480; ++y) {
                for (int x = left; x < left + 640; ++x) {
                    if (later.At(x, y) != first.At(x, y)) return true;
                }
            }
            return false;
        })) << "the monitor at " << left << " does not animate";
    }
    EXPECT_EQ(Unblank(2), "0\n0\n") << xscreensaver_->Errors();
}

}  // namespace
