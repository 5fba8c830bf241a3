// Where a bare profile name lies, and that only a write makes the directory.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <w16/w16.h>

#include "w16/kernel/settings_dir.h"

namespace fs = std::filesystem;

namespace {

// Runs the settings lookup and the profile calls against a private temporary tree, steered by
// three environment variables. SetUp saves the variables before it changes them and TearDown puts
// them back, so a test may set or unset them freely. HOME points to a directory under root_ that
// SetUp does not create, which lets a test see exactly what a write makes.
class SettingsDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"W16_WINDIR", "XDG_CONFIG_HOME", "HOME"}) {
            const char* value = std::getenv(name);
            // The value is copied, because the pointer from getenv may not outlive later setenv
            // calls; nullopt keeps an unset variable apart from an empty one.
            saved_.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
        }
        std::string pattern = (fs::temp_directory_path() / "w16-settings-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        // Set only after mkdtemp has filled in the X's in place; when that fails, root_ stays
        // empty and TearDown has no tree to delete.
        root_ = pattern;
        ::unsetenv("W16_WINDIR");
        ::unsetenv("XDG_CONFIG_HOME");
        ::setenv("HOME", (root_ + "/home").c_str(), 1);
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_) {
            if (value) ::setenv(name.c_str(), value->c_str(), 1);
            else ::unsetenv(name.c_str());
        }
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    static fs::perms Mode(const std::string& path) { return fs::status(path).permissions() & fs::perms::mask; }

    std::string root_;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(SettingsDirTest, WhichVariableWins) {
    EXPECT_EQ(w16::SettingsDirectory(), root_ + "/home/.config/w16");
    ::setenv("XDG_CONFIG_HOME", "", 1);
    // An empty variable counts as unset, so the lookup goes on to HOME.
    EXPECT_EQ(w16::SettingsDirectory(), root_ + "/home/.config/w16");
    ::setenv("XDG_CONFIG_HOME", "/x/config", 1);
    EXPECT_EQ(w16::SettingsDirectory(), "/x/config/w16");
    ::setenv("W16_WINDIR", "", 1);
    EXPECT_EQ(w16::SettingsDirectory(), "/x/config/w16");
    ::setenv("W16_WINDIR", "/x/windows", 1);
    // W16_WINDIR is the directory itself: no /w16 is appended.
    EXPECT_EQ(w16::SettingsDirectory(), "/x/windows");
    EXPECT_EQ(w16::ProfilePath("control.ini"), "/x/windows/control.ini");
    EXPECT_EQ(w16::ProfilePath("./control.ini"), "./control.ini");
    ::unsetenv("W16_WINDIR");
    ::unsetenv("XDG_CONFIG_HOME");
    ::unsetenv("HOME");
    EXPECT_EQ(w16::SettingsDirectory(), ".config/w16");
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

TEST_F(SettingsDirTest, WithoutHomeTheCurrentDirectoryHoldsIt) {
    ::unsetenv("HOME");
    const fs::path previous = fs::current_path();
    fs::current_path(root_);
    const BOOL written = WritePrivateProfileString("s", "k", "v", "control.ini");
    // Restored before the assertion can leave the test, since TearDown deletes root_, which is
    // still the current directory here.
    fs::current_path(previous);
    ASSERT_TRUE(written);
    EXPECT_TRUE(fs::is_regular_file(root_ + "/.config/w16/control.ini"));
}

}  // namespace
