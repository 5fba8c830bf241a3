/*
 * Checks how the comma-separated list of SDL video drivers is made and searched. VideoDrivers
 * passes on a request as it stands, or else names the desktops that were found; the other three
 * functions look for one driver in such a list or take it out.
 */
#include "w16/display/sdl/drivers.h"

#include <gtest/gtest.h>

namespace w16::display::sdl {
namespace {

TEST(Drivers, TheNamedDesktopsOrWhatSdlVideoDriverAsksFor) {
    struct Case {
        const char* requested;
        bool x11, wayland;
        const char* drivers;
    };
    // A request wins even when it names a desktop that was not found. With no request and no
    // desktop the answer is still x11, never an empty list.
    const Case cases[] = {
        {"", true, false, "x11"},
        {"", false, true, "wayland"},
        {"", true, true, "x11,wayland"},
        {"", false, false, "x11"},
        {"wayland,x11", true, false, "wayland,x11"},
        {"KMSDRM", false, false, "KMSDRM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("requested \"") + c.requested + "\", x11 " + std::to_string(c.x11) + ", wayland " +
                     std::to_string(c.wayland));
        EXPECT_EQ(VideoDrivers(c.requested, c.x11, c.wayland), c.drivers);
    }
}

TEST(Drivers, WaylandFoundFirstOrTakenOutOfAList) {
    struct Case {
        const char* list;
        bool names;
        bool first;
        const char* without;
    };
    // Names match whole and in either case, so WAYLAND counts and waylandish does not. Empty
    // entries are skipped: wayland is first in ",wayland", and "x11,,WAYLAND,dummy" without it is
    // "x11,dummy".
    const Case cases[] = {
        {"wayland", true, true, ""},
        {"x11,wayland", true, false, "x11"},
        {"Wayland,x11", true, true, "x11"},
        {"x11,,WAYLAND,dummy", true, false, "x11,dummy"},
        {",wayland", true, true, ""},
        {"x11", false, false, "x11"},
        {"waylandish,x11", false, false, "waylandish,x11"},
        {"", false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        EXPECT_EQ(NamesDriver(c.list, "wayland"), c.names);
        EXPECT_EQ(FirstDriverIs(c.list, "wayland"), c.first);
        EXPECT_EQ(WithoutDriver(c.list, "wayland"), c.without);
    }
}

}  // namespace
}  // namespace w16::display::sdl
