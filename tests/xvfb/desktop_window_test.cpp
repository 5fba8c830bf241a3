// Configure mode on a real X server: the virtual desktop in a window of its own, zoomed by W16_SCALE and
// titled with the active window's caption, through a platform program with one captioned window.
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

}  // namespace
