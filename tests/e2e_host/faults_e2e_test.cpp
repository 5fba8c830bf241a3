// The real programs when their files and the platform fail them: a control.ini that is damaged or not a
// file, texts, pictures, the icon, a callable instance or the timer that cannot be had, a store that meets
// the file size limit, a lock another program holds, a file larger than the memory left, and two savers
// started at the same moment. Each goes on as the platform's failures are met, reading what it can and
// defaults for the rest; a saver, or a configuration cancelled, never writes a byte into the control.ini it
// was given, and one ended by OK adds its keys and loses no byte of it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "configure_run.h"
#include "host_run.h"
#include "w16/kernel/exit_status.h"

namespace {

using e2e::Describe;
using e2e::Program;
using support::HeadlessRun;
using support::Json;
using support::Outcome;

constexpr const char* kScriptEnded = "headless: the script ended while the program was still running";

// A key press, then a dump that only a saver still running writes, then the end of the script: a saver that
// read its protection flag as on asks for its password and outlives the script (kExitStopped), any other ends
// on the key (exit 0).
constexpr const char* kKeyScript = "key A\nwindows @after.json\n";
// The configuration, with or without its dialog, ends on Esc.
constexpr const char* kConfigureScript = "key ESCAPE\nwait 100\nkey ESCAPE\n";

enum class Reads { kDefaults, kProtected };

// What a saver run shows of its reading of the flag; empty when it is `expected`.
std::string SaverFault(const HeadlessRun& run, const Outcome& outcome, Reads expected) {
    if (expected == Reads::kProtected) {
        if (outcome.exitCode != w16::kExitStopped || outcome.errors != std::string(kScriptEnded) + "\n")
            return "a protected saver did not stay up: " + Describe(outcome);
        return "";
    }
    if (outcome.exitCode != 0 || !outcome.errors.empty()) return "a saver did not end on the key: " + Describe(outcome);
    if (!run.Read("after.json").empty()) return "a saver ran on after the key";
    return "";
}

std::string Sections(const Program& saver, const std::string& body) {
    return "[" + std::string(saver.section) + "]" + body;
}

// Files that are damaged, or not as the programs write them, and how the protection flag stored as on reads
// from each.
struct DamagedFile {
    const char* what;
    std::string (*make)(const Program&);
    Reads reads;
    bool large = false;
};
const DamagedFile kDamagedFiles[] = {
    {"no line ending at its end", [](const Program& s) { return Sections(s, "\r\nPWProtected=1"); }, Reads::kProtected},
    {"lines ended by CR alone", [](const Program& s) { return Sections(s, "\rPWProtected=1\r"); }, Reads::kProtected},
    {"NUL bytes in and between its lines",
     [](const Program& s) {
         return std::string("\0\0\r\n", 4) + Sections(s, std::string("\r\nPWProtected=1\0x\r\n\0", 20));
     },
     Reads::kProtected},
    {"the section twice: the first counts",
     [](const Program& s) { return Sections(s, "\nPWProtected=0\n") + Sections(s, "\nPWProtected=1\n"); },
     Reads::kDefaults},
    {"the flag stored as 2, which protects as 1 does",
     [](const Program& s) { return Sections(s, "\r\nPWProtected=2\r\n"); }, Reads::kProtected},
    {"the key twice: the first counts",
     [](const Program& s) { return Sections(s, "\nPWProtected=1\nPWProtected=0\n"); }, Reads::kProtected},
    {"a password longer than 20 bytes, with blanks, '=' and control bytes",
     [](const Program& s) {
         return Sections(s, "\r\nPWProtected=1\r\n") +
                "[\x83\x58\x83\x4e\x83\x8a\x81\x5b\x83\x93 \x83\x5a\x81\x5b\x83\x6f\x81\x5b]\r\n"
                "\x83\x70\x83\x58\x83\x8f\x81\x5b\x83\x68=a b=c\x01\x7f[d]0123456789012345678901234567890\r\n";
     },
     Reads::kProtected},
    {"bytes that are no text at all",
     [](const Program&) {
         std::string junk;
         for (int i = 0; i < 4096; ++i) junk += static_cast<char>((i * 7919 + 13) % 256);
         return junk;
     },
     Reads::kDefaults},
    {"30 MB, its own section at the end",
     [](const Program& s) {
         std::string big = "[filler]\r\n";
         for (int i = 0; i < 100000; ++i) big += "key" + std::to_string(i) + "=" + std::string(280, 'v') + "\r\n";
         return big + Sections(s, "\r\nPWProtected=1\r\n");
     },
     Reads::kProtected, true},
};

TEST(DamagedProfile, EachReadsWhatItCanAndStaysAsItWas) {
    for (const Program& saver : e2e::kPrograms) {
        for (const DamagedFile& c : kDamagedFiles) {
            SCOPED_TRACE(std::string(saver.name) + ": " + c.what);
            const std::string bytes = c.make(saver);
            HeadlessRun run;
            run.Folder().SetProfile(bytes);
            EXPECT_EQ(SaverFault(run, run.Run(saver.path, {"/s"}, kKeyScript), c.reads), "");
            const Outcome configured = run.Run(saver.path, {"/c"}, kConfigureScript);
            EXPECT_EQ(configured.exitCode, 1) << Describe(configured);
            EXPECT_TRUE(run.Folder().Profile() == bytes) << "control.ini changed";
        }
    }
}

// Whether every byte of `before` is in `after`, in its order: what a write that only adds leaves.
bool KeepsEveryByte(const std::string& before, const std::string& after) {
    size_t at = 0;
    for (const char c : after)
        if (at < before.size() && before[at] == c) ++at;
    return at == before.size();
}

// What the configuration dialog shows: each control's text and check state, in order.
std::string Shown(const support::WindowDump& dump) {
    const Json* dialog = dump.Front();
    if (!dialog) return "no dialog";
    std::string shown;
    for (const Json* control : dump.Controls((*dialog)["text"].text))
        shown += (*control)["text"].text + "|" + std::to_string((*control)["check"].Int()) + " ";
    return shown;
}

// OK in the configuration dialog, which shows what it read, writes the saver's keys into the damaged file:
// the next configuration shows the same, and the file keeps every byte it held but those after a NUL in a
// value that OK writes again (which no reader sees).
void ExpectOkAddsItsKeysAndLosesNoByte(const Program& saver, const DamagedFile& damaged) {
    SCOPED_TRACE(std::string(saver.name) + ": " + damaged.what);
    std::string bytes = damaged.make(saver);
    const support::ConfigureRun first = support::RunConfigure(saver.path, "windows @open.json\nkey RETURN\n", bytes);
    EXPECT_EQ(first.outcome.exitCode, 1) << first.Describe();
    const support::WindowDump& open = first.Dump("open.json");
    const Json* dialog = open.Front();
    ASSERT_NE(dialog, nullptr) << first.Describe();
    const Json* protection = open.Control((*dialog)["text"].text, 108);
    ASSERT_NE(protection, nullptr);
    EXPECT_EQ((*protection)["check"].Int(), damaged.reads == Reads::kProtected ? 1 : 0);
    ASSERT_TRUE(first.profile.has_value());
    if (const size_t hidden = bytes.find(std::string("1\0x", 3)); hidden != std::string::npos)
        bytes.erase(hidden + 1, 2);
    EXPECT_TRUE(KeepsEveryByte(bytes, *first.profile)) << "a byte was lost";

    const support::ConfigureRun again =
        support::RunConfigure(saver.path, "windows @open.json\nkey ESCAPE\n", first.profile);
    EXPECT_EQ(Shown(again.Dump("open.json")), Shown(open));
}

TEST(DamagedProfile, OkInTheConfigurationAddsItsKeysAndLosesNoByte) {
    for (const Program& saver : e2e::kPrograms)
        for (const DamagedFile& damaged : kDamagedFiles)
            if (!damaged.large) ExpectOkAddsItsKeysAndLosesNoByte(saver, damaged);
}

// Each of OK's writes rewrites the whole file: a test of its own, for the time that takes.
TEST(DamagedProfile, OkInTheConfigurationOfAVeryLargeFileLosesNoByte) {
    for (const Program& saver : e2e::kPrograms)
        for (const DamagedFile& damaged : kDamagedFiles)
            if (damaged.large) ExpectOkAddsItsKeysAndLosesNoByte(saver, damaged);
}

// Not a file at all, or a file that cannot be read: nothing to read, so every setting has its default.
TEST(DamagedProfile, NotAFileOrUnreadableGivesTheDefaults) {
    for (const Program& saver : e2e::kPrograms) {
        SCOPED_TRACE(saver.name);
        {
            HeadlessRun run;
            std::filesystem::create_directories(run.Folder().PathOf("control.ini/inside"));
            EXPECT_EQ(SaverFault(run, run.Run(saver.path, {"/s"}, kKeyScript), Reads::kDefaults), "");
            EXPECT_EQ(run.Run(saver.path, {"/c"}, kConfigureScript).exitCode, 1);
            EXPECT_TRUE(std::filesystem::is_directory(run.Folder().PathOf("control.ini/inside")));
        }
        if (::geteuid() != 0) {  // no permission bit keeps root from reading
            HeadlessRun run;
            const std::string bytes = Sections(saver, "\r\nPWProtected=1\r\n");
            run.Folder().SetProfile(bytes);
            ::chmod(run.Folder().PathOf("control.ini").c_str(), 0);
            EXPECT_EQ(SaverFault(run, run.Run(saver.path, {"/s"}, kKeyScript), Reads::kDefaults), "");
            ::chmod(run.Folder().PathOf("control.ini").c_str(), 0600);
            EXPECT_EQ(run.Folder().Profile(), bytes);
        }
    }
}

// W16_FAIL makes a platform call fail as a machine short of memory or timers would. The saver goes on without
// what it could not have: a text it could not load leaves its settings unread (the section, the key or the
// file has no name), a missing picture or timer leaves the screen black.
TEST(PlatformFaults, EachFailureIsMetAndTheSaverStillEnds) {
    struct Case {
        const char* fail;
        Reads reads;        // the saver's flag, stored as on
        int configureExit;  // 1, or 0 when the dialog procedure could not be prepared
    };
    const Case cases[] = {
        {"LoadString:1000", Reads::kDefaults, 1},  // the flag's key
        {"LoadString:1001", Reads::kDefaults, 1},  // the profile file's name
        {"LoadString:1007", Reads::kDefaults, 1},  // the saver's own section
        {"LoadString:1002,LoadString:1003,LoadString:1004,LoadString:1005,LoadString:1006,LoadString:1008,"
         "LoadString:1009",
         Reads::kProtected, 1},
        {"LoadIcon", Reads::kProtected, 1},
        {"LoadBitmap", Reads::kProtected, 1},
        {"SetTimer:200", Reads::kProtected, 1},
        {"MakeProcInstance", Reads::kProtected, 0},
    };
    for (const Program& saver : e2e::kPrograms) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(saver.name) + " with " + c.fail);
            HeadlessRun run;
            const std::string bytes = Sections(saver, "\r\nPWProtected=1\r\n");
            run.Folder().SetProfile(bytes);
            const std::vector<std::string> environment{std::string("W16_FAIL=") + c.fail};
            EXPECT_EQ(SaverFault(run, run.Run(saver.path, {"/s"}, kKeyScript, environment), c.reads), "");
            const Outcome configured = run.Run(saver.path, {"/c"}, kConfigureScript, environment);
            EXPECT_EQ(configured.exitCode, c.configureExit) << Describe(configured);
            EXPECT_EQ(run.Folder().Profile(), bytes);
        }
    }
}

