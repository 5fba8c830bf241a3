// Long runs: what a program holds of the platform (windows, timers, device contexts, GDI objects, callable
// instances, open files, as the window dump counts them) stays the same over many virtual hours of both
// savers, and over the unlock prompt, the notice, the configuration's dialogs, the change-password dialog,
// its help and the message boxes opened and closed hundreds of times. Each count is read at the same point of
// a cycle, once the first cycles have run, and again at the end; the sanitized build also checks that nothing
// leaks at exit.
//
// W16_LONG_HOURS (virtual hours a saver runs, default 6) and W16_LONG_CYCLES (times each dialog opens,
// default 300) make the runs longer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "host_run.h"
#include "protected_profile.h"

namespace {

using namespace e2e;
using support::HeadlessRun;
using support::Outcome;

unsigned FromEnvironment(const char* name, unsigned otherwise) {
    const char* value = std::getenv(name);
    return value && *value ? static_cast<unsigned>(std::strtoul(value, nullptr, 10)) : otherwise;
}

constexpr int kHoursAllowedMs = 280000;

const char* const kCounts[] = {"windows", "timers", "dcs", "gdiObjects", "procInstances", "fds"};

// Every count of `later` as in `earlier`, and each one there.
void ExpectTheSameCounts(const Json& earlier, const Json& later) {
    for (const char* count : kCounts) {
        SCOPED_TRACE(count);
        ASSERT_EQ(earlier["counts"][count].kind, Json::Kind::Number) << "the dump counts no " << count;
        EXPECT_EQ(later["counts"][count].Int(), earlier["counts"][count].Int());
    }
}

// `cycle` run `times` times, with a dump after the tenth and after the last.
std::string Cycles(const std::string& cycle, unsigned times) {
    std::string script;
    for (unsigned i = 1; i <= times; ++i) {
        script += cycle;
        if (i == 10) script += "windows @early.json\n";
    }
    return script + "windows @late.json\n";
}

// `program`, protected by the tests' password, in `mode` through the cycles of `cycle`, ended by `end`.
Outcome RunProtectedCycles(const HeadlessRun& run, const Program& program, const char* mode, const std::string& cycle,
                           const std::string& end) {
    run.Folder().SetProfile(support::ProtectedProfile(program.section));
    return run.Run(program.path, {mode}, Cycles(cycle, FromEnvironment("W16_LONG_CYCLES", 300)) + end);
}

TEST(LongRun, ASaverHoldsNoMoreAfterHours) {
    const unsigned hours = FromEnvironment("W16_LONG_HOURS", 6);
    for (const Program& program : kPrograms) {
        SCOPED_TRACE(program.name);
        HeadlessRun run;
        std::string script = "wait 60000\nwindows @early.json\n";
        for (unsigned h = 0; h < hours; ++h) script += "wait 3600000\n";
        script += "windows @late.json\nkey A\n";
        // Hours of steps take a sanitized build on two loaded processors more than a minute: the time allowed
        // only stops a run that hangs.
        const Outcome outcome = run.Finish(*run.Start(program.path, {"/s"}, script), kHoursAllowedMs);
        EXPECT_EQ(outcome.exitCode, 0) << Describe(outcome);
        const Json early = Windows(run, "early.json");
        const Json late = Windows(run, "late.json");
        ExpectTheSameCounts(early, late);
        EXPECT_EQ(early["counts"]["timers"].Int(), 1) << "the animation's one timer";
    }
}

// The prompt, a wrong password and its notice, then the prompt again and cancel.
TEST(LongRun, TheUnlockPromptAndItsNoticeLeaveNothingBehind) {
    for (const Program& program : kPrograms) {
        SCOPED_TRACE(program.name);
        HeadlessRun run;
        const std::string cycle = "key A\ntype nope\nkey RETURN\nkey RETURN\nclick 100 100\nkey ESCAPE\nwait 500\n";
        const Outcome outcome = RunProtectedCycles(run, program, "/s", cycle, "quit\n");
        EXPECT_EQ(outcome.exitCode, 0) << Describe(outcome);
        const Json early = Windows(run, "early.json");
        ASSERT_TRUE(SaverRunning(early));
        ASSERT_EQ(early["windows"].items.size(), 1u) << "the saver alone";
        ExpectTheSameCounts(early, Windows(run, "late.json"));
    }
}

// In the configuration: F1's box; the change-password dialog with its help, a wrong old password and its
// box, a new password that differs from its repetition and its box, then cancelled. Help takes the keys
// until Esc closes it. The configuration dialog stays up through every cycle.
TEST(LongRun, TheConfigurationsDialogsAndBoxesLeaveNothingBehind) {
    for (const Program& program : kPrograms) {
        SCOPED_TRACE(program.name);
        HeadlessRun run;
        const std::string cycle =
            "key F1\nkey RETURN\n"
            "key alt+S\nkey F1\nkey ESCAPE\ntype wrong\nkey RETURN\nkey RETURN\n"
            "type password\nkey TAB\ntype one\nkey TAB\ntype two\nkey RETURN\nkey RETURN\n"
            "key ESCAPE\nwait 600\n";
        const Outcome outcome = RunProtectedCycles(run, program, "/c", cycle, "key ESCAPE\n");
        EXPECT_EQ(outcome.exitCode, 1) << Describe(outcome);
        const Json early = Windows(run, "early.json");
        const Json late = Windows(run, "late.json");
        ASSERT_EQ(WindowsOfClass(early, "#32770").size(), 1u) << "the configuration dialog alone";
        ASSERT_EQ(WindowsOfClass(late, "#32770").size(), 1u) << "the configuration dialog alone";
        ExpectTheSameCounts(early, late);
        EXPECT_EQ(run.Folder().Profile(), support::ProtectedProfile(program.section)) << "nothing was stored";
    }
}

}  // namespace
