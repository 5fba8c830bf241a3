// Scripted input as the program receives it: keys with their characters, typed text, the mouse, and the
// cursor moved by the program.
#include <gtest/gtest.h>

#include "headless_test_util.h"

namespace w16::display::headless {
namespace {

using testing::Drain;
using testing::OpenScript;
using Events = std::vector<std::string>;

// Runs every command of `script` (which must not wait) and returns the events it queued.
Events EventsOf(const std::string& script) {
    auto display = OpenScript(script + "\nwait 1\n");
    Events events;
    // The clock reads 0 until the appended wait is reached and 1 after it, which ends the loop. A
    // wait inside `script` would end it early and lose the events of the commands after it.
    while (display->Now() == 0) {
        display->Wait(1);
        for (const std::string& e : Drain(*display)) events.push_back(e);
    }
    return events;
}

// Key codes are decimal, character bytes two hex digits, and the number after m is the sum of the
// held modifiers: shift 1, ctrl 2, alt 4, so alt+shift gives m5.
struct KeyCase {
    const char* script;
    Events events;
};

TEST(HeadlessInput, KeysGiveTheirCharactersBetweenPressAndRelease) {
    const KeyCase cases[] = {
        {"key a", {"KeyDown 65 m0", "Char 61 m0", "KeyUp 65 m0"}},
        {"key shift+a", {"KeyDown 65 m1", "Char 41 m1", "KeyUp 65 m1"}},
        {"key ctrl+a", {"KeyDown 65 m2", "KeyUp 65 m2"}},
        {"key alt+shift+x", {"KeyDown 88 m5", "KeyUp 88 m5"}},
        {"key 5", {"KeyDown 53 m0", "Char 35 m0", "KeyUp 53 m0"}},
        {"key RETURN", {"KeyDown 13 m0", "Char 0D m0", "KeyUp 13 m0"}},
        {"key ESC", {"KeyDown 27 m0", "Char 1B m0", "KeyUp 27 m0"}},
        {"key shift+TAB", {"KeyDown 9 m1", "Char 09 m1", "KeyUp 9 m1"}},
        {"key BACK", {"KeyDown 8 m0", "Char 08 m0", "KeyUp 8 m0"}},
        {"key SPACE", {"KeyDown 32 m0", "Char 20 m0", "KeyUp 32 m0"}},
        {"key F1", {"KeyDown 112 m0", "KeyUp 112 m0"}},
        {"key alt+F4", {"KeyDown 115 m4", "KeyUp 115 m4"}},
        {"key DELETE", {"KeyDown 46 m0", "KeyUp 46 m0"}},
        {"keydown b", {"KeyDown 66 m0", "Char 62 m0"}},
        {"keyup b", {"KeyUp 66 m0"}},
        // A modifier key pressed on its own stays held for what follows, until it is released.
        {"keydown SHIFT\nkey a\nkeyup SHIFT\nkey a",
         {"KeyDown 16 m1", "KeyDown 65 m1", "Char 41 m1", "KeyUp 65 m1", "KeyUp 16 m0", "KeyDown 65 m0", "Char 61 m0",
          "KeyUp 65 m0"}},
        {"keydown CONTROL\nkey c\nkeyup CONTROL", {"KeyDown 17 m2", "KeyDown 67 m2", "KeyUp 67 m2", "KeyUp 17 m0"}},
    };
    for (const KeyCase& c : cases) EXPECT_EQ(EventsOf(c.script), c.events) << c.script;
}

TEST(HeadlessInput, TypedTextAsAKeyboardAndAnInputMethodGiveIt) {
    const KeyCase cases[] = {
        {"type aB", {"KeyDown 65 m0", "Char 61 m0", "KeyUp 65 m0", "KeyDown 66 m1", "Char 42 m1", "KeyUp 66 m1"}},
        {"type 1!", {"KeyDown 49 m0", "Char 31 m0", "KeyUp 49 m0", "KeyDown 49 m1", "Char 21 m1", "KeyUp 49 m1"}},
        {"type ?\\", {"KeyDown 191 m1", "Char 3F m1", "KeyUp 191 m1", "KeyDown 220 m0", "Char 5C m0", "KeyUp 220 m0"}},
        {"type  ", {"KeyDown 32 m0", "Char 20 m0", "KeyUp 32 m0"}},
        // A double-byte character is its two bytes, even when the second looks like ASCII.
        {"type \xE3\x82\xBD"
         "a",
         {"Char 83 m0", "Char 5C m0", "KeyDown 65 m0", "Char 61 m0", "KeyUp 65 m0"}},
        {"type \xE6\x97\xA5\xE6\x9C\xAC", {"Char 93 m0", "Char FA m0", "Char 96 m0", "Char 7B m0"}},
        {"type \xEF\xBD\xB1", {"Char B1 m0"}},  // half-width katakana: one byte
    };
    for (const KeyCase& c : cases) EXPECT_EQ(EventsOf(c.script), c.events) << c.script;
}

TEST(HeadlessInput, MouseAndActivation) {
    // A click with a position first queues a Move there; one without uses the cursor where it
    // stands. So the middle button goes down at 1 2, where the right click left it.
    EXPECT_EQ(EventsOf("move 5 6\nclick\nclick right 1 2\ndown middle\nup middle"),
              (Events{"Move 5 6", "Down left 5 6", "Up left 5 6", "Move 1 2", "Down right 1 2", "Up right 1 2",
                      "Down middle 1 2", "Up middle 1 2"}));
    EXPECT_EQ(EventsOf("click"), (Events{"Down left 32 24", "Up left 32 24"}));  // the cursor starts at the centre
    EXPECT_EQ(EventsOf("deactivate\nactivate\nsyscommand close\nsyscommand nextwindow\nquit"),
              (Events{"Deactivate", "Activate", "SysCommand F060", "SysCommand F040", "Quit"}));
}

TEST(HeadlessInput, EventsCarryTheClockAndTheHeldModifiers) {
    auto display = OpenScript("wait 10\nkeydown CONTROL\nwait 5\nclick 3 4\nquit\n");
    // The five are the key, the click's move, press and release, and the quit. Ctrl is not
    // released, so even the quit carries it.
    std::vector<InputEvent> events = testing::RunToQuit(*display);
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0].time, 10u);
    for (size_t i = 1; i < events.size(); ++i) {
        EXPECT_EQ(events[i].time, 15u) << i;
        EXPECT_EQ(events[i].modifiers, kCtrl) << i;
    }
    int x = 0, y = 0;
    display->CursorPos(x, y);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 4);
}

