// Where a bare profile name lies, that only a write makes the directory, and that no folder that depends on
// where the program starts is ever used.
#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <w16/w16.h>

#include "w16/kernel/settings_dir.h"

namespace fs = std::filesystem;

namespace {

class SettingsDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"W16_WINDIR", "XDG_CONFIG_HOME", "HOME"}) {
            const char* value = std::getenv(name);
            saved_.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
        }
        std::string pattern = (fs::temp_directory_path() / "w16-settings-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        ::unsetenv("W16_WINDIR");
        ::unsetenv("XDG_CONFIG_HOME");
        ::setenv("HOME", (root_ + "/home").c_str(), 1);
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    static fs::perms Mode(const std::string& path) { return fs::status(path).permissions() & fs::perms::mask; }

    std::string root_;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(SettingsDirTest, WhichVariableWins) {
    struct passwd* user = ::getpwuid(::geteuid());
    ASSERT_NE(user, nullptr);
    const std::string home = root_ + "/home";
    struct Case {
        const char* windir;  // nullptr: unset
        const char* config;
        const char* home;
        std::string folder;
    };
    const Case cases[] = {
        {nullptr, nullptr, home.c_str(), home + "/.config/w16"},
        {nullptr, "", home.c_str(), home + "/.config/w16"},
        {nullptr, "/x/config", home.c_str(), "/x/config/w16"},
        {"", "/x/config", home.c_str(), "/x/config/w16"},
        {"/x/windows", "/x/config", home.c_str(), "/x/windows"},
        // A relative XDG_CONFIG_HOME is ignored, as the XDG rules say: it would lie wherever the program starts.
        {nullptr, "config", home.c_str(), home + "/.config/w16"},
        {nullptr, "./.config", home.c_str(), home + "/.config/w16"},
        // Without HOME, the home folder is the one the password database gives the user.
        {nullptr, nullptr, nullptr, std::string(user->pw_dir) + "/.config/w16"},
        {nullptr, "config", "", std::string(user->pw_dir) + "/.config/w16"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("W16_WINDIR=") + (c.windir ? c.windir : "(unset)") + " XDG_CONFIG_HOME=" +
                     (c.config ? c.config : "(unset)") + " HOME=" + (c.home ? c.home : "(unset)"));
        const auto set = [](const char* name, const char* value) {
            if (value)
                ::setenv(name, value, 1);
            else
                ::unsetenv(name);
        };
        set("W16_WINDIR", c.windir);
        set("XDG_CONFIG_HOME", c.config);
        set("HOME", c.home);
        EXPECT_EQ(w16::SettingsDirectory(), c.folder);
    }
}

TEST_F(SettingsDirTest, ReadingCreatesNothingAndTheFirstWriteCreatesTheDirectory) {
    ::setenv("XDG_CONFIG_HOME", (root_ + "/a/b").c_str(), 1);
    char buffer[8];
    EXPECT_EQ(GetPrivateProfileString("s", "k", "d", buffer, sizeof buffer, "control.ini"), 1);
    EXPECT_EQ(GetPrivateProfileInt("s", "k", 4, "control.ini"), 4u);
    EXPECT_FALSE(fs::exists(root_ + "/a"));

    ASSERT_TRUE(WritePrivateProfileString("s", "k", "v", "control.ini"));
    EXPECT_TRUE(fs::is_regular_file(root_ + "/a/b/w16/control.ini"));
    for (const char* made : {"/a", "/a/b", "/a/b/w16"}) EXPECT_EQ(Mode(root_ + made), fs::perms::owner_all) << made;
    // The length is 1 for the default d as well as for the stored v; the text check below tells
    // them apart.
    EXPECT_EQ(GetPrivateProfileString("s", "k", "d", buffer, sizeof buffer, "control.ini"), 1);
    EXPECT_STREQ(buffer, "v");
}

// A folder planted in the folder where the program starts (./.config/w16, or where a relative
// XDG_CONFIG_HOME would lead) is never read, nor written: it could be another user's, and decide this user's
// protection or take this user's password. Written only as a user whose home folder does not exist (nobody,
// for a test run as root), so that the test writes into no real home folder.
TEST_F(SettingsDirTest, AFolderPlantedWhereTheProgramStartsIsNeitherReadNorWritten) {
    const std::string planted = root_ + "/.config/w16";
    fs::create_directories(planted);
    const std::string bytes = "[w16 settings test]\r\nplanted=1\r\n";
    {
        std::FILE* f = std::fopen((planted + "/control.ini").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs(bytes.c_str(), f);
        std::fclose(f);
    }
    for (const std::string& made : {root_, root_ + "/.config", planted}) ::chmod(made.c_str(), 0777);
    ::chmod((planted + "/control.ini").c_str(), 0666);
    const fs::path previous = fs::current_path();
    fs::current_path(root_);
    ::unsetenv("HOME");
    for (const char* config : {static_cast<const char*>(nullptr), ".config", "./.config"}) {
        SCOPED_TRACE(config ? config : "no XDG_CONFIG_HOME");
        if (config)
            ::setenv("XDG_CONFIG_HOME", config, 1);
        else
            ::unsetenv("XDG_CONFIG_HOME");
        EXPECT_EQ(GetPrivateProfileInt("w16 settings test", "planted", 0, "control.ini"), 0u);
        if (::geteuid() == 0) {
            const pid_t child = ::fork();
            if (child == 0) {
                if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
                struct passwd* user = ::getpwuid(65534);
                if (!user || fs::exists(user->pw_dir)) ::_exit(3);
                ::_exit(WritePrivateProfileString("w16 settings test", "planted", "2", "control.ini") ? 1 : 0);
            }
            int status = 0;
            ::waitpid(child, &status, 0);
            ASSERT_TRUE(WIFEXITED(status));
            if (WEXITSTATUS(status) >= 2) {
                ADD_FAILURE() << "no user without a home folder to write as (status " << WEXITSTATUS(status) << ")";
            } else {
                EXPECT_EQ(WEXITSTATUS(status), 0) << "a write with no home folder went through";
            }
        }
        std::FILE* f = std::fopen((planted + "/control.ini").c_str(), "rb");
        ASSERT_NE(f, nullptr);
        char back[64] = {};
        const size_t n = std::fread(back, 1, sizeof back, f);
        std::fclose(f);
        EXPECT_EQ(std::string(back, n), bytes);
        EXPECT_FALSE(fs::exists(planted + "/control.ini.lock"));
    }
    fs::current_path(previous);
}

}  // namespace
