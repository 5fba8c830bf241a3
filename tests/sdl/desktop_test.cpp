// The desktops' names that the one-saver-per-desktop rule goes by: one X display and screen however it is
// spelt, each handed-over window its own.
#include "w16/display/sdl/desktop.h"

#include <gtest/gtest.h>

namespace w16::display::sdl {
namespace {

TEST(Desktop, OneNameForEachXDisplayAndScreenAndEachWindowHandedOver) {
    struct Case {
        const char* display;
        uint64_t window;
        const char* name;
    };
    const Case cases[] = {
        {":0", 0, "x11::0.0"},
        {":0.0", 0, "x11::0.0"},
        {"unix:0", 0, "x11::0.0"},
        {":0.1", 0, "x11::0.1"},
        {":12", 0, "x11::12.0"},
        {"host:1", 0, "x11:host:1.0"},
        {"host:1.2", 0, "x11:host:1.2"},
        {":0", 0x40000E, "x11::0.0/0x40000e"},
        {":0", 0x400010, "x11::0.0/0x400010"},
    };
    for (const Case& c : cases) EXPECT_EQ(X11Desktop(c.display, c.window), c.name) << c.display;
    EXPECT_EQ(WaylandDesktop(""), "wayland:wayland-0");
    EXPECT_EQ(WaylandDesktop("wayland-1"), "wayland:wayland-1");
}

}  // namespace
}  // namespace w16::display::sdl