// Without its timer a saver never steps: the screen it showed at once stays as it was, and input still ends
// it.
TEST(PlatformFaults, WithoutItsTimerTheScreenStaysAsItCameUp) {
    for (const Program& saver : e2e::kPrograms) {
        SCOPED_TRACE(saver.name);
        HeadlessRun run;
        run.Folder().SetProfile(Sections(saver, "\r\n\x93\x60\x8c\xbe\x8b\x40\x94\x5c=1\r\n"));  // TOVARA's message on
        const Outcome outcome =
            run.Run(saver.path, {"/s"}, "capture @first.bmp\nwait 5000\ncapture @later.bmp\nkey A\n",
                    {"W16_FAIL=SetTimer:200"});
        EXPECT_EQ(outcome.exitCode, 0) << Describe(outcome);
        ASSERT_FALSE(run.Read("first.bmp").empty());
        EXPECT_TRUE(run.Read("first.bmp") == run.Read("later.bmp")) << "the screen changed without a timer";
    }
}

// The limits and the locks a program can meet when it stores its settings. Each ends in the stop box that
// says the settings could not be stored, with the dialog still open, and the file as it was with no new file
// beside it: never the program's end.
const std::string kNotStored =
    "設定を保存できませんでした。\n\ncontrol.ini に書き込めるかどうか確かめて、やり直してください。";
