// `tovara /c` on a real X server, as a person uses it: the configuration dialog in the desktop's window,
// values typed with real keys, a password set through button 109, OK, and the control.ini it leaves.
#include <gtest/gtest.h>

#include <csignal>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "harness.h"
#include "protected_profile.h"
#include "settings_folder.h"
#include "w16/kernel/cp932.h"

namespace {

using xvfb::Child;
using xvfb::kPatience;

// Runs the saver's configuration dialog on a private X server, drives it with xdotool and checks
// the profile it writes. SetUp brings up the server, Start launches the program and waits for its
// dialog, and the test then alternates between sending keys and watching pixels through Shows,
// because a key sent before the right dialog is up would go astray. The settings folder links both
// ends: the program gets its path in W16_WINDIR, and Stored reads the result from it.
constexpr uint32_t kActiveCaption = 0x000080;

// Points of the dialogs' caption bars beyond their titles, on the unzoomed desktop: the configuration
// dialog's, and the change-password dialog's over it.
struct Point {
    int x, y;
};
constexpr Point kConfigureCaption = {400, 52};
constexpr Point kPasswordCaption = {460, 92};

class ConfigureWindow : public testing::Test {
protected:
    // Without xdotool or a working server the test is skipped and its body does not run, so the
    // body can rely on server_.
    void SetUp() override {
        if (xvfb::FindProgram("xdotool").empty()) GTEST_SKIP() << "xdotool is not installed (apt-get install xdotool)";
        server_ = std::make_unique<xvfb::Server>(800, 600, 24);
        if (!server_->Ok()) GTEST_SKIP() << server_->Problem();
    }

    void Start(const char* program) {
        program_ = std::make_unique<Child>(std::vector<std::string>{program, "/c"},
                                           xvfb::Environment{{"DISPLAY", Display()},
                                                             {"W16_DISPLAY", std::nullopt},
                                                             {"WAYLAND_DISPLAY", std::nullopt},
                                                             {"W16_SCREEN", "640x480"},
                                                             {"W16_SCALE", "1"},
                                                             {"W16_WINDIR", settings_.Path()},
                                                             {"XDG_RUNTIME_DIR", settings_.Path()}});
        // The wait also ends when the program does, so an early exit is reported at once with its
        // error output; id_ is then still 0.
        ASSERT_TRUE(xvfb::WaitUntil([&] {
            const std::vector<unsigned long> windows = xvfb::VisibleWindows(Display(), program_->Pid());
            if (!windows.empty()) id_ = windows[0];
            return !program_->Running() || id_ != 0;
        }));
        ASSERT_NE(id_, 0u) << program_->Errors();
        ASSERT_TRUE(Shows(kConfigureCaption, true)) << program_->Errors();
        // Without a window manager the keyboard goes to the window under the pointer.
        ASSERT_EQ(Xdotool({"mousemove", "--window", std::to_string(id_), "600", "460"}), 0);
    }

    // Whether the desktop comes to show an active caption at `p` (or comes not to).
    bool Shows(Point p, bool caption) {
        // The width is checked first and for both answers: a capture of another size counts
        // neither as the caption being there nor as its being gone.
        return xvfb::WaitUntil([&] {
            const xvfb::Picture window = xvfb::Capture(Display(), id_);
            return window.width == 640 && (window.At(p.x, p.y) == kActiveCaption) == caption;
        });
    }

    const std::string& Display() const { return server_->Display(); }
    int Xdotool(const std::vector<std::string>& arguments) {
        std::vector<std::string> argv{"xdotool"};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        return xvfb::Run(argv, Display());
    }
    void Shot(const std::string& name) { xvfb::SaveScreenshot(Display(), std::string(W16_SHOT_DIR) + "/" + name); }

    // Looks for the section header, then for the first line after it that starts with the key, in
    // the profile turned from code page 932 to UTF-8. A missing section or key gives a text in
    // brackets, which a failed comparison then prints.
    std::string Stored(const std::string& section, const std::string& key) {
        const std::string profile = w16::cp932::ToUtf8(settings_.Profile().value_or(""));
        const size_t at = profile.find("[" + section + "]");
        if (at == std::string::npos) return "(no section)";
        const size_t line = profile.find("\n" + key + "=", at);
        if (line == std::string::npos) return "(no key)";
        // Skips the line feed, the key and the equals sign: for PWProtected, 11 bytes long, the
        // value starts 13 bytes after the line feed.
        const size_t value = line + key.size() + 2;
        return profile.substr(value, profile.find('\n', value) - value);
    }

