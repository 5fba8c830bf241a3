// The saver host as the user meets it, through the real programs on the headless display: which command
// line runs the saver and which opens the configuration, one saver at a time, the pen registration, and
// what input ends a running saver.
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "host_run.h"
#include "protected_profile.h"
#include "w16/kernel/exit_status.h"

namespace {

using namespace e2e;
using support::HeadlessRun;
using support::Outcome;

// Every pixel of a 24-bit capture is black.
bool AllBlack(const std::string& bmp, int width, int height) {
    if (bmp.size() < 54 || bmp[0] != 'B' || bmp[1] != 'M') return false;
    auto u32 = [&](size_t at) {
        return (uint32_t)(uint8_t)bmp[at] | (uint32_t)(uint8_t)bmp[at + 1] << 8 | (uint32_t)(uint8_t)bmp[at + 2] << 16 |
               (uint32_t)(uint8_t)bmp[at + 3] << 24;
    };
    if ((int)u32(18) != width || (int)u32(22) != height) return false;
    size_t offset = u32(10);
    size_t row = ((size_t)width * 3 + 3) & ~(size_t)3;
    if (bmp.size() < offset + row * height) return false;
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width * 3; x++)
            if (bmp[offset + y * row + x] != 0) return false;
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// Mode selection

TEST(ModeSelection, SaverTextsRunTheSaverInEitherCase) {
    for (const Program& program : kPrograms) {
        for (const char* text : {"/s", "-s", "s", "/S", "-S", "S"}) {
            HeadlessRun run;
            Outcome outcome = run.Run(program.path, {text}, "windows @w.json\nkey A\n");
            EXPECT_EQ(outcome.exitCode, 0) << program.name << " " << text << ": " << Describe(outcome);
            EXPECT_TRUE(SaverRunning(Windows(run, "w.json"))) << program.name << " " << text;
        }
    }
}

// The configuration dialog is closed with Escape if it comes up; either way the exit code is 1 and no saver
// window is ever made.
TEST(ModeSelection, EverythingElseOpensTheConfiguration) {
    // clang-format off
    const std::vector<std::vector<std::string>> commandLines = {
        { "/c" }, { "-c" }, { "c" }, { "/C" }, { "-C" }, { "C" },
        {},  // no argument at all
        { " /s" }, { "/s " }, { "/s", "x" }, { "/sx" }, { "ss" }, { "/" }, { "/cs" },
    };
    // clang-format on
    for (const Program& program : kPrograms) {
        for (const std::vector<std::string>& args : commandLines) {
            std::string shown;
            for (const std::string& a : args) shown += "[" + a + "]";
            HeadlessRun run;
            Outcome outcome = run.Run(program.path, args, "windows @w.json\nkey ESCAPE\nwait 100\nkey ESCAPE\n");
            EXPECT_EQ(outcome.exitCode, 1) << program.name << " " << shown << ": " << Describe(outcome);
            // No window is active when the program starts, so the dialog has no owner in either case.
            Json dump = Windows(run, "w.json");
            EXPECT_TRUE(SaverWindows(dump).empty()) << program.name << " " << shown;
            for (const Json& w : dump["windows"].items) {
                if (w["parent"].kind == Json::Kind::Null) {
                    EXPECT_EQ(w["owner"].kind, Json::Kind::Null) << program.name << " " << shown;
                }
            }
        }
    }
}

// Where there is no screen (no display named and none found), or on the headless display without the
// script that is its only input, a saver says what to set in one line and ends with kExitNoDisplay (3) instead of
// running for ever.
TEST(ModeSelection, WithoutAScreenOrAScriptItSaysWhatToSetAndEndsWithThree) {
    struct Case {
        const char* what;
        support::Environment set;
        const char* says;
    };
    const Case cases[] = {
        {"no display", {}, "no screen to show on"},
        {"headless without a script", {{"W16_DISPLAY", "headless"}}, "set W16_SCRIPT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        support::SettingsFolder settings;
        support::Environment environment = support::WithoutThePlatformsVariables();
        environment.emplace_back("W16_WINDIR", settings.Path());
        environment.insert(environment.end(), c.set.begin(), c.set.end());
        support::Process saver({kTovara.path, "/s"}, environment);
        const int exitCode = saver.WaitExit(HeadlessRun::kTimeAllowedMs);
        const Outcome outcome{exitCode, saver.Errors()};
        EXPECT_EQ(outcome.exitCode, w16::kExitNoDisplay) << Describe(outcome);
        EXPECT_NE(outcome.errors.find(c.says), std::string::npos) << outcome.errors;
        EXPECT_EQ(std::count(outcome.errors.begin(), outcome.errors.end(), '\n'), 1) << outcome.errors;
        EXPECT_EQ(settings.Listing(), "") << "nothing written";
    }
}

// ---------------------------------------------------------------------------------------------------------
// The saver window

TEST(SaverWindow, CoversTheScreenInBlackWithoutACursor) {
    for (const char* screen : {"W16_SCREEN=640x480", "W16_SCREEN=800x600"}) {
        HeadlessRun run;
        Outcome outcome = run.Run(kTovara.path, {"/s"}, "capture @shot.bmp\nwindows @w.json\nkey A\n", {screen});
        ASSERT_EQ(outcome.exitCode, 0) << Describe(outcome);
        int width = screen[11] == '6' ? 640 : 800;
        int height = width == 640 ? 480 : 600;
        Json dump = Windows(run, "w.json");
        std::vector<const Json*> savers = SaverWindows(dump);
        ASSERT_EQ(savers.size(), 1u) << screen;
        const Json& w = *savers[0];
        EXPECT_TRUE(w["topmost"].boolean);
        EXPECT_TRUE(w["visible"].boolean);
        EXPECT_EQ(w["text"].text, "");
        ASSERT_EQ(w["rect"].items.size(), 4u);
        EXPECT_EQ(w["rect"].items[0].Int(), 0);
        EXPECT_EQ(w["rect"].items[1].Int(), 0);
        EXPECT_EQ(w["rect"].items[2].Int(), width);
        EXPECT_EQ(w["rect"].items[3].Int(), height);
        EXPECT_EQ((uint32_t)w["style"].number & 0xF0000000u, 0x90000000u);  // popup, visible
        EXPECT_EQ(dump["active"].number, w["handle"].number);
        EXPECT_FALSE(dump["cursor"]["visible"].boolean);
        EXPECT_FALSE(dump["ime"].boolean);  // off while the saver runs
        EXPECT_TRUE(AllBlack(run.Read("shot.bmp"), width, height)) << screen;
    }
}

// A second start while one saver runs ends at once with 0 and shows nothing: its script never runs.
TEST(SaverWindow, OnlyOneSaverRunsAtATime) {
    for (const Program& program : kPrograms) {
        HeadlessRun run;
        auto first =
            run.Start(program.path, {"/s"}, "windows @first.json\nwindows @up.json\nwait 2000000000\n", {}, "first");
        // The first one is up once its dump is there.
        ASSERT_TRUE(run.WaitForFile("up.json", *first)) << program.name << ": " << first->Errors();
        ASSERT_TRUE(SaverRunning(Windows(run, "first.json"))) << program.name;

        Outcome second = run.Finish(*run.Start(program.path, {"/s"}, "windows @second.json\nkey A\n", {}, "second"));
        EXPECT_EQ(second.exitCode, 0) << program.name << ": " << Describe(second);
        EXPECT_TRUE(run.Read("second.json").empty()) << program.name;

        // The configuration still opens beside a running saver.
        Outcome configure =
            run.Finish(*run.Start(program.path, {"/c"}, "key ESCAPE\nwait 100\nkey ESCAPE\n", {}, "configure"));
        EXPECT_EQ(configure.exitCode, 1) << program.name << ": " << Describe(configure);

        first->Signal(SIGTERM);
        run.Finish(*first, 5000);
    }
}

TEST(SaverWindow, RegistersWithThePenServicesForTheRun) {
    for (const char* mode : {"/s", "/c"}) {
        HeadlessRun run;
        Outcome outcome =
            run.Run(kKunura.path, {mode}, "key A\nkey ESCAPE\nwait 100\nkey ESCAPE\n", {"W16_PEN_LOG=@pen.log"});
        EXPECT_EQ(outcome.exitCode, mode[1] == 's' ? 0 : 1) << mode << ": " << Describe(outcome);
        EXPECT_EQ(run.Read("pen.log"), "RegisterPenApp 1 1\nRegisterPenApp 1 0\n") << mode;
    }
}

// ---------------------------------------------------------------------------------------------------------
// What ends a running saver

struct Ending {
    const char* what;
    const char* script;  // the input up to the end
    bool ends;           // whether the last command ends the saver
};

// Each script ends with a window dump that is written only while the saver still runs, and a key press that
// ends a saver that is still there.
void CheckEndings(const Program& program, const std::vector<Ending>& endings) {
    for (const Ending& e : endings) {
        HeadlessRun run;
        std::string script = std::string(e.script) + "windows @after.json\nkey A\n";
        Outcome outcome = run.Run(program.path, {"/s"}, script);
        EXPECT_EQ(outcome.exitCode, 0) << program.name << ", " << e.what << ": " << Describe(outcome);
        bool stillRunning = SaverRunning(Windows(run, "after.json"));
        EXPECT_EQ(stillRunning, !e.ends) << program.name << ", " << e.what;
    }
}

// The saver window appears under the cursor, in the middle of the screen (320, 240), and hears a mouse move
// there: that first move only takes the baseline, and the distances count from it.
TEST(SaverEnding, KeysButtonsAndRealMovesEndIt) {
    const std::vector<Ending> endings = {
        {"a key", "key A\n", true},
        {"escape", "key ESCAPE\n", true},
        {"a system key", "key ALT\n", true},
        {"alt with a letter", "key ALT+X\n", true},
        {"the left button", "click left\n", true},
        {"the right button", "click right\n", true},
        {"the middle button", "click middle\n", true},
        {"a button held down", "down left\n", true},
        {"a move of 4", "move 322 242\n", true},
        {"a move of 4 on one axis", "move 316 240\n", true},
        {"a far move", "move 0 0\n", true},
        {"a move of 3", "move 322 241\n", false},
        {"moves within 3 of the baseline", "move 323 240\nmove 320 237\nmove 319 238\nmove 321 242\n", false},
        {"a move of 3, then one of 4", "move 322 241\nmove 318 242\n", true},
        {"a deactivation at the baseline", "move 321 241\ndeactivate\n", false},
        {"a deactivation and back", "deactivate\nactivate\n", false},
        {"a key after a deactivation", "deactivate\nkey A\n", true},
        {"a key release alone", "keyup A\n", false},
        {"a button release alone", "up left\n", false},
        {"the saver command", "syscommand screensave\n", false},
        {"the close command", "syscommand close\n", false},
    };
    for (const Program& program : kPrograms) CheckEndings(program, endings);
}

// A change of the monitors' layout that moves the pointer (off a monitor that went, onto the nearest point
// of one left) is no move of the user's: the saver runs on, and the mouse counts on from where it was.
TEST(SaverEnding, AChangeOfTheMonitorsIsNoMove) {
    const std::vector<Ending> endings = {
        {"the monitor under the pointer taken away", "monitors 200x480+0+0\n", false},
        {"then a move of 3", "monitors 200x480+0+0\nmove 201 241\n", false},
        {"then a move of 4", "monitors 200x480+0+0\nmove 201 242\n", true},
        {"a monitor added", "monitors 640x480+0+0 640x480+640+0\n", false},
        {"monitors laid out anew under the pointer", "monitors 320x240+0+0 320x240+320+240\n", false},
    };
    for (const Program& program : kPrograms) CheckEndings(program, endings);
}

// The end signals end a saver on the headless display as on the real screen: its window closes and its run
// ends as after any other end (the pen services hear it unregister), with status 0.
TEST(SaverEnding, EachEndSignalEndsItCleanly) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        for (const Program& program : kPrograms) {
            SCOPED_TRACE(std::string(program.name) + " " + strsignal(signal));
            HeadlessRun run;
            auto saver =
                run.Start(program.path, {"/s"}, "windows @up.json\nwait 2000000000\n", {"W16_PEN_LOG=@pen.log"});
            ASSERT_TRUE(run.WaitForFile("up.json", *saver)) << saver->Errors();
            saver->Signal(signal);
            const Outcome outcome = run.Finish(*saver);
            EXPECT_EQ(outcome.exitCode, 0) << Describe(outcome);
            EXPECT_EQ(run.Read("pen.log"), "RegisterPenApp 1 1\nRegisterPenApp 1 0\n");
        }
    }
}

