// control.ini holds the encoded password, so a write keeps it private: a new file is its owner's alone
// whatever the umask, an existing one keeps its owner and its permission bits through the rename that
// replaces it, and the value goes into no other file and onto no line of stderr, whether the write goes
// through or fails at any of its steps.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <w16/w16.h>

#include "captured_stderr.h"
#include "settings_folder.h"
#include "w16/kernel/faults.h"

namespace fs = std::filesystem;

namespace {

using support::CapturedStderr;

// "スクリーン セーバー" and "パスワード", and a value as the encoding makes one.
const std::string kSection = "\x83\x58\x83\x4e\x83\x8a\x81\x5b\x83\x93 \x83\x5a\x81\x5b\x83\x6f\x81\x5b";
const std::string kKey = "\x83\x70\x83\x58\x83\x8f\x81\x5b\x83\x68";
const std::string kEncoded =
    "\xa5Qz\xe3"
    "7K\xd1\x91#";

struct stat StatOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st;
}

class ProfileSecrets : public ::testing::Test {
protected:
    void TearDown() override { w16::faults::SetForTesting(""); }
    // Every file in the folder but control.ini that holds the value.
    std::string FilesHoldingTheValue() const {
        std::string found;
        for (const auto& entry : fs::recursive_directory_iterator(folder_.Path())) {
            const std::string name = entry.path().filename().string();
            if (!entry.is_regular_file() || name == "control.ini") continue;
            if (folder_.Read(fs::relative(entry.path(), folder_.Path()).string()).value_or("").find(kEncoded) !=
                std::string::npos)
                found += name + " ";
        }
        return found;
    }
    support::SettingsFolder folder_{support::SettingsFolder::For::ThisProcess};
};

TEST_F(ProfileSecrets, NewFilesAreTheOwnersAloneWhateverTheUmask) {
    const mode_t saved = ::umask(0);
    ::setenv("W16_WINDIR", folder_.PathOf("made").c_str(), 1);
    const BOOL written = WritePrivateProfileString(kSection.c_str(), kKey.c_str(), kEncoded.c_str(), "control.ini");
    ::umask(saved);
    ASSERT_TRUE(written);
    EXPECT_EQ(StatOf(folder_.PathOf("made")).st_mode & 07777, 0700u);
    EXPECT_EQ(StatOf(folder_.PathOf("made/control.ini")).st_mode & 07777, 0600u);
    EXPECT_EQ(StatOf(folder_.PathOf("made/control.ini.lock")).st_mode & 07777, 0600u);
}

TEST_F(ProfileSecrets, AnExistingFileKeepsItsOwnerAndModeThroughEveryRewrite) {
    const bool root = ::geteuid() == 0;
    // Root writes the file of another user, as a system-wide tool would; anyone else keeps their own.
    const uid_t owner = root ? 65534 : ::geteuid();
    const gid_t group = root ? 65534 : ::getegid();
    for (const mode_t mode : {0600u, 0640u, 0604u, 02750u}) {
        SCOPED_TRACE(mode);
        folder_.SetProfile("[s]\r\nk=0\r\n");
        const std::string path = folder_.PathOf("control.ini");
        ASSERT_EQ(::chown(path.c_str(), owner, group), 0);
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        for (int i = 1; i <= 3; ++i) {
            ASSERT_TRUE(WritePrivateProfileString("s", "k", std::to_string(i).c_str(), "control.ini"));
            const struct stat st = StatOf(path);
            EXPECT_EQ(st.st_mode & 07777, mode);
            EXPECT_EQ(st.st_uid, owner);
            EXPECT_EQ(st.st_gid, group);
        }
        EXPECT_EQ(GetPrivateProfileInt("s", "k", 9, "control.ini"), 3u);
    }
}

// A control.ini that holds the password and that others could read (made by hand, 0644, or in a shared
// W16_WINDIR) becomes its owner's alone at the first store that leaves the password in it, and one line on
// stderr says so; a file without the password keeps its bits (above). The password itself is said nowhere.
TEST_F(ProfileSecrets, AFileHoldingThePasswordIsMadePrivateOnceAndSaidSo) {
    const std::string stored = "[" + kSection + "]\r\n" + kKey + "=" + kEncoded + "\r\n";
    struct Case {
        const char* what;
        std::string before;
        mode_t mode;
        const char* section;  // the store
        std::string key;
        std::string value;
        mode_t after;
    };
    const Case cases[] = {
        {"the password stored into a file of 0644", "[s]\r\nk=0\r\n", 0644, kSection.c_str(), kKey, kEncoded, 0600},
        {"another key stored into a file of 0644 that holds it", stored, 0644, "s", "k", "1", 0600},
        {"the same password again, in a file of 0640", stored, 0640, kSection.c_str(), kKey, kEncoded, 0600},
        {"a file that others may write but not read", stored, 0622, "s", "k", "1", 0622},
        {"a file of 0600", stored, 0600, "s", "k", "1", 0600},
        {"the password removed from a file of 0644", stored, 0644, kSection.c_str(), kKey, "", 0644},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        folder_.SetProfile(c.before);
        const std::string path = folder_.PathOf("control.ini");
        ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
        CapturedStderr errors;
        ASSERT_TRUE(WritePrivateProfileString(c.section, c.key.c_str(), c.value.c_str(), "control.ini"));
        ASSERT_TRUE(WritePrivateProfileString("s", "again", "1", "control.ini"));
        const std::string said = errors.Text();
        EXPECT_EQ(StatOf(path).st_mode & 07777, c.after);
        if (c.after != c.mode) {
            char mode[8];
            std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(c.mode));
            EXPECT_EQ(said, "w16: " + path + " holds the password and could be read by other users (mode " + mode +
                                "); it is now 0600\n");
        } else {
            EXPECT_EQ(said, "");
        }
        EXPECT_EQ(said.find(kEncoded), std::string::npos);
        EXPECT_EQ(folder_.Listing(), "control.ini control.ini.lock ");
    }
}

TEST_F(ProfileSecrets, ThePasswordGoesIntoControlIniAloneAndNeverOntoStderr) {
    const char* section = kSection.c_str();
    const char* key = kKey.c_str();
    // Made once, so that each failure below meets an existing file and lock.
    ASSERT_TRUE(WritePrivateProfileString(section, key, "old", "control.ini"));
    for (const char* fault :
         {"ProfileWrite:lock", "ProfileWrite:read", "ProfileWrite:create", "ProfileWrite:write", "ProfileWrite:fsync",
          "ProfileWrite:rename", "WritePrivateProfileString:control.ini", ""}) {
        SCOPED_TRACE(fault);
        w16::faults::SetForTesting(fault);
        CapturedStderr errors;
        const BOOL written = WritePrivateProfileString(section, key, kEncoded.c_str(), "control.ini");
        const std::string said = errors.Text();
        EXPECT_EQ(written, *fault == '\0');
        EXPECT_EQ(said.find(kEncoded), std::string::npos) << said;
        EXPECT_EQ(FilesHoldingTheValue(), "");
        EXPECT_EQ(folder_.Listing(), "control.ini control.ini.lock ");
    }
    char buffer[21];
    GetPrivateProfileString(section, key, "", buffer, sizeof buffer, "control.ini");
    EXPECT_EQ(std::string(buffer), kEncoded);
}

}  // namespace
