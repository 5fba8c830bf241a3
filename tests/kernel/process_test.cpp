// What needs processes of its own: writers racing on one control.ini, and W16_FAIL read from the
// environment at start.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <set>
#include <string>
#include <vector>

#include <w16/w16.h>

#include "settings_folder.h"
#include "w16/kernel/profile_text.h"

extern char** environ;

namespace {

pid_t Spawn(std::vector<std::string> args) {
    args.insert(args.begin(), KERNEL_HELPER_PATH);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    EXPECT_EQ(::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ), 0);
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

TEST_F(ProcessTest, TwoWritersLoseNoKey) {
    ASSERT_TRUE(WritePrivateProfileString("race", "sentinel", "here", "control.ini"));
    const pid_t a = Spawn({"write", "a", "300"});
    const pid_t b = Spawn({"write", "b", "300"});
    const pid_t reader = Spawn({"read", "2000"});
    EXPECT_EQ(ExitCode(a), 0);
    EXPECT_EQ(ExitCode(b), 0);
    EXPECT_EQ(ExitCode(reader), 0) << "a reader saw the file without its first key while writers wrote";

    for (const char* prefix : {"a", "b"}) {
        for (int k = 0; k < 100; ++k) {
            const std::string key = prefix + std::to_string(k);
            EXPECT_EQ(GetPrivateProfileInt("race", key.c_str(), -1, "control.ini"), 200u + k) << key;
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
    EXPECT_EQ(keys.size(), 201u);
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