const char* ConfigurationCaption(const Program& saver) {
    return std::string(saver.name) == "tovara" ? "トヴァラの設定" : "クヌラの設定";
}

// Whether the settings folder holds a file that a store left behind.
bool HoldsANewFile(const HeadlessRun& run) {
    for (const auto& entry : std::filesystem::directory_iterator(run.Folder().Path()))
        if (entry.path().filename().string().rfind(".control.ini.", 0) == 0) return true;
    return false;
}

// Under a file size limit smaller than the file OK writes (the window dumps fit): OK shows the stop box, a
// second OK the same, and a cancel ends the configuration as ever. The limit used to end the program with
// SIGXFSZ (status 153) and leave a new file holding part of the settings.
TEST(StoreLimits, UnderTheFileSizeLimitOkSaysTheSettingsWereNotStored) {
    const std::string prlimit = support::FindProgram("prlimit");
    if (prlimit.empty()) GTEST_SKIP() << "prlimit (util-linux) is not installed";
    for (const Program& saver : e2e::kPrograms) {
        SCOPED_TRACE(saver.name);
        HeadlessRun run;
        const std::string bytes =
            "; " + std::string(64 * 1024, 'c') + "\r\n" + Sections(saver, "\r\nPWProtected=0\r\n");
        run.Folder().SetProfile(bytes);
        const Outcome outcome = run.Run(prlimit, {"--fsize=32768", saver.path, "/c"},
                                        "key RETURN\nwindows @box.json\nkey RETURN\nkey RETURN\nwindows @again.json\n"
                                        "key RETURN\nkey ESCAPE\n");
        EXPECT_EQ(outcome.exitCode, 1) << Describe(outcome);
        EXPECT_NE(outcome.errors.find("File too large"), std::string::npos) << outcome.errors;
        const support::Box notStored = {ConfigurationCaption(saver), {kNotStored}, true};
        for (const char* dump : {"box.json", "again.json"})
            EXPECT_EQ(support::FrontBox(support::WindowDump(run.Read(dump))), notStored) << dump;
        EXPECT_TRUE(run.Folder().Profile() == bytes) << "control.ini changed";
        EXPECT_FALSE(HoldsANewFile(run));
    }
}

