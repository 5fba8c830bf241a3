// The headless display as the environment sets it up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "threadsafe_death_test.h"
#include "w16/display/backends.h"
#include "w16/display/headless/headless.h"
#include "w16/kernel/exit_status.h"

namespace w16::display::headless {
namespace {

// Gives each test an environment without the variables that choose or set up a display, apart from
// an empty script. A test then sets just what it is about, and neither the shell that started the
// run nor an earlier test changes the result.
class HeadlessEnvironment : public ::testing::Test {
protected:
    void SetUp() override {
        // A desktop session sets DISPLAY or WAYLAND_DISPLAY, and the test that expects no screen
        // would then depend on the machine.
        for (const char* name : kNames) unsetenv(name);
        // The headless display takes its input from a script; the tests that are not about it give an empty one.
        setenv("W16_SCRIPT", Write("empty.script", "").c_str(), 1);
    }
    void TearDown() override {
        // The environment belongs to the whole process, so what a test set would otherwise reach
        // the next one.
        for (const char* name : kNames) unsetenv(name);
    }
    // Creates or overwrites a file in the test folder and returns its path. Binary mode keeps
    // "\r\n" as given. The stream is a temporary that closes at the end of its statement, so the
    // bytes are in the file before the path is returned.
    static std::string Write(const std::string& name, const std::string& bytes) {
        const std::string path = ::testing::TempDir() + "w16_headless_env_" + name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // A variable that a test sets must be listed here, or it stays set for the tests that follow.
    static constexpr const char* kNames[] = {"W16_DISPLAY", "W16_SCREEN",      "W16_SCRIPT",         "W16_PEN_LOG",
                                             "DISPLAY",     "WAYLAND_DISPLAY", "XSCREENSAVER_WINDOW"};
};

TEST_F(HeadlessEnvironment, Defaults) {
    Settings settings;
    // Differs from the default, so the check below shows that the call itself writes 640.
    settings.width = 1;
    ASSERT_TRUE(SettingsFromEnvironment(settings));
    EXPECT_EQ(settings.width, 640);
    EXPECT_EQ(settings.height, 480);
    // The script from SetUp is empty, yet it counts: having a script depends on the variable, not
    // on what the file holds.
    EXPECT_TRUE(settings.hasScript);
    EXPECT_TRUE(settings.penLog.empty());
}

// A program on the headless display has no input but its script: without one it would run for ever.
TEST_F(HeadlessEnvironment, WithoutAScriptTheOpenFailsSayingWhatToSet) {
    unsetenv("W16_SCRIPT");
    setenv("W16_DISPLAY", "headless", 1);
    std::unique_ptr<Display> display = CreateFromEnvironment();
    // Creating the display succeeds; the missing script is reported by Open.
    ASSERT_TRUE(display);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(display->Open(Mode::Saver));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "W16_DISPLAY=headless: set W16_SCRIPT to the script file that gives the program its input\n");
}

// With no display named and no screen to be found there is none: the headless display is never a fallback.
TEST_F(HeadlessEnvironment, NoDisplayNamedAndNoScreenIsNoDisplay) {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(CreateFromEnvironment(), nullptr);
    const std::string err = ::testing::internal::GetCapturedStderr();
    // Searching backwards from position 0 can only match at the start, so this checks the
    // beginning and leaves the rest of the message open.
    EXPECT_EQ(err.rfind("w16: no screen to show on: DISPLAY and WAYLAND_DISPLAY are not set", 0), 0u) << err;
    // One line feed: the whole message is a single line.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

TEST_F(HeadlessEnvironment, ScreenSizes) {
    struct Case {
        const char* value;
        int width, height;  // 0: refused
    };
    // Both sides may run from 1 to 8192, the limits included, and the x may be in either case.
    // Signs, blanks, trailing text and numbers too long for an int are refused.
    const Case cases[] = {
        {"320x200", 320, 200}, {"800X600", 800, 600}, {"1x1", 1, 1},           {"8192x8192", 8192, 8192},
        {"abc", 0, 0},         {"0x10", 0, 0},        {"10x", 0, 0},           {"x10", 0, 0},
        {"10x10x", 0, 0},      {"-5x5", 0, 0},        {"+5x5", 0, 0},          {"8193x10", 0, 0},
        {" 10x10", 0, 0},      {"10 x 10", 0, 0},     {"99999999999x1", 0, 0},
    };
    for (const Case& c : cases) {
        setenv("W16_SCREEN", c.value, 1);
        // New for each case, so a size accepted earlier cannot show up in a later one.
        Settings settings;
        ::testing::internal::CaptureStderr();
        const bool ok = SettingsFromEnvironment(settings);
        const std::string err = ::testing::internal::GetCapturedStderr();
        // Width 0 can stand for "refused" because no accepted size has it.
        EXPECT_EQ(ok, c.width != 0) << c.value;
        if (ok) {
            EXPECT_EQ(settings.width, c.width) << c.value;
            EXPECT_EQ(settings.height, c.height) << c.value;
            EXPECT_TRUE(err.empty()) << err;
        } else {
            // The message repeats the value just as it was set, blanks and signs included.
            EXPECT_EQ(err, std::string("W16_SCREEN=") + c.value +
                               ": expected WIDTHxHEIGHT, each from 1 to 8192 (for example 640x480)\n");
        }
    }
}

TEST_F(HeadlessEnvironment, ChosenByNameOpensTheScreenOfTheSetSize) {
    setenv("W16_DISPLAY", "headless", 1);
    setenv("W16_SCREEN", "100x50", 1);
    std::unique_ptr<Display> display = CreateFromEnvironment();
    ASSERT_TRUE(display);
    EXPECT_STREQ(display->Name(), "headless");
    // Opened in Configure mode, while the other tests here use Saver; the screen has the set size
    // in this mode too.
    ASSERT_TRUE(display->Open(Mode::Configure));
    const Canvas& screen = display->Screen();
    ASSERT_EQ(screen.Width(), 100);
    ASSERT_EQ(screen.Height(), 50);
    // Walks the 5000 pixels row by row: i = 250 is x 50, y 2. The ASSERT stops at the first pixel
    // that is not 0 instead of reporting each one.
    for (int i = 0; i < 100 * 50; ++i) ASSERT_EQ(screen.Pixel(i % 100, i / 100), 0u) << i;
    int x = 0, y = 0;
    display->CursorPos(x, y);
    // The cursor starts in the middle of the screen: 100 / 2 and 50 / 2.
    EXPECT_EQ(x, 50);
    EXPECT_EQ(y, 25);
    // Pen services depend on W16_PEN_LOG, which SetUp has cleared.
    EXPECT_FALSE(display->HasPenServices());
    ASSERT_TRUE(AsHeadless(*display));
    EXPECT_TRUE(AsHeadless(*display)->CursorVisible());
    EXPECT_TRUE(AsHeadless(*display)->ImeEnabled());
}

TEST_F(HeadlessEnvironment, BadScreenFailsTheOpen) {
    setenv("W16_SCREEN", "big", 1);
    // A bad size does not keep the display from being created; Open returns false and prints the
    // reason.
    auto display = CreateHeadless();
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(display->Open(Mode::Saver));
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("W16_SCREEN=big"), std::string::npos);
}

TEST_F(HeadlessEnvironment, ScriptFileIsReadAndCheckedWhenTheDisplayOpens) {
    setenv("W16_SCRIPT", Write("good.script", "wait 20\r\nkey a\r\n").c_str(), 1);
    auto display = CreateHeadless();
    ASSERT_TRUE(display->Open(Mode::Saver));
    // Waits without a time limit, so it is the script's key that ends the wait.
    EXPECT_TRUE(display->Wait(Display::kForever));
    // Exactly the 20 milliseconds of the script's wait, which a real clock could not promise.
    EXPECT_EQ(display->Now(), 20u);

    const std::string bad = Write("bad.script", "wait 20\n\nkey NOKEY\n");
    setenv("W16_SCRIPT", bad.c_str(), 1);
    auto refused = CreateHeadless();
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(refused->Open(Mode::Saver));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), bad + ":3: key: unknown key 'NOKEY'\n");
}

