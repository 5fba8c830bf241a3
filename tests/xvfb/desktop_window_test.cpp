// Configure mode on a real X server: the virtual desktop in a window of its own, zoomed by W16_SCALE and
// titled with the active window's caption, through a platform program with one captioned window; its system
// menu and its caption with real keys and a real mouse.
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "harness.h"

namespace {

using xvfb::Child;

using xvfb::kPatience;
constexpr uint32_t kActiveCaption = 0x000080;
constexpr uint32_t kWhite = 0xFFFFFF;

TEST(DesktopWindow, ShowsTheActiveWindowZoomedAndTakesItsCaptionAsTitle) {
    if (xvfb::FindProgram("xdotool").empty()) GTEST_SKIP() << "xdotool is not installed (apt-get install xdotool)";
    xvfb::Server server(800, 600, 24);
    if (!server.Ok()) GTEST_SKIP() << server.Problem();
    const std::string& display = server.Display();
    Child program({W16_CAPTION_WINDOW}, {{"DISPLAY", display},
                                         {"W16_DISPLAY", std::nullopt},
                                         {"WAYLAND_DISPLAY", std::nullopt},
                                         {"W16_SCREEN", "320x240"},
                                         {"W16_SCALE", "2"}});
    std::string id;
    ASSERT_TRUE(xvfb::WaitUntil([&] {
        const std::vector<unsigned long> windows = xvfb::VisibleWindows(display, program.Pid());
        if (!windows.empty()) id = std::to_string(windows[0]);
        return !program.Running() || !windows.empty();
    }));
    ASSERT_FALSE(id.empty()) << program.Errors();

    // Up once the window system has drawn the window and given the desktop window its caption.
    std::string geometry, name;
    xvfb::Picture window;
    EXPECT_TRUE(xvfb::WaitUntil([&] {
        xvfb::Run({"xprop", "-id", id, "_NET_WM_NAME"}, display, &name, {{"LC_ALL", "C.UTF-8"}});
        window = xvfb::Capture(display, std::stoul(id));
        return name.find("\"設定テスト\"") != std::string::npos && window.width == 640 &&
               window.At(2 * 160, 2 * 38) == kActiveCaption && window.At(2 * 160, 2 * 110) == kWhite;
    })) << name;
    xvfb::Run({"xdotool", "getwindowgeometry", id}, display, &geometry);
    EXPECT_NE(geometry.find("Geometry: 640x480"), std::string::npos) << geometry;

    // The window (40, 30) 240 x 120 on the desktop, each pixel 2 x 2: its caption bar across the top, its
    // white client area below.
    ASSERT_EQ(window.width, 640);
    EXPECT_EQ(window.At(2 * 160, 2 * 38), kActiveCaption);
    EXPECT_EQ(window.At(2 * 160 + 1, 2 * 38 + 1), kActiveCaption);
    EXPECT_EQ(window.At(2 * 160, 2 * 110), kWhite);
    xvfb::SaveScreenshot(display, std::string(W16_SHOT_DIR) + "/desktop-window.png");

    // Alt+F4 closes the active window, and with it the program.
    // (Without a window manager the keyboard goes to the window under the pointer.)
    ASSERT_EQ(xvfb::Run({"xdotool", "mousemove", "--window", id, "600", "440"}, display), 0);
    ASSERT_EQ(xvfb::Run({"xdotool", "key", "alt+F4"}, display), 0);
    EXPECT_EQ(program.WaitExit(kPatience), 0) << program.Errors();
    EXPECT_EQ(program.Errors(), "");
}

// Whether the desktop pixel (x, y) of the desktop's X window `id` comes to show `colour`, within the patience.
bool Shows(const std::string& display, const std::string& id, int x, int y, uint32_t colour) {
    for (int waited = 0; waited < kPatience; waited += 50) {
        const xvfb::Picture window = xvfb::Capture(display, std::stoul(id));
        if (window.width == 640 && window.At(2 * x, 2 * y) == colour) return true;
        usleep(50 * 1000);
    }
    return false;
}

// The program with its captioned window on a 320 x 240 desktop shown at twice the size, once the window shows.
// The window (40, 30) 240 x 120 has a border of one pixel and a caption bar to y 49, its menu box at the left.
class CaptionWindowOnXvfb : public testing::Test {
protected:
    void SetUp() override {
        if (xvfb::FindProgram("xdotool").empty()) GTEST_SKIP() << "xdotool is not installed (apt-get install xdotool)";
        server_ = std::make_unique<xvfb::Server>(800, 600, 24);
        if (!server_->Ok()) GTEST_SKIP() << server_->Problem();
        program_ = std::make_unique<Child>(std::vector<std::string>{W16_CAPTION_WINDOW},
                                           xvfb::Environment{{"DISPLAY", Display()},
                                                             {"W16_DISPLAY", std::nullopt},
                                                             {"WAYLAND_DISPLAY", std::nullopt},
                                                             {"W16_SCREEN", "320x240"},
                                                             {"W16_SCALE", "2"}});
        for (int waited = 0; id_.empty() && waited < kPatience && program_->Running(); waited += 50) {
            const std::string pid = std::to_string(program_->Pid());
            xvfb::Run({"xdotool", "search", "--onlyvisible", "--pid", pid}, Display(), &id_);
            usleep(50 * 1000);
        }
        id_ = id_.substr(0, id_.find('\n'));
        ASSERT_FALSE(id_.empty()) << program_->Errors();
        ASSERT_TRUE(Shows(Display(), id_, 160, 38, kActiveCaption));
    }

    const std::string& Display() const { return server_->Display(); }
    int Xdotool(const std::vector<std::string>& arguments) {
        std::vector<std::string> argv{"xdotool"};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        return xvfb::Run(argv, Display());
    }

    std::unique_ptr<xvfb::Server> server_;
    std::unique_ptr<Child> program_;
    std::string id_;
};

// The menu opens below the menu box at (41, 50), its first item selected, in the highlight colour.
TEST_F(CaptionWindowOnXvfb, TheSystemMenuOpensWithAltSpaceAndItsCloseEndsTheProgram) {
    ASSERT_EQ(Xdotool({"mousemove", "--window", id_, "600", "440", "key", "alt+space"}), 0);
    EXPECT_TRUE(Shows(Display(), id_, 48, 60, kActiveCaption)) << "the Move item, selected";
    xvfb::SaveScreenshot(Display(), std::string(W16_SHOT_DIR) + "/system-menu.png");
    ASSERT_EQ(Xdotool({"key", "Down", "key", "Return"}), 0);
    EXPECT_EQ(program_->WaitExit(kPatience), 0) << program_->Errors();
}

// Pressed on the caption at (150, 40), dragged by (30, 20), released: the caption lies at (180, 60) now, and
// its old place shows the desktop.
TEST_F(CaptionWindowOnXvfb, DraggingTheCaptionMovesTheWindow) {
    ASSERT_EQ(Xdotool({"mousemove", "--window", id_, "300", "80", "mousedown", "1"}), 0);
    ASSERT_EQ(Xdotool({"mousemove", "--window", id_, "330", "100"}), 0);
    ASSERT_EQ(Xdotool({"mousemove", "--window", id_, "360", "120", "mouseup", "1"}), 0);
    EXPECT_TRUE(Shows(Display(), id_, 275, 58, kActiveCaption));
    EXPECT_TRUE(Shows(Display(), id_, 45, 38, 0x008080)) << "the desktop where the caption was";
    ASSERT_EQ(Xdotool({"key", "alt+F4"}), 0);
    EXPECT_EQ(program_->WaitExit(kPatience), 0) << program_->Errors();
}

}  // namespace