// Another program holds the lock on control.ini and does not let it go: OK waits a few seconds, once, and
// then shows the stop box; the dialog stays open, and once the lock is let go OK stores the settings.
TEST(StoreLimits, ALockThatAnotherProgramHoldsMakesOkSayTheSettingsWereNotStored) {
    for (const Program& saver : e2e::kPrograms) {
        SCOPED_TRACE(saver.name);
        HeadlessRun run;
        const std::string bytes = Sections(saver, "\r\nPWProtected=0\r\n");
        run.Folder().SetProfile(bytes);
        const int lock = ::open(run.Folder().PathOf("control.ini.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        ASSERT_GE(lock, 0);
        ASSERT_EQ(::flock(lock, LOCK_EX), 0);
        const std::unique_ptr<support::Process> program =
            run.Start(saver.path, {"/c"}, "key RETURN\nwindows @box.json\nkey RETURN\nwindows @open.json\npause\n");
        EXPECT_TRUE(run.WaitForFile("open.json", *program)) << program->Errors();
        EXPECT_EQ(support::FrontBox(support::WindowDump(run.Read("box.json"))),
                  (support::Box{ConfigurationCaption(saver), {kNotStored}, true}));
        const support::WindowDump after(run.Read("open.json"));
        const Json* open = after.Front();
        EXPECT_TRUE(open && (*open)["text"].text == ConfigurationCaption(saver)) << "the dialog did not stay open";
        EXPECT_TRUE(run.Folder().Profile() == bytes) << "control.ini changed";
        program->Signal(SIGTERM);
        const Outcome ended = run.Finish(*program);
        EXPECT_EQ(ended.exitCode, 1) << Describe(ended);
        const size_t said = ended.errors.find("cannot write");
        EXPECT_NE(ended.errors.find("another program has held the lock"), std::string::npos) << ended.errors;
        EXPECT_EQ(ended.errors.find("cannot write", said + 1), std::string::npos) << "more than one write was tried";
        ::close(lock);
        const support::ConfigureRun stored = support::RunConfigure(saver.path, "key RETURN\n", bytes);
        EXPECT_EQ(support::ProfileValue(stored.profile, saver.section, "PWProtected"), "0") << stored.Describe();
    }
}

// A control.ini of 100 MB and a process that may not have that much memory: the saver reads its defaults, as
// from a damaged file, comes up and ends on a key; it used to end with an uncaught bad_alloc (status 134).
// The limit is one on the address space, which the sanitizers' own mappings would exceed: there the test
// skips, as it does where the program does not start under the limit even with a small file.
TEST(StoreLimits, AFileLargerThanTheMemoryLeftGivesTheDefaults) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer maps more address space than any limit this test can set";
#else
    const std::string prlimit = support::FindProgram("prlimit");
    if (prlimit.empty()) GTEST_SKIP() << "prlimit (util-linux) is not installed";
    const std::string limit = "--as=" + std::to_string(96u << 20);
    for (const Program& saver : e2e::kPrograms) {
        SCOPED_TRACE(saver.name);
        HeadlessRun small;
        small.Folder().SetProfile(Sections(saver, "\r\nPWProtected=0\r\n"));
        if (const Outcome started = small.Run(prlimit, {limit, saver.path, "/s"}, kKeyScript); started.exitCode != 0)
            GTEST_SKIP() << "the saver does not start under " << limit << ": " << Describe(started);
        HeadlessRun run;
        {
            std::string big = Sections(saver, "\r\nPWProtected=1\r\nfill=");
            big.append(100u << 20, 'f').append("\r\n");
            run.Folder().SetProfile(big);
        }
        const Outcome outcome = run.Run(prlimit, {limit, saver.path, "/s"}, kKeyScript);
        EXPECT_EQ(SaverFault(run, outcome, Reads::kDefaults), "");
        EXPECT_FALSE(HoldsANewFile(run));
    }
#endif
}

// Two savers of one program started at the same moment: one of them runs, the other ends at once with 0
// and shows nothing. Round after round, so that either may win.
TEST(SaverStart, TwoStartedTogetherOneRunsTheOtherEndsAtOnce) {
    constexpr int kRounds = 8;
    for (const Program& saver : e2e::kPrograms) {
        for (int round = 0; round < kRounds; ++round) {
            SCOPED_TRACE(std::string(saver.name) + ", round " + std::to_string(round + 1));
            HeadlessRun run;
            const std::string script = "windows @%.json\nwait 2000000000\n";
            std::unique_ptr<support::Process> savers[2];
            for (int i = 0; i < 2; ++i) {
                std::string own = script;
                own.replace(own.find('%'), 1, std::to_string(i));
                savers[i] = run.Start(saver.path, {"/s"}, own, {}, "saver" + std::to_string(i));
            }
            // Whichever ends first is the one that found the other.
            int loser = -1;
            for (int waited = 0; loser < 0 && waited < HeadlessRun::kTimeAllowedMs; waited += 10) {
                for (int i = 0; i < 2 && loser < 0; ++i)
                    if (!savers[i]->Running()) loser = i;
                if (loser < 0) savers[0]->ReadFor(10);
            }
            ASSERT_GE(loser, 0) << "neither saver ended";
            const int winner = 1 - loser;
            const Outcome lost = run.Finish(*savers[loser]);
            EXPECT_EQ(lost.exitCode, 0) << Describe(lost);
            EXPECT_TRUE(run.Read(std::to_string(loser) + ".json").empty()) << "the second saver showed a window";
            EXPECT_TRUE(run.WaitForFile(std::to_string(winner) + ".json", *savers[winner])) << savers[winner]->Errors();
            EXPECT_TRUE(savers[winner]->Running());
            savers[winner]->Signal(SIGTERM);
            EXPECT_EQ(run.Finish(*savers[winner]).exitCode, 0);
        }
    }
}

}  // namespace
