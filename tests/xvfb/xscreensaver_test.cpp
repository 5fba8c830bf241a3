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
#include <string_view>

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
            if (xvfb::FindProgram(tool).empty())
                GTEST_SKIP() << tool << " is not installed (apt-get install xscreensaver xdotool)";
        }
        if (getuid() == 0 && xvfb::FindProgram("setpriv").empty())
            GTEST_SKIP() << "setpriv is not installed (util-linux)";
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
        std::ofstream(home_ + "/control.ini")
            << "[ScreenSaver.Tovara]\r\n\x83X\x83s\x81[\x83h=40\r\nx\x91\xac\x93x=12\r\n";
        if (getuid() == 0) {
            ASSERT_EQ(xvfb::Run({"chown", "-R", "nobody:nogroup", home_}, display_), 0);
        }
        xscreensaver_ = std::make_unique<Child>(As({"xscreensaver", "-no-splash", "-verbose"}), xvfb::Environment{});
        ASSERT_TRUE(xvfb::WaitUntil([&] {
            return Command({"xscreensaver-command", "-time"}) == 0;
        })) << xscreensaver_->Errors();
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
        })) << "the monitor at "
            << left << " does not animate";
    }
    EXPECT_EQ(Unblank(2), "0\n0\n") << xscreensaver_->Errors();
}

// The one step that adds both programs to a user's own xscreensaver, from a fresh home, and then the real
// daemon and xscreensaver-settings as that user: an installation's layout in the home (the programs in bin/,
// the step and the configuration files in share/), as `scripts/install` or the package lays it out.
class XscreensaverStep : public RealXscreensaver {
protected:
    void SetUp() override {
        RealXscreensaver::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        namespace fs = std::filesystem;
        prefix_ = home_ + "/prefix";
        fs::create_directories(prefix_ + "/bin");
        fs::create_directories(prefix_ + "/share/w16");
        fs::create_directories(prefix_ + "/share/xscreensaver/config");
        fs::copy_file(W16_TOVARA, prefix_ + "/bin/tovara");
        fs::copy_file(W16_KUNURA, prefix_ + "/bin/kunura");
        fs::copy_file(W16_XSCREENSAVER_STEP, prefix_ + "/share/w16/add-to-xscreensaver");
        for (const char* saver : {"tovara", "kunura"}) {
            fs::copy_file(std::string(W16_XSCREENSAVER_FILES) + "/" + saver + ".xml",
                          prefix_ + "/share/xscreensaver/config/" + saver + ".xml");
        }
        if (getuid() == 0) {
            ASSERT_EQ(xvfb::Run({"chown", "-R", "nobody:nogroup", home_}, display_), 0);
        }
    }

    // The step, as the user; its standard output.
    std::string Step() {
        std::string out;
        EXPECT_EQ(xvfb::Run(As({prefix_ + "/share/w16/add-to-xscreensaver"}), display_, &out), 0) << out;
        return out;
    }

    void StartDaemon() {
        xscreensaver_ = std::make_unique<Child>(As({"xscreensaver", "-no-splash", "-verbose"}), xvfb::Environment{});
        ASSERT_TRUE(xvfb::WaitUntil([&] {
            return Command({"xscreensaver-command", "-time"}) == 0;
        })) << xscreensaver_->Errors();
    }

    // How often the daemon's log says `text`.
    size_t Said(const std::string& text) {
        const std::string log = xscreensaver_->Errors();
        size_t count = 0;
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++count;
        return count;
    }

