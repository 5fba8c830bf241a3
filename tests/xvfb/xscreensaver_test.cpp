// tovara under the real xscreensaver: xscreensaver, with a configuration of the test's own, starts the saver
// in its full-screen window when told to blank the screen and ends it with SIGTERM when told to unblank.
// xscreensaver launches no hack as root, so a test run as root runs it as the user nobody.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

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
        full.insert(full.end(), {"env", "HOME=" + home_, "W16_WINDIR=" + home_, "DISPLAY=" + server_->Display()});
        full.insert(full.end(), argv.begin(), argv.end());
        return full;
    }
    int Command(const std::vector<std::string>& argv) { return xvfb::Run(As(argv), server_->Display()); }

    std::unique_ptr<xvfb::Server> server_;
    std::string home_;
};

TEST_F(RealXscreensaver, BlanksWithTheSaverAndEndsItWithSigterm) {
    if (getuid() == 0 && Command({"test", "-x", W16_TOVARA}) != 0) {
        GTEST_SKIP() << "the user nobody cannot run " << W16_TOVARA << " (a folder on its way is closed to others)";
    }
    // The saver as xscreensaver's programs list names it, under a shell that passes xscreensaver's SIGTERM
    // on and keeps the saver's exit status, which xscreensaver itself does not report.
    const std::string status = home_ + "/status";
    const std::string hack = "sh -c '" + std::string(W16_TOVARA) + " /s & p=$!; trap \"kill -TERM $p\" TERM; " +
                             "wait $p; wait $p; echo $? > " + status + "'";
    std::ofstream(home_ + "/.xscreensaver") << "timeout: 0:30:00\nlock: False\nsplash: False\nfade: False\n"
                                               "unfade: False\nmode: one\nselected: 0\nprograms: "
                                            << hack << " \\n\n";
    // Quick steps, so that the figures are in sight at once.
    std::ofstream(home_ + "/control.ini") << "[ScreenSaver.Tovara]\r\n\x83X\x83s\x81[\x83h=40\r\nx\x91\xac\x93x=12\r\n";
    if (getuid() == 0) {
        ASSERT_EQ(xvfb::Run({"chown", "-R", "nobody:nogroup", home_}, server_->Display()), 0);
    }

    Child xscreensaver(As({"xscreensaver", "-no-splash", "-verbose"}), {});
    bool listening = false;
    for (int i = 0; i < 50 && !listening; ++i) {
        usleep(100 * 1000);
        listening = Command({"xscreensaver-command", "-time"}) == 0;
    }
    ASSERT_TRUE(listening) << xscreensaver.Errors();
    ASSERT_EQ(Command({"xscreensaver-command", "-activate"}), 0);

    // The saver comes up in xscreensaver's window, which covers the screen, and its figures walk in.
    bool drawn = false;
    for (int i = 0; i < 50 && !drawn; ++i) {
        usleep(100 * 1000);
        const xvfb::Picture p = xvfb::Capture(server_->Display());
        // The top lane's figure, coming in from the left at a tenth of the height.
        for (int x = 0; x < 200 && !drawn; ++x) drawn = p.At(x, 60) != 0;
    }
    xvfb::SaveScreenshot(server_->Display(), std::string(W16_SHOT_DIR) + "/xscreensaver.png");
    EXPECT_TRUE(drawn) << xscreensaver.Errors();
    EXPECT_NE(xscreensaver.Errors().find("tovara /s"), std::string::npos) << xscreensaver.Errors();

    ASSERT_EQ(Command({"xscreensaver-command", "-deactivate"}), 0);
    std::string code;
    for (int i = 0; i < 50 && code.empty(); ++i) {
        usleep(100 * 1000);
        code = ReadFile(status);
    }
    EXPECT_EQ(code, "0\n") << "the saver's exit status after xscreensaver's SIGTERM\n" << xscreensaver.Errors();
}

}  // namespace