TEST_F(HeadlessEnvironment, UnreadableScriptFailsTheOpen) {
    // One path does not exist, the other is a folder. On Linux a folder can be opened for reading
    // and fails only at the read, so both steps have to be checked.
    for (const char* path : {"/nonexistent-dir/s.script", "/"}) {
        setenv("W16_SCRIPT", path, 1);
        auto display = CreateHeadless();
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(display->Open(Mode::Saver)) << path;
        const std::string err = ::testing::internal::GetCapturedStderr();
        // The reason after the last colon differs between the two paths and is left open.
        EXPECT_EQ(err.rfind(std::string("W16_SCRIPT=") + path + ": cannot read the script: ", 0), 0u) << err;
    }
}

TEST_F(HeadlessEnvironment, PenLogOffersPenServicesAndAppendsEachCall) {
    // Starts the log empty: calls are appended, so lines from an earlier run would otherwise still
    // be there.
    const std::string log = Write("pen.log", "");
    setenv("W16_PEN_LOG", log.c_str(), 1);
    auto display = CreateHeadless();
    ASSERT_TRUE(display->Open(Mode::Saver));
    EXPECT_TRUE(display->HasPenServices());
    display->RecordPenCall(1, true);
    display->RecordPenCall(1, false);
    // The top bit of a 16-bit number is set here; the log must show 32769 and not a negative
    // number.
    display->RecordPenCall(0x8001, true);
    // Read while the display is still open, so each call must have reached the file by the time it
    // returns.
    std::ifstream in(log, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
              "RegisterPenApp 1 1\nRegisterPenApp 1 0\nRegisterPenApp 32769 1\n");
}

using HeadlessEnvironmentDeathTest = ThreadsafeDeathTest<HeadlessEnvironment>;

TEST_F(HeadlessEnvironmentDeathTest, UnwritablePenLogStopsTheRun) {
    setenv("W16_PEN_LOG", "/nonexistent-dir/pen.log", 1);
    auto display = CreateHeadless();
    // Open succeeds with a log path that cannot be written; the first recorded call is what ends
    // the process.
    ASSERT_TRUE(display->Open(Mode::Saver));
    // The call runs in a child process, so its exit does not end the test program. In the
    // threadsafe style the child repeats the test from its start, SetUp included.
    EXPECT_EXIT(display->RecordPenCall(1, true), ::testing::ExitedWithCode(w16::kExitStopped),
                "W16_PEN_LOG=/nonexistent-dir/pen.log: cannot write");
}

}  // namespace
}  // namespace w16::display::headless
