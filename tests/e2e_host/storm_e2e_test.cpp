// Input storms: both real programs on the headless display, in saver mode and in configure mode, with and
// without protection, fed long seeded streams of random input (keys, typed ASCII, kana and kanji, moves,
// clicks, presses, activations, system commands, waits). Under the sanitized build every run also shows that
// nothing crashed, overflowed or leaked. The virtual clock bounds each run; the real time allowed only stops
// one that hangs.
//
// A protected saver must never end unless its password was typed into its prompt and confirmed. No random
// input types the letter W, so only the deliberate attempts that the streams hold can type the stored
// password; each attempt is framed by two window dumps, and the dumps say where the run ended and what stood
// on the screen when the attempt began. A configuration that ends must leave a control.ini that the dialogs
// could have written, with every byte of the sections they do not write as it was.
//
// W16_STORM_SEEDS (seeds a case, default 12) and W16_STORM_EVENTS (events a stream, default 300) make the
// storms longer; W16_STORM_SEED=N runs that seed alone, as a failure names it. scripts/storm runs a long one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "control_ini_check.h"
#include "host_run.h"
#include "protected_profile.h"
#include "storm.h"

namespace {

using namespace e2e;
using support::HeadlessRun;
using support::Outcome;
using support::Storm;
using support::StormEvent;
using support::StormMix;

unsigned FromEnvironment(const char* name, unsigned otherwise) {
    const char* value = std::getenv(name);
    return value && *value ? static_cast<unsigned>(std::strtoul(value, nullptr, 10)) : otherwise;
}

// The seeds a case runs: those that found a fault once (kept for good), then the storm's own.
std::vector<uint64_t> Seeds(const std::vector<uint64_t>& found) {
    if (const char* only = std::getenv("W16_STORM_SEED"); only && *only) return {std::strtoull(only, nullptr, 10)};
    std::vector<uint64_t> seeds = found;
    const unsigned count = FromEnvironment("W16_STORM_SEEDS", 12);
    for (unsigned i = 1; i <= count; ++i) seeds.push_back(i);
    return seeds;
}

unsigned EventsAStream() { return FromEnvironment("W16_STORM_EVENTS", 300); }

std::string Replay(uint64_t seed) {
    return "seed " + std::to_string(seed) + " (replay with W16_STORM_SEED=" + std::to_string(seed) +
           "; E2E_KEEP=1 keeps the script)";
}

// What a sanitizer or a failed check leaves on stderr.
bool Sanitized(const std::string& errors) {
    return errors.find("Sanitizer") != std::string::npos || errors.find("runtime error") != std::string::npos;
}

std::vector<const Json*> Dialogs(const Json& dump) {
    std::vector<const Json*> dialogs;
    for (const Json* w : WindowsOfClass(dump, "#32770"))
        if ((*w)["parent"].kind == Json::Kind::Null) dialogs.push_back(w);
    return dialogs;
}

// The unlock prompt stands alone over the saver with the activation: what is typed now goes to it.
bool PromptUp(const Json& dump) {
    if (!SaverRunning(dump)) return false;
    const std::vector<const Json*> dialogs = Dialogs(dump);
    return dialogs.size() == 1 && (*dialogs[0])["owner"].number == (*SaverWindows(dump)[0])["handle"].number &&
           dump["active"].number == (*dialogs[0])["handle"].number;
}

// ... and its password field has the focus and is empty, and no window holds the mouse (as the system menu's
// Move does, which takes the keys until Enter): the password typed now is all that the field holds.
bool PromptReady(const Json& dump) {
    if (!PromptUp(dump) || dump["capture"].kind != Json::Kind::Null) return false;
    for (const Json& w : dump["windows"].items)
        if (w["parent"].number == (*Dialogs(dump)[0])["handle"].number && w["id"].Int() == 107)
            return dump["focus"].number == w["handle"].number && w["text"].text.empty();
    return false;
}

// ---------------------------------------------------------------------------------------------------------
// Saver mode

// The dump before attempt k ('a') or after it ('b').
std::string AttemptDump(char which, int k) {
    std::string name(1, which);
    name += std::to_string(k);
    name += ".json";
    return name;
}

// A stream for a saver: random input, and (for two seeds in three) now and then an attempt at the password, typed in
// one of its letter cases and confirmed with Enter, after letting go of every key and button the stream holds and,
// sometimes, a key or an Esc first (so that some attempts meet a fresh prompt, others the saver alone, a
// prompt with text in it, or the notice).
struct SaverStream {
    std::string script;
    int attempts = 0;
};

SaverStream MakeSaverStream(uint64_t seed, unsigned events) {
    StormMix mix;
    mix.endingKeyOneIn = 3;
    Storm storm(seed, mix);
    SaverStream stream;
    const char* const cases[] = {"password", "PASSWORD", "PassWord"};
    const char* const before[] = {"", "key A\n", "key ESCAPE\n", "move 10 10\n"};
    // One seed in three makes no attempt at all: those runs must outlive their streams, however long.
    const bool attempts = seed % 3 != 0;
    for (unsigned i = 0; i < events; ++i) {
        if (attempts && storm.Random().OneIn(20)) {
            for (const StormEvent& e : storm.LetGo()) stream.script += ScriptLine(e) + "\n";
            const int k = stream.attempts++;
            stream.script += before[storm.Random().Below(4)];
            stream.script += "windows @" + AttemptDump('a', k) + "\n";
            stream.script += "type " + std::string(cases[storm.Random().Below(3)]) + "\nkey RETURN\n";
            stream.script += "windows @" + AttemptDump('b', k) + "\n";
        } else {
            stream.script += ScriptLine(storm.Next()) + "\n";
        }
    }
    for (const StormEvent& e : storm.LetGo()) stream.script += ScriptLine(e) + "\n";
    stream.script += "windows @end.json\n";
    return stream;
}

// How a protected saver's storm ended. Unlocked: the run ended at an attempt (its first dump written, the
// second not) that met the prompt; a failure otherwise.
struct SaverVerdict {
    bool unlocked = false;
    std::string failure;
};

SaverVerdict JudgeProtectedRun(const HeadlessRun& run, const SaverStream& stream, const Outcome& outcome) {
    SaverVerdict verdict;
    if (Sanitized(outcome.errors)) return {false, "the sanitizers spoke: " + outcome.errors};
    int endedAt = -1;  // the attempt during which the run ended
    for (int k = 0; k < stream.attempts; ++k) {
        const bool first = !run.Read(AttemptDump('a', k)).empty();
        const bool second = !run.Read(AttemptDump('b', k)).empty();
        if (!first) break;
        const Json before = Windows(run, AttemptDump('a', k));
        if (!second) {
            endedAt = k;
            if (!PromptUp(before))
                return {false, "attempt " + std::to_string(k) + " ended the saver without meeting its prompt"};
            break;
        }
        if (PromptReady(before))
            return {false,
                    "attempt " + std::to_string(k) + " typed the password into a fresh prompt and the saver ran on"};
    }
    const bool outlived = !run.Read("end.json").empty();
    if (outcome.exitCode == 0) {
        if (endedAt < 0) return {false, "the saver ended without its password (" + Describe(outcome) + ")"};
        verdict.unlocked = true;
    } else if (!OutlivedTheScript(outcome) || !outlived || !SaverRunning(Windows(run, "end.json"))) {
        return {false, "neither unlocked nor running at the end: " + Describe(outcome)};
    }
    return verdict;
}

TEST(InputStorm, AProtectedSaverEndsOnlyOnItsPassword) {
    const std::vector<uint64_t> found = {};
    int unlocked = 0, outlived = 0;
    for (const Program& program : kPrograms) {
        for (const uint64_t seed : Seeds(found)) {
            SCOPED_TRACE(std::string(program.name) + ", " + Replay(seed));
            const SaverStream stream = MakeSaverStream(seed, EventsAStream());
            HeadlessRun run;
            run.Folder().SetProfile(support::ProtectedProfile(program.section));
            const Outcome outcome = run.Run(program.path, {"/s"}, stream.script);
            const SaverVerdict verdict = JudgeProtectedRun(run, stream, outcome);
            EXPECT_EQ(verdict.failure, "") << Describe(outcome);
            (verdict.unlocked ? unlocked : outlived)++;
            EXPECT_EQ(run.Folder().Profile(), support::ProtectedProfile(program.section)) << "a saver writes nothing";
        }
    }
    // The streams reach both ends: some unlock, some never do.
    if (!std::getenv("W16_STORM_SEED")) {
        EXPECT_GT(unlocked, 0);
        EXPECT_GT(outlived, 0);
    }
}

// Without protection the first key, button or real move ends the saver, whatever came before it.
TEST(InputStorm, AnUnprotectedSaverEndsCleanly) {
    for (const Program& program : kPrograms) {
        for (const uint64_t seed : Seeds({})) {
            SCOPED_TRACE(std::string(program.name) + ", " + Replay(seed));
            const SaverStream stream = MakeSaverStream(seed, EventsAStream());
            HeadlessRun run;
            const Outcome outcome = run.Run(program.path, {"/s"}, stream.script);
            EXPECT_FALSE(Sanitized(outcome.errors)) << outcome.errors;
            EXPECT_TRUE(outcome.exitCode == 0 || OutlivedTheScript(outcome)) << Describe(outcome);
        }
    }
}

// ---------------------------------------------------------------------------------------------------------
// Configure mode

// A section that no dialog writes, with a comment: every byte of it must stay.
const char kOtherSection[] = "[Other]\r\n; the user's own\r\nkeep=1\r\n";

struct StartingProfile {
    const char* what;
    std::optional<std::string> (*make)(const Program&);
};

const StartingProfile kStartingProfiles[] = {
    {"no control.ini", [](const Program&) -> std::optional<std::string> { return std::nullopt; }},
    {"settings of its own",
     [](const Program& p) -> std::optional<std::string> {
         return std::string(kOtherSection) + "[" + p.section + "]\r\n" + support::ToCp932("スピード") +
                "=999\r\nPWProtected=0\r\n";
     }},
    {"protection and a password",
     [](const Program& p) -> std::optional<std::string> {
         return std::string(kOtherSection) + support::ProtectedProfile(p.section);
     }},
};

// The middles of the controls of a program's configuration dialog (but OK and Cancel, which end it) and of
// its change-password dialog, where a user's clicks fall.
std::vector<std::pair<int, int>> ControlMiddles(const Program& program) {
    HeadlessRun run;
    run.Folder().SetProfile(support::ProtectedProfile(program.section));
    run.Run(program.path, {"/c"}, "windows @configure.json\nkey alt+S\nwindows @password.json\nquit\n");
    std::vector<std::pair<int, int>> middles;
    for (const char* name : {"configure.json", "password.json"}) {
        const Json dump = Windows(run, name);
        for (const Json& w : dump["windows"].items) {
            const int id = w["id"].Int();
            if (w["parent"].kind == Json::Kind::Null || w["rect"].items.size() != 4) continue;
            if (name == std::string("configure.json") && (id == 1 || id == 2)) continue;
            const Json& r = w["rect"];
            middles.emplace_back((r.items[0].Int() + r.items[2].Int()) / 2, (r.items[1].Int() + r.items[3].Int()) / 2);
        }
    }
    return middles;
}

std::string MakeConfigureStream(uint64_t seed, unsigned events, const std::vector<std::pair<int, int>>& targets) {
    StormMix mix;
    mix.endingKeyOneIn = 60;
    mix.targets = targets;
    Storm storm(seed, mix);
    std::string script;
    for (unsigned i = 0; i < events; ++i) script += ScriptLine(storm.Next()) + "\n";
    return script;
}

void ExpectAWholeProfile(const std::optional<std::string>& before, const std::optional<std::string>& after) {
    if (!after) {
        EXPECT_FALSE(before) << "control.ini went away";
        return;
    }
    for (const std::string& problem : support::ControlIniProblems(*after, {"Other"})) ADD_FAILURE() << problem;
    if (before) {
        EXPECT_NE(after->find(kOtherSection), std::string::npos) << "the user's own section changed";
    }
}

TEST(InputStorm, AConfigurationLeavesOnlyWhatItsDialogsWrite) {
    const std::vector<uint64_t> found = {};
    int changed = 0, unchanged = 0;
    for (const Program& program : kPrograms) {
        const std::vector<std::pair<int, int>> targets = ControlMiddles(program);
        EXPECT_GE(targets.size(), 10u) << program.name << ": the dialogs' controls were not found";
        for (const StartingProfile& start : kStartingProfiles) {
            for (const uint64_t seed : Seeds(found)) {
                SCOPED_TRACE(std::string(program.name) + ", " + start.what + ", " + Replay(seed));
                HeadlessRun run;
                const std::optional<std::string> before = start.make(program);
                if (before) run.Folder().SetProfile(*before);
                const Outcome outcome =
                    run.Run(program.path, {"/c"}, MakeConfigureStream(seed, EventsAStream(), targets));
                EXPECT_FALSE(Sanitized(outcome.errors)) << outcome.errors;
                EXPECT_TRUE(outcome.exitCode == 1 || OutlivedTheScript(outcome)) << Describe(outcome);
                ExpectAWholeProfile(before, run.Folder().Profile());
                (run.Folder().Profile() == before ? unchanged : changed)++;
            }
        }
    }
    // The streams store settings in some runs and leave the file alone in others.
    if (!std::getenv("W16_STORM_SEED")) {
        EXPECT_GT(changed, 0);
        EXPECT_GT(unchanged, 0);
    }
}

}  // namespace