TEST(HeadlessInput, WarpCursorClampsToTheScreenAndReportsTheMove) {
    struct Case {
        int x, y;      // asked for
        int atX, atY;  // where the cursor goes
    };
    const Case cases[] = {
        {10, 20, 10, 20}, {-5, -5, 0, 0}, {1000, 10, 63, 10}, {10, 48, 10, 47}, {64, 48, 63, 47},
    };
    auto display = OpenScript("quit\n");
    for (const Case& c : cases) {
        display->WarpCursor(c.x, c.y);
        EXPECT_EQ(Drain(*display), Events{"Move " + std::to_string(c.atX) + " " + std::to_string(c.atY)})
            << c.x << " " << c.y;
        int x = 0, y = 0;
        display->CursorPos(x, y);
        EXPECT_EQ(x, c.atX);
        EXPECT_EQ(y, c.atY);
    }
}

TEST(HeadlessInput, CursorStartsAtTheCentre) {
    auto display = OpenScript("quit\n", 5, 3);
    int x = 0, y = 0;
    display->CursorPos(x, y);
    // Halves round down: 5 / 2 is 2 and 3 / 2 is 1.
    EXPECT_EQ(x, 2);
    EXPECT_EQ(y, 1);
}

// A new layout of monitors: the screen grows to hold them all and never shrinks, and the program hears of it.
// The pointer, left on no monitor, goes to the nearest point of the nearest one, as a display server puts it;
// while the cursor is hidden that move is not the cursor's, which then follows the pointer's later moves from
// where it was, and goes to the pointer once it shows.
TEST(HeadlessInput, MonitorsLaidOutAnewGrowTheScreenAndKeepAHiddenCursorWhereItWas) {
    auto display = OpenScript(
        "monitors 32x48+0+0 48x48+32+0\nmove 70 10\nwait 1\nmonitors 32x48+0+0\nwait 1\n"
        "move 30 12\nwait 1\nmove 31 10\nwait 1\n");
    // The events up to the clock's time `t`.
    const auto until = [&](uint32_t t) {
        Events events;
        while (display->Now() < t) {
            display->Wait(t);
            for (const std::string& e : Drain(*display)) events.push_back(e);
        }
        return events;
    };
    EXPECT_EQ(display->Monitors(), (std::vector<Rect>{{0, 0, 64, 48}}));
    EXPECT_EQ(until(1), (Events{"DisplayChanged", "Move 70 10"}));
    EXPECT_EQ(display->Screen().Width(), 80);
    EXPECT_EQ(display->Monitors(), (std::vector<Rect>{{0, 0, 32, 48}, {32, 0, 80, 48}}));
    display->ShowCursor(false);
    // The pointer goes to (31, 10), and the hidden cursor stays at (70, 10) on the screen, which keeps its width.
    EXPECT_EQ(until(2), Events{"DisplayChanged"});
    EXPECT_EQ(display->Screen().Width(), 80);
    EXPECT_EQ(display->Monitors(), (std::vector<Rect>{{0, 0, 32, 48}}));
    int x = 0, y = 0;
    display->CursorPos(x, y);
    EXPECT_EQ(x, 70);
    EXPECT_EQ(y, 10);
    EXPECT_EQ(until(3), Events{"Move 69 12"});
    // Shown, it goes where the pointer is; a warp then puts both where it asks.
    display->ShowCursor(true);
    EXPECT_EQ(Drain(*display), Events{"Move 30 12"});
    display->WarpCursor(5, 6);
    EXPECT_EQ(Drain(*display), Events{"Move 5 6"});
    EXPECT_EQ(until(4), Events{"Move 31 10"});
}

TEST(HeadlessInput, AShownCursorGoesWithThePointerThatALayoutMoves) {
    EXPECT_EQ(EventsOf("move 60 40\nmonitors 20x20+0+0 20x20+20+0"),
              (Events{"Move 60 40", "DisplayChanged", "Move 39 19"}));
}

TEST(HeadlessInput, PositionsOutsideTheScreenFailTheOpen) {
    for (const char* script : {"wait 1\nmove 64 0\n", "wait 1\nclick left 0 48\n",
                               "monitors 80x48+0+0\nmove 79 0\nmonitors 10x10+0+0\nclick 0 48\n"}) {
        Settings settings;
        settings.width = 64;
        settings.height = 48;
        settings.hasScript = true;
        settings.script = script;
        settings.scriptName = "s.txt";
        auto display = Create(settings);
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(display->Open(Mode::Saver));
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_TRUE(err.find("s.txt:2: position") != std::string::npos ||
                    err.find("s.txt:4: position 0 48 lies outside the 80x48") != std::string::npos)
            << err;
    }
}

}  // namespace
}  // namespace w16::display::headless
