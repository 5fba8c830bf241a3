// Configurations storing at once, in one settings folder: one changes the shared password again and again
// through its change-password dialog (a write of control.ini each time) and then stores its settings with
// OK, while others, one after another, store settings of their own with OK, and protected savers of both
// programs start between them and read the file. No key is lost, every read is whole (each saver finds its
// protection on and asks for the password), and the file holds only what the dialogs write, with the
// user's own section as it was. (A write that would leave the file as it is writes nothing, so each store
// changes something.)
//
// W16_CONCURRENT_ROUNDS (default 4) sets how many times it all runs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "configure_run.h"
#include "control_ini_check.h"
#include "host_run.h"
#include "protected_profile.h"

namespace {

using namespace e2e;
using support::HeadlessRun;
using support::Outcome;

// The changes of the password that the first configuration makes, to another password and back.
constexpr int kPasswordChanges = 200;

const char kOtherSection[] = "[Other]\r\n; the user's own\r\nkeep=1\r\n";

unsigned Rounds() {
    const char* rounds = std::getenv("W16_CONCURRENT_ROUNDS");
    return rounds && *rounds ? static_cast<unsigned>(std::strtoul(rounds, nullptr, 10)) : 4;
}

// Both savers protected, and the tests' password.
std::string StartingProfile() {
    return kOtherSection + support::ProtectedProfile(kTovara.section) + "[" + kKunura.section +
           "]\r\nPWProtected=1\r\n";
}

// A configuration that types `interval` (three digits: what the field shows) into its first field, changes
// the password kPasswordChanges times (from the tests' own to "secret" and back), and ends with OK: the focus
// is back on OK after each change-password dialog.
std::string ChangingThePassword(int interval) {
    std::string script = "type " + std::to_string(interval) + "\n";
    const char* const passwords[] = {support::kStoredPassword, "secret"};
    for (int i = 0; i < kPasswordChanges; ++i) {
        const std::string from = passwords[i % 2], to = passwords[(i + 1) % 2];
        script += "key alt+S\ntype " + from + "\nkey TAB\ntype " + to + "\nkey TAB\ntype " + to + "\nkey RETURN\n";
    }
    return script + "key RETURN\n";
}

// One protected saver, started while the configurations write: it read its protection whole if the first
// key brings up the prompt. Its instance lock is in a runtime folder of its own: a running configuration of
// the same program is an instance too, and a saver started beside one ends at once.
void ExpectAProtectedRead(const HeadlessRun& run, const Program& program, int n) {
    static const support::SettingsFolder runtime;
    const std::string dump = std::string(program.name) + std::to_string(n) + ".json";
    auto saver = run.Start(program.path, {"/s"}, "key A\nwindows @" + dump + "\nquit\n",
                           {"XDG_RUNTIME_DIR=" + runtime.Path()}, std::string(program.name) + "-reader");
    const Outcome outcome = run.Finish(*saver);
    EXPECT_EQ(outcome.exitCode, 0) << Describe(outcome);
    const Json seen = Windows(run, dump);
    EXPECT_TRUE(SaverRunning(seen) && WindowsOfClass(seen, "#32770").size() == 1)
        << program.name << " read no protection: its prompt did not come";
}

struct Pair {
    const char* what;
    const Program* changing;  // changes the password, then stores its settings
    const Program* storing;   // one after another, each storing its settings
};

TEST(ConcurrentDialogs, ConfigurationsStoringAtOnceLoseNoKey) {
    const Pair pairs[] = {{"tovara and kunura", &kTovara, &kKunura}, {"two tovara", &kTovara, &kTovara}};
    for (const Pair& pair : pairs) {
        for (unsigned round = 0; round < Rounds(); ++round) {
            SCOPED_TRACE(std::string(pair.what) + ", round " + std::to_string(round));
            HeadlessRun run;
            run.Folder().SetProfile(StartingProfile());
            const int changingInterval = 100 + static_cast<int>(round);
            auto changing =
                run.Start(pair.changing->path, {"/c"}, ChangingThePassword(changingInterval), {}, "changing");
            int stores = 0;
            while ((changing->Running() || stores < 2) && stores < 99) {
                const std::string script = "type " + std::to_string(200 + stores) + "\nkey RETURN\n";
                const Outcome stored = run.Finish(*run.Start(pair.storing->path, {"/c"}, script, {}, "storing"));
                EXPECT_EQ(stored.exitCode, 1) << Describe(stored);
                ExpectAProtectedRead(run, kPrograms[stores % 2], stores);
                ++stores;
                if (HasFailure()) return;
            }
            const Outcome changed = run.Finish(*changing);
            EXPECT_EQ(changed.exitCode, 1) << Describe(changed);
            const std::string lastStored = std::to_string(200 + stores - 1);

            const std::optional<std::string> after = run.Folder().Profile();
            ASSERT_TRUE(after);
            for (const std::string& problem : support::ControlIniProblems(*after, {"Other"})) ADD_FAILURE() << problem;
            EXPECT_NE(after->find(kOtherSection), std::string::npos) << "the user's own section changed";
            // An even number of changes: the tests' own password again.
            EXPECT_EQ(
                support::ProfileValue(after, support::ToCp932("スクリーン セーバー"), support::ToCp932("パスワード")),
                support::kStoredPasswordEncoded);
            // Every key of each program's section is there, with the interval that its last configuration
            // stored: of two of the same program, whichever stored last.
            const std::string interval = support::ToCp932("スピード");
            for (const Program* program : {pair.changing, pair.storing}) {
                for (const std::string& key :
                     {interval, support::ToCp932(program == &kTovara ? "x速度" : "y速度"), std::string("PWProtected")})
                    EXPECT_TRUE(support::ProfileValue(after, program->section, key)) << program->name << " lost a key";
            }
            const std::optional<std::string> stored = support::ProfileValue(after, pair.changing->section, interval);
            if (pair.changing == pair.storing) {
                EXPECT_TRUE(stored == std::to_string(changingInterval) || stored == lastStored)
                    << stored.value_or("none");
            } else {
                EXPECT_EQ(stored, std::to_string(changingInterval));
                EXPECT_EQ(support::ProfileValue(after, pair.storing->section, interval), lastStored);
            }
            EXPECT_EQ(support::ProfileValue(after, kTovara.section, "PWProtected"), "1");
            EXPECT_EQ(support::ProfileValue(after, kKunura.section, "PWProtected"), "1");
            if (HasFailure()) return;
        }
    }
}

}  // namespace
