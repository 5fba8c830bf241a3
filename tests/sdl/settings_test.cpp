/*
 * Checks how the SDL display's settings are read from text and from the environment, and how a
 * zoom is picked when none is set. The parsers return whether the text was good and hand the value
 * back through a reference. SettingsFromEnvironment takes the three variables into one Settings,
 * with defaults for those not set, and fails with a line on stderr for a bad one.
 */
#include "w16/display/sdl/settings.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace w16::display::sdl {
namespace {

TEST(Settings, ScreenSizes) {
    struct Case {
        const char* text;
        bool ok;
        int width, height;
    };
    // Each side runs from 1 to 8192, and the whole text has to match: a leading space, a sign or
    // anything after the height is refused.
    const Case cases[] = {
        {"640x480", true, 640, 480}, {"1X1", true, 1, 1},       {"8192x8192", true, 8192, 8192},
        {"8193x100", false, 0, 0},   {"0x480", false, 0, 0},    {"640", false, 0, 0},
        {"640x", false, 0, 0},       {"x480", false, 0, 0},     {"-640x480", false, 0, 0},
        {"640x480x", false, 0, 0},   {" 640x480", false, 0, 0}, {"64ax480", false, 0, 0},
    };
    for (const Case& c : cases) {
        // No good size is -1, so a value written by a failed parse would show.
        int w = -1, h = -1;
        EXPECT_EQ(ParseScreenSize(c.text, w, h), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(w, c.width) << c.text;
            EXPECT_EQ(h, c.height) << c.text;
        } else {
            EXPECT_EQ(w, -1) << c.text << ": left as it was";
        }
    }
}

TEST(Settings, ScalesAndWindowIds) {
    int scale = 0;
    EXPECT_TRUE(ParseScale("2", scale));
    EXPECT_EQ(scale, 2);
    for (const char* bad : {"0", "9", "-1", "2x", "", "1.5"}) EXPECT_FALSE(ParseScale(bad, scale)) << bad;

    uint64_t id = 0;
    EXPECT_TRUE(ParseWindowId("0x1A00003", id));
    EXPECT_EQ(id, 0x1A00003u);
    // The same window as 0x1A00003 above, in decimal.
    EXPECT_TRUE(ParseWindowId("27262979", id));
    EXPECT_EQ(id, 27262979u);
    // 0x100000000 is one more than 32 bits hold, and 0 names no window in either notation.
    for (const char* bad : {"0", "0x0", "0x", "zz", "0x1g", "123abc", "0x100000000", ""}) {
        EXPECT_FALSE(ParseWindowId(bad, id)) << bad;
    }
}

TEST(Settings, TheZoomThatFitsTheDisplay) {
    struct Case {
        int width, height, usableWidth, usableHeight, scale;
    };
    // The zoom is the largest whole number that keeps both sides within nine tenths of the usable
    // area, held between 1 and 8. On 3840 x 2130, four times 480 is 1920 rows against 1917
    // allowed, so it is 3; 2160 rows allow 1944, so it is 4. For 640 x 200 on 1280 x 1080 the
    // height would allow 4, but twice the width is 1280 against 1152.
    const Case cases[] = {
        {640, 480, 1920, 1053, 1},  // 960 rows would take more than nine tenths of a full-HD desktop
        {640, 480, 1920, 1080, 2},  // ... and exactly that of a full-HD screen with nothing on it
        {640, 480, 2560, 1400, 2}, {640, 480, 3840, 2130, 3}, {640, 480, 3840, 2160, 4},
        {640, 480, 800, 600, 1},   {640, 480, 320, 240, 1},  // too small for even the desktop: still 1
        {320, 240, 7680, 4320, 8},                           // never more than W16_SCALE could say
        {640, 200, 1280, 1080, 1},                           // the narrower side decides
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FittingScale(c.width, c.height, c.usableWidth, c.usableHeight), c.scale)
            << c.width << "x" << c.height << " on " << c.usableWidth << "x" << c.usableHeight;
    }
}

TEST(Settings, FromTheEnvironment) {
    setenv("W16_SCREEN", "800x600", 1);
    setenv("W16_SCALE", "3", 1);
    setenv("XSCREENSAVER_WINDOW", "0x400001", 1);
    Settings s;
    ASSERT_TRUE(SettingsFromEnvironment(s));
    EXPECT_EQ(s.width, 800);
    EXPECT_EQ(s.height, 600);
    EXPECT_EQ(s.scale, 3);
    EXPECT_EQ(s.hostWindow, 0x400001u);

    unsetenv("W16_SCREEN");
    unsetenv("W16_SCALE");
    unsetenv("XSCREENSAVER_WINDOW");
    // Read into the same Settings again, so the defaults must overwrite the values of the first
    // read.
    ASSERT_TRUE(SettingsFromEnvironment(s));
    EXPECT_EQ(s.width, 640);
    EXPECT_EQ(s.height, 480);
    EXPECT_EQ(s.scale, 0) << "chosen for the display";
    EXPECT_EQ(s.hostWindow, 0u);

    for (const char* name : {"W16_SCREEN", "W16_SCALE", "XSCREENSAVER_WINDOW"}) {
        // One bad variable at a time, with the others unset, so the message can be checked for the
        // right name.
        setenv(name, "nonsense", 1);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(SettingsFromEnvironment(s)) << name;
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(name), std::string::npos) << said;
        // The first line break is also the last character.
        EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line: " << said;
        // Left set, it would make the next pass fail for the wrong variable.
        unsetenv(name);
    }
}

}  // namespace
}  // namespace w16::display::sdl