    // Whether a process runs whose command line starts with `command` and holds `also`.
    static bool Runs(const std::string& command, const std::string& also) {
        for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
            std::string line = ReadFile(entry.path().string() + "/cmdline");
            std::replace(line.begin(), line.end(), '\0', ' ');
            if (line.rfind(command, 0) == 0 && line.find(also) != std::string::npos) return true;
        }
        return false;
    }

    // xscreensaver-settings' main window: its largest one.
    unsigned long SettingsWindow(const Child& settings) {
        unsigned long best = 0;
        long bestArea = 0;
        for (const unsigned long w : xvfb::VisibleWindows(display_, settings.Pid())) {
            std::string geometry;
            xvfb::Run({"xdotool", "getwindowgeometry", "--shell", std::to_string(w)}, display_, &geometry);
            long width = 0, height = 0;
            std::istringstream lines(geometry);
            for (std::string line; std::getline(lines, line);) {
                if (line.rfind("WIDTH=", 0) == 0) width = std::stol(line.substr(6));
                if (line.rfind("HEIGHT=", 0) == 0) height = std::stol(line.substr(7));
            }
            if (width * height > bestArea) {
                bestArea = width * height;
                best = w;
            }
        }
        return bestArea > 100 * 100 ? best : 0;
    }

    // Starts xscreensaver-settings as the user (through `before`, when given), finds its list of hacks and
    // types each saver's Japanese name's first character into it: the list's own search selects the hack whose
    // name begins so, and xscreensaver-settings runs it in its preview.
    std::unique_ptr<Child> FindInTheList(const std::vector<std::string>& before) {
        std::vector<std::string> argv = before;
        for (const std::string& a : As({"xscreensaver-settings"})) argv.push_back(a);
        auto settings = std::make_unique<Child>(argv, xvfb::Environment{});
        unsigned long window = 0;
        EXPECT_TRUE(xvfb::WaitUntil([&] { return (window = SettingsWindow(*settings)) != 0; }, 2 * xvfb::kPatience))
            << settings->Errors();
        if (!window) return settings;
        // The list is the top left of the window; End selects its last hack, one of xscreensaver's own.
        EXPECT_EQ(xvfb::Run({"xdotool", "mousemove", "--window", std::to_string(window), "150", "250", "click", "1"},
                            display_),
                  0);
        EXPECT_EQ(xvfb::Run({"xdotool", "key", "End"}, display_), 0);
        struct Typed {
            const char* program;
            unsigned long keysym;  // the first character of its name: ト, ク
            const char* key;
        };
        for (const Typed& t : {Typed{"tovara", 0x10030C8, "U30C8"}, Typed{"kunura", 0x10030AF, "U30AF"}}) {
            SCOPED_TRACE(t.program);
            const std::string program = prefix_ + "/bin/" + t.program + " -s";
            EXPECT_FALSE(Runs(program, "--window-id")) << "its preview runs before its name was typed";
            EXPECT_TRUE(xvfb::AddKey(display_, t.keysym));
            EXPECT_EQ(xvfb::Run({"xdotool", "key", t.key}, display_), 0);
            EXPECT_TRUE(xvfb::WaitUntil([&] { return Runs(program, "--window-id"); }))
                << "no hack named from its first character " << t.key << " runs in the preview\n"
                << settings->Errors();
            EXPECT_EQ(xvfb::Run({"xdotool", "key", "Escape"}, display_), 0);
        }
        return settings;
    }

    std::string prefix_;
};

TEST_F(XscreensaverStep, AddsBothToAFreshHomeWhereTheDaemonRunsEachAndAKeyEndsIt) {
    const std::string said = Step();
    EXPECT_NE(said.find("-select 1"), std::string::npos) << said;
    const std::string settings = ReadFile(home_ + "/.xscreensaver");
    EXPECT_NE(settings.find("\"トヴァラ\"  " + prefix_ + "/bin/tovara -s"), std::string::npos) << settings;
    EXPECT_NE(settings.find("\"クヌラ\"  " + prefix_ + "/bin/kunura -s"), std::string::npos) << settings;
    // Again: nothing more.
    Step();
    EXPECT_EQ(ReadFile(home_ + "/.xscreensaver"), settings);

    StartDaemon();
    if (HasFatalFailure()) return;
    // The user's own hacks come first in the daemon's list, its own after them: TOVARA is 1, KUNURA 2.
    size_t round = 0;
    for (const auto& [number, program] : {std::pair{"1", "tovara"}, std::pair{"2", "kunura"}}) {
        ++round;
        SCOPED_TRACE(program);
        const std::string command = prefix_ + "/bin/" + program;
        ASSERT_EQ(Command({"xscreensaver-command", "-select", number}), 0);
        EXPECT_TRUE(xvfb::WaitUntil([&] { return Said("forked \"" + command + " -s\"") == 1; }, 2 * xvfb::kPatience))
            << xscreensaver_->Errors();
        // Its figures or ropes show on the black of xscreensaver's window.
        EXPECT_TRUE(xvfb::WaitUntil([&] {
            const xvfb::Picture p = xvfb::Capture(display_);
            return std::any_of(p.pixels.begin(), p.pixels.end(), [](uint32_t c) { return c != 0; });
        })) << xscreensaver_->Errors();
        xvfb::SaveScreenshot(display_, std::string(W16_SHOT_DIR) + "/xscreensaver-step-" + program + ".png");
        EXPECT_EQ(xvfb::Run({"xdotool", "key", "space"}, display_), 0);
        EXPECT_TRUE(xvfb::WaitUntil([&] { return Said("(" + command + ") exited") == 1; }, 2 * xvfb::kPatience))
            << "a key does not end it\n"
            << xscreensaver_->Errors();
        // The daemon takes the next selection only once its blanking process has gone.
        EXPECT_TRUE(xvfb::WaitUntil([&] { return Said("xscreensaver-gfx exited with SIGTERM") == round; }))
            << xscreensaver_->Errors();
    }
}