    // Members are destroyed in reverse order, so the program's object goes before the server it
    // draws on, and the settings folder goes last.
    support::SettingsFolder settings_;
    std::unique_ptr<xvfb::Server> server_;
    std::unique_ptr<Child> program_;
    unsigned long id_ = 0;
};

// A task bar finds the menu entry of a window by the window's class: each configuration's window has the
// class that its desktop entry names.
TEST_F(ConfigureWindow, TheWindowsClassIsTheOneItsDesktopEntryNames) {
    for (const auto& [program, name] : {std::pair{W16_TOVARA, "tovara"}, std::pair{W16_KUNURA, "kunura"}}) {
        SCOPED_TRACE(name);
        id_ = 0;
        Start(program);
        if (HasFatalFailure()) return;
        std::ifstream entry(std::string(W16_SHARE_DIR) + "/" + name + "-configure.desktop");
        std::string line, wmClass;
        while (std::getline(entry, line))
            if (line.rfind("StartupWMClass=", 0) == 0) wmClass = line.substr(15);
        ASSERT_FALSE(wmClass.empty()) << "the desktop entry names no StartupWMClass";
        std::string property;
        ASSERT_EQ(xvfb::Run({"xprop", "-id", std::to_string(id_), "WM_CLASS"}, Display(), &property), 0);
        // WM_CLASS(STRING) = "instance", "class"
        EXPECT_NE(property.find(", \"" + wmClass + "\"\n"), std::string::npos) << property;
        program_->Signal(SIGTERM);
        EXPECT_EQ(program_->WaitExit(kPatience), 1) << program_->Errors();
    }
}

TEST_F(ConfigureWindow, TypedValuesAndANewPasswordReachControlIni) {
    Start(W16_TOVARA);
    Shot("configure-tovara.png");
    ASSERT_EQ(Xdotool({"key", "alt+t", "type", "300"}), 0);
    ASSERT_EQ(Xdotool({"key", "alt+v", "key", "minus", "type", "5"}), 0);
    ASSERT_EQ(Xdotool({"key", "alt+d", "key", "Tab", "type", "hello"}), 0);
    ASSERT_EQ(Xdotool({"key", "alt+r", "key", "alt+s"}), 0);
    ASSERT_TRUE(Shows(kPasswordCaption, true)) << program_->Errors();
    ASSERT_EQ(Xdotool({"type", support::kStoredPassword}), 0);
    ASSERT_EQ(Xdotool({"key", "Tab", "type", "PASSWORD"}), 0);
    Shot("change-password.png");
    ASSERT_EQ(Xdotool({"key", "Return"}), 0);
    // The next Return must reach the configuration dialog, so the password dialog has to be gone
    // first.
    ASSERT_TRUE(Shows(kPasswordCaption, false)) << program_->Errors();
    // The focus is on OK now.
    ASSERT_EQ(Xdotool({"key", "Return"}), 0);
    // 1 is the exit status expected after OK. Waiting for the exit also means that the profile is
    // read only once the program can no longer write to it.
    EXPECT_EQ(program_->WaitExit(kPatience), 1) << program_->Errors();
    EXPECT_EQ(program_->Errors(), "");

    EXPECT_EQ(Stored("ScreenSaver.Tovara", "スピード"), "300");
    // The typed -5 is stored as an unsigned 16-bit number: 65536 - 5 = 65531.
    EXPECT_EQ(Stored("ScreenSaver.Tovara", "x速度"), "65531");
    EXPECT_EQ(Stored("ScreenSaver.Tovara", "伝言機能"), "1");
    EXPECT_EQ(Stored("ScreenSaver.Tovara", "伝言文"), "hello");
    EXPECT_EQ(Stored("ScreenSaver.Tovara", "PWProtected"), "1");
    // The password has a section of its own, outside the saver's. Stored returns UTF-8, so the
    // value is turned back into code page 932 before it is compared with the encoded bytes.
    EXPECT_EQ(w16::cp932::FromUtf8(Stored("スクリーン セーバー", "パスワード")), support::kStoredPasswordEncoded);
}

// The window's title is the configuration's caption while its dialogs and boxes come and go (the
// change-password dialog, the box that F1 shows), and the window carries the program's icon.
TEST_F(ConfigureWindow, TheTitleIsTheConfigurationsCaptionThroughoutAndTheWindowHasTheIcon) {
    Start(W16_TOVARA);
    const auto title = [&] {
        std::string name;
        xvfb::Run({"xprop", "-id", std::to_string(id_), "_NET_WM_NAME"}, Display(), &name, {{"LC_ALL", "C.UTF-8"}});
        return name;
    };
    const std::string caption = "_NET_WM_NAME(UTF8_STRING) = \"トヴァラの設定\"\n";
    EXPECT_EQ(title(), caption);
    const std::vector<long> icon = xvfb::Property32(Display(), id_, "_NET_WM_ICON");
    ASSERT_GE(icon.size(), 2u);
    EXPECT_EQ(icon[0], 32);
    EXPECT_EQ(icon[1], 32);

    ASSERT_EQ(Xdotool({"key", "alt+r", "key", "alt+s"}), 0);
    ASSERT_TRUE(Shows(kPasswordCaption, true)) << program_->Errors();
    EXPECT_EQ(title(), caption);
    ASSERT_EQ(Xdotool({"key", "Escape"}), 0);
    ASSERT_TRUE(Shows(kPasswordCaption, false));
    // F1 brings a box over the dialog, which then shows no active caption.
    ASSERT_EQ(Xdotool({"key", "F1"}), 0);
    ASSERT_TRUE(Shows(kConfigureCaption, false));
    EXPECT_EQ(title(), caption);
    ASSERT_EQ(Xdotool({"key", "Return"}), 0);
    ASSERT_TRUE(Shows(kConfigureCaption, true));
    ASSERT_EQ(Xdotool({"key", "Escape"}), 0);
    EXPECT_EQ(program_->WaitExit(kPatience), 1) << program_->Errors();
}

}  // namespace
