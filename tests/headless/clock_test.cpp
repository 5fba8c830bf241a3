// The virtual clock: it moves only while the program waits, only inside the script's waits, never backwards;
// the end of the script stops the program at its next wait.
#include <gtest/gtest.h>

#include "headless_test_util.h"
#include "threadsafe_death_test.h"
#include "w16/kernel/exit_status.h"

namespace w16::display::headless {
namespace {

using testing::Drain;
using testing::OpenScript;
constexpr uint32_t kForever = Display::kForever;

TEST(HeadlessClock, CommandsRunWithoutTimePassing) {
    auto display = OpenScript("key a\nquit\n");
    // One key command queues the press, the character and the release together, and Wait returns
    // before it runs the command after it.
    EXPECT_TRUE(display->Wait(100));
    EXPECT_EQ(display->Now(), 0u);
    EXPECT_EQ(Drain(*display).size(), 3u);  // only up to the first event: the rest is still to run
    EXPECT_TRUE(display->Wait(kForever));
    EXPECT_EQ(Drain(*display), std::vector<std::string>{"Quit"});
}

TEST(HeadlessClock, ScriptWaitStopsAtTheProgramsDeadline) {
    auto display = OpenScript("wait 100\nkey a\nquit\n");
    EXPECT_FALSE(display->Wait(30));  // a timer due at 30 falls inside the wait
    EXPECT_EQ(display->Now(), 30u);
    EXPECT_FALSE(display->Wait(60));
    EXPECT_EQ(display->Now(), 60u);
    // The 40 ms left of the script's wait pass here: a deadline that cuts a wait short doesn't use
    // up the rest of it.
    EXPECT_TRUE(display->Wait(kForever));
    EXPECT_EQ(display->Now(), 100u);
    InputEvent event;
    ASSERT_TRUE(display->PollEvent(event));
    EXPECT_EQ(event.time, 100u);
}

TEST(HeadlessClock, DeadlineBeyondSeveralWaits) {
    auto display = OpenScript("wait 100\nwait 50\nkey a\n");
    // The clock crosses both waits, 100 + 50, and stops at the key's event instead of going on to
    // 500.
    EXPECT_TRUE(display->Wait(500));
    EXPECT_EQ(display->Now(), 150u);
}

TEST(HeadlessClock, DeadlineExactlyAtTheWaitsEnd) {
    auto display = OpenScript("wait 100\nquit\n");
    EXPECT_FALSE(display->Wait(100));  // the timer comes first; the next command runs at the next wait
    EXPECT_EQ(display->Now(), 100u);
    EXPECT_FALSE(display->ScriptFinished());
    EXPECT_TRUE(display->Wait(kForever));
    EXPECT_EQ(display->Now(), 100u);
    EXPECT_TRUE(display->ScriptFinished());
}

TEST(HeadlessClock, PastDeadlineReturnsAtOnceAndTheClockNeverGoesBack) {
    auto display = OpenScript("wait 100\nquit\n");
    EXPECT_FALSE(display->Wait(0));
    EXPECT_EQ(display->Now(), 0u);
    // Moves the clock to 100, so that the deadline of 40 on the next call lies in the past.
    EXPECT_FALSE(display->Wait(100));
    EXPECT_FALSE(display->Wait(40));
    EXPECT_EQ(display->Now(), 100u);
    // The clock has reached the end of the script's wait, yet Quit isn't queued: a deadline
    // already reached returns before the next command runs.
    EXPECT_TRUE(Drain(*display).empty());
}

TEST(HeadlessClock, QueuedEventReturnsWithoutRunningTheScript) {
    auto display = OpenScript("wait 10\nquit\n");
    // The warp queues a Move event by itself, without the script.
    display->WarpCursor(1, 1);
    EXPECT_TRUE(display->Wait(kForever));
    EXPECT_EQ(display->Now(), 0u);
    EXPECT_EQ(Drain(*display), std::vector<std::string>{"Move 1 1"});
    EXPECT_TRUE(display->Wait(kForever));
    EXPECT_EQ(display->Now(), 10u);
}

TEST(HeadlessClock, LongWaitsStopShortOfForever) {
    // The sum of the waits, 6442450941, doesn't fit in 32 bits. The clock must neither wrap round
    // nor reach kForever, and the quit after the waits must still arrive.
    auto display = OpenScript("wait 2147483647\nwait 2147483647\nwait 2147483647\nquit\n");
    EXPECT_TRUE(display->Wait(kForever));
    EXPECT_EQ(display->Now(), kForever - 1);
}

TEST(HeadlessClock, WaitPresentsTheDamage) {
    auto display = OpenScript("wait 5\nquit\n");
    display->Damage({0, 0, 10, 10});
    display->Damage({60, 40, 100, 100});  // clipped to the 64x48 screen
    display->Damage({70, 0, 80, 10});     // wholly outside: nothing to show
    display->Damage({5, 5, 5, 9});        // empty
    // Only the first two rectangles are kept. The second becomes {60, 40, 64, 48}, and the count
    // is asserted before it is indexed.
    ASSERT_EQ(display->PendingDamage().size(), 2u);
    EXPECT_EQ(display->PendingDamage()[1].right, 64);
    EXPECT_EQ(display->PendingDamage()[1].bottom, 48);
    // The damage is shown even though this wait ends at its deadline with no event.
    EXPECT_FALSE(display->Wait(1));
    EXPECT_TRUE(display->PendingDamage().empty());
    EXPECT_EQ(display->PresentedRects(), 2u);
    display->Damage({1, 1, 2, 2});
    EXPECT_TRUE(display->Wait(kForever));
    // PresentedRects is a running total: 2 from the first wait and 1 from this one.
    EXPECT_EQ(display->PresentedRects(), 3u);
}

using HeadlessClockDeathTest = ThreadsafeDeathTest<>;

TEST_F(HeadlessClockDeathTest, ScriptEndStopsTheProgramWaitingForInput) {
    auto display = OpenScript("key a\n");
    EXPECT_TRUE(display->Wait(kForever));
    // The key's events have to be taken off the queue, or the next Wait would return for them and
    // never reach the script's end.
    Drain(*display);
    EXPECT_EXIT(display->Wait(kForever), ::testing::ExitedWithCode(w16::kExitStopped),
                "headless: the script ended while the program was still running");
}

TEST_F(HeadlessClockDeathTest, ScriptEndStopsTheProgramEvenWithATimerPending) {
    auto display = OpenScript("wait 10\n");
    EXPECT_FALSE(display->Wait(10));
    EXPECT_FALSE(display->Wait(10));  // a deadline already reached needs no time to pass
    // The deadline of 11 needs one more millisecond, and the script has no wait left to provide
    // it.
    EXPECT_EXIT(display->Wait(11), ::testing::ExitedWithCode(w16::kExitStopped), "the script ended");
}

TEST_F(HeadlessClockDeathTest, EmptyScriptStopsAtTheFirstWait) {
    // A script with only a comment is still a script, so the message is about its end and not
    // about a missing one.
    auto display = OpenScript("# nothing\n");
    EXPECT_EXIT(display->Wait(1000), ::testing::ExitedWithCode(w16::kExitStopped), "the script ended");
}

TEST_F(HeadlessClockDeathTest, WithoutAScriptTheClockRunsFromDeadlineToDeadline) {
    // No script is set here, unlike in OpenScript, so nothing but the program's own deadlines
    // moves the clock.
    Settings settings;
    auto display = Create(settings);
    ASSERT_TRUE(display->Open(Mode::Saver));
    EXPECT_FALSE(display->Wait(500));
    EXPECT_EQ(display->Now(), 500u);
    EXPECT_FALSE(display->Wait(1500));
    EXPECT_EQ(display->Now(), 1500u);
    // With neither a deadline nor a script to bring an event, this wait could never end, so the
    // program is stopped.
    EXPECT_EXIT(display->Wait(kForever), ::testing::ExitedWithCode(w16::kExitStopped), "there is no script");
}

}  // namespace
}  // namespace w16::display::headless
