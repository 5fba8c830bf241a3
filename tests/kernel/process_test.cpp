// What needs processes of its own: writers and readers racing on one control.ini, and W16_FAIL read from
// the environment at start.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>
#include <string>
#include <vector>

#include <w16/w16.h>

#include "settings_folder.h"
#include "w16/kernel/profile_text.h"

extern char** environ;

namespace {

// Starts the helper with `start` as its standard input (-1: the test's own).
pid_t Spawn(std::vector<std::string> args, int start = -1) {
    args.insert(args.begin(), KERNEL_HELPER_PATH);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    if (start >= 0) ::posix_spawn_file_actions_adddup2(&actions, start, 0);
    pid_t pid = -1;
    EXPECT_EQ(::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
    ::posix_spawn_file_actions_destroy(&actions);
    return pid;
}

int ExitCode(pid_t pid) {
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

class ProcessTest : public ::testing::Test {
protected:
    support::SettingsFolder folder_{support::SettingsFolder::For::ThisProcess};
};

// Eight writers and two readers, all let go at one moment: every write of every writer is there at the end,
// and no read ever saw a file that a write had left half made.
TEST_F(ProcessTest, ManyWritersLoseNoKeyAndReadersNeverSeeAHalfWrite) {
    constexpr int kWriters = 8, kWrites = 200, kReaders = 2;
    ASSERT_TRUE(WritePrivateProfileString("race", "sentinel", "here", "control.ini"));
    int start[2];
    ASSERT_EQ(::pipe2(start, O_CLOEXEC), 0);  // only the copies made standard input stay open in a helper
    std::vector<std::string> prefixes;
    std::vector<pid_t> writers, readers;
    for (int w = 0; w < kWriters; ++w) prefixes.push_back(std::string(1, static_cast<char>('a' + w)));
    for (const std::string& prefix : prefixes)
        writers.push_back(Spawn({"write", prefix, std::to_string(kWrites)}, start[0]));
    std::vector<std::string> readArgs{"read", "1500"};
    readArgs.insert(readArgs.end(), prefixes.begin(), prefixes.end());
    for (int r = 0; r < kReaders; ++r) readers.push_back(Spawn(readArgs, start[0]));
    ::close(start[0]);
    ::close(start[1]);  // go
    for (const pid_t w : writers) EXPECT_EQ(ExitCode(w), 0) << "a write failed";
    for (const pid_t r : readers) EXPECT_EQ(ExitCode(r), 0) << "a reader saw a file that a write had left half made";

    for (const std::string& prefix : prefixes) {
        for (int k = 0; k < 100; ++k) {
            const std::string key = prefix + std::to_string(k);
            EXPECT_EQ(GetPrivateProfileInt("race", key.c_str(), -1, "control.ini"),
                      static_cast<UINT>(kWrites - 100 + k))
                << key;
        }
    }
    // Every line parses, and no key is there twice.
    const std::string file = folder_.Read("control.ini").value_or("");
    std::set<std::string> keys;
    for (const w16::profile::Line& line : w16::profile::ParseLines(file)) {
        ASSERT_TRUE(line.kind == w16::profile::LineKind::kKey || line.kind == w16::profile::LineKind::kSection)
            << file.substr(line.begin, line.end - line.begin);
        if (line.kind == w16::profile::LineKind::kKey) {
            EXPECT_TRUE(keys.insert(std::string(line.name)).second) << line.name;
        }
    }
    EXPECT_EQ(keys.size(), 1u + 100 * kWriters);
    EXPECT_EQ(folder_.Listing(), "control.ini control.ini.lock ");
}

TEST(Faults, TheEnvironmentIsReadAtStart) {
    ::setenv("W16_FAIL", " LoadBitmap:TOVARA3_DIB , MakeProcInstance,", 1);
    EXPECT_EQ(ExitCode(Spawn({"fails", "LoadBitmap", "tovara3_dib"})), 1);
    EXPECT_EQ(ExitCode(Spawn({"fails", "LoadBitmap", "TOVARA1_DIB"})), 0);
    EXPECT_EQ(ExitCode(Spawn({"fails", "MakeProcInstance"})), 1);
    ::unsetenv("W16_FAIL");
    EXPECT_EQ(ExitCode(Spawn({"fails", "MakeProcInstance"})), 0);
}

}  // namespace