// The other saver's flag does not protect this one.
TEST(SaverEnding, ProtectionIsPerSaver) {
    HeadlessRun run;
    run.Folder().SetProfile("[ScreenSaver.Kunura]\r\nPWProtected=1\r\n[ScreenSaver.Tovara]\r\nPWProtected=0\r\n");
    Outcome outcome = run.Run(kTovara.path, {"/s"}, "key A\nwindows @after.json\n");
    EXPECT_EQ(outcome.exitCode, 0) << Describe(outcome);
    EXPECT_FALSE(SaverRunning(Windows(run, "after.json")));
}

// Each press moves the cursor one pixel: up and right, or up and left in the bottom-right corner. The saver
// is protected and its prompt cannot come up, so that it refuses the move to the place and the press and
// stays up to be looked at.
TEST(SaverEnding, ButtonPressNudgesTheCursor) {
    struct Case {
        int x, y;
        int endX, endY;
    };
    const Case cases[] = {{320, 240, 321, 239}, {639, 479, 638, 478}, {100, 479, 101, 478}};
    for (const Case& c : cases) {
        HeadlessRun run;
        run.Folder().SetProfile(support::ProtectedProfile(kTovara.section));
        std::string script =
            "click left " + std::to_string(c.x) + " " + std::to_string(c.y) + "\nwindows @after.json\n";
        Outcome outcome = run.Run(kTovara.path, {"/s"}, script, {"W16_FAIL=MakeProcInstance"});
        EXPECT_TRUE(OutlivedTheScript(outcome)) << Describe(outcome);
        Json dump = Windows(run, "after.json");
        EXPECT_EQ(dump["cursor"]["x"].Int(), c.endX) << c.x << "," << c.y;
        EXPECT_EQ(dump["cursor"]["y"].Int(), c.endY) << c.x << "," << c.y;
        EXPECT_TRUE(SaverRunning(dump));
    }
}

// The saver keeps the activation through a deactivation that it refuses.
TEST(SaverEnding, DeactivationIsRefused) {
    HeadlessRun run;
    Outcome outcome = run.Run(kTovara.path, {"/s"}, "deactivate\nwindows @after.json\nkey A\n");
    EXPECT_EQ(outcome.exitCode, 0) << Describe(outcome);
    Json dump = Windows(run, "after.json");
    ASSERT_TRUE(SaverRunning(dump));
    EXPECT_EQ(dump["active"].number, SaverWindows(dump)[0]->operator[]("handle").number);
}

}  // namespace