TEST_F(XscreensaverStep, KeepsEveryOtherLineOfTheUsersFile) {
    // The user's own settings, a list of hacks of their own with a disabled one, and what follows it.
    const std::string before =
        "# mine\ntimeout:\t0:05:00\nmode:\t\tone\nselected:\t1\n\nprograms:\t\t\t\\\n"
        "\t\t\t\t\"Qix (solid)\"  qix -root -solid  \\n\\\n-\t\t\t\tmaze -root  \\n\n\npointerHysteresis:\t10\n";
    std::ofstream(home_ + "/.xscreensaver") << before;
    if (getuid() == 0) {
        ASSERT_EQ(xvfb::Run({"chown", "nobody:nogroup", home_ + "/.xscreensaver"}, display_), 0);
    }
    chmod((home_ + "/.xscreensaver").c_str(), 0600);
    const std::string said = Step();
    EXPECT_NE(said.find("-select 3"), std::string::npos) << said;
    const std::string added = "\t\t\t\t\"トヴァラ\"  " + prefix_ + "/bin/tovara -s  \\n\\\n\t\t\t\t\"クヌラ\"  " +
                              prefix_ + "/bin/kunura -s  \\n\n";
    std::string expected = before;
    expected.replace(expected.find("maze -root  \\n\n"), std::string_view("maze -root  \\n\n").size(),
                     "maze -root  \\n\\\n" + added);
    EXPECT_EQ(ReadFile(home_ + "/.xscreensaver"), expected);
    struct stat st {};
    ASSERT_EQ(stat((home_ + "/.xscreensaver").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// With the configuration files where xscreensaver-settings reads them (a folder of the test's own mounted
// over /usr/share/xscreensaver/config for it alone, which needs root), it takes their switches without a
// word and lists both by their Japanese names; without them, the names come from the step's own lines.
TEST_F(XscreensaverStep, XscreensaverSettingsListsBothByTheirJapaneseNames) {
    Step();
    StartDaemon();
    if (HasFatalFailure()) return;
    std::vector<std::string> mounted;
    if (getuid() == 0 && !xvfb::FindProgram("unshare").empty()) {
        const std::string config = home_ + "/config";
        std::filesystem::create_directories(config);
        for (const auto& entry : std::filesystem::directory_iterator("/usr/share/xscreensaver/config"))
            std::filesystem::copy_file(entry.path(), config + "/" + entry.path().filename().string());
        for (const char* saver : {"tovara.xml", "kunura.xml"})
            std::filesystem::copy_file(prefix_ + "/share/xscreensaver/config/" + saver, config + "/" + saver,
                                       std::filesystem::copy_options::overwrite_existing);
        mounted = {"unshare", "-m", "sh", "-c", "mount --bind \"$0\" /usr/share/xscreensaver/config && exec \"$@\"",
                   config};
    }
    const std::unique_ptr<Child> settings = FindInTheList(mounted);
    const std::string errors = settings->Errors();
    EXPECT_EQ(errors.find("tovara.xml"), std::string::npos) << errors;
    EXPECT_EQ(errors.find("kunura.xml"), std::string::npos) << errors;
    if (mounted.empty()) GTEST_SKIP() << "the configuration files were not shown to xscreensaver-settings (not root)";
}

}  // namespace
