// Writes that cannot be carried out: each leaves the old file byte for byte, leaves no temporary file behind
// and answers FALSE. And what a write keeps of the old file besides its bytes.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include <w16/w16.h>

#include "settings_folder.h"
#include "w16/kernel/faults.h"

namespace {

// Holds a comment and CRLF endings, so a rewrite that dropped the one or changed the other would
// show in the byte comparison.
const std::string kOld = "; kept\r\n[s]\r\nk=old\r\n";

class ProfileWriteTest : public ::testing::Test {
protected:
    // The fault setting outlives a test body, and a failed ASSERT leaves the body early, so it is
    // cleared here and not at the end of each test.
    void TearDown() override { w16::faults::SetForTesting(""); }
    // Expects that the test has put kOld into control.ini. It compares the raw bytes and then
    // reads through the API, which must also work while a write fault is still set.
    void ExpectUnchanged() {
        EXPECT_EQ(folder_.Read("control.ini").value_or("(missing)"), kOld);
        char buffer[16];
        GetPrivateProfileString("s", "k", "d", buffer, sizeof buffer, "control.ini");
        EXPECT_STREQ(buffer, "old");
    }

    support::SettingsFolder folder_{support::SettingsFolder::For::ThisProcess};
};

// Every step of a write, failing on its own.
TEST_F(ProfileWriteTest, AFailingStepKeepsTheOldFile) {
    // With the lock file there from the start, the listing expected below is the same in each
    // round, even when the lock step is the one that fails.
    ASSERT_TRUE(WritePrivateProfileString("s", "k", "first", "control.ini"));  // makes the lock file
    for (const char* step : {"lock", "read", "create", "write", "fsync", "rename"}) {
        SCOPED_TRACE(step);
        // Puts the old bytes back, so that no round depends on the one before; the first time it
        // replaces the value "first".
        folder_.Write("control.ini", kOld);
        w16::faults::SetForTesting(std::string("ProfileWrite:") + step);
        EXPECT_FALSE(WritePrivateProfileString("s", "k", "new", "control.ini"));
        ExpectUnchanged();
        // A temporary file left behind would appear here as a third name.
        EXPECT_EQ(folder_.Listing(), "control.ini control.ini.lock ");
    }
    w16::faults::SetForTesting("");
    // The same call goes through once the fault is cleared, so the refusals above came from the
    // faults and not from the arguments.
    EXPECT_TRUE(WritePrivateProfileString("s", "k", "new", "control.ini"));
}

TEST_F(ProfileWriteTest, NamesAndValuesThatWouldNotReadBackAreRefused) {
    struct Bad {
        const char* section;
        const char* key;
        const char* value;
    };
    // Written out as they are, these would read back as something else: "a=b=1" is key a with
    // value "b=1", "[k=1" starts like a header, ";k=1" is a comment, and "[a]b]" closes its name
    // at the first bracket.
    const Bad
        cases[] =
            {
                {"s", "k", "two\nlines"}, {"s", "k", "cr\rhere"}, {"s", "a=b", "1"},  {"s", "[k", "1"},
                {"s", ";k", "1"},         {"a]b", "k", "1"},      {"a\nb", "k", "1"}, {"s", "k\n", "1"},
                {"ab\x83", "k", "1"},  // the section would end in the middle of a double-byte character
            };
    // Written once for the whole loop, since each refused row must leave it as it was.
    folder_.Write("control.ini", kOld);
    for (const Bad& c : cases) {
        SCOPED_TRACE(std::string(c.section) + " / " + c.key);
        EXPECT_FALSE(WritePrivateProfileString(c.section, c.key, c.value, "control.ini"));
        ExpectUnchanged();
    }
}

// The failed write must neither replace the directory nor leave a lock or temporary file beside
// it, and a read gives the default "d" with length 1.
TEST_F(ProfileWriteTest, ThePathIsADirectory) {
    std::filesystem::create_directory(folder_.PathOf("control.ini"));
    EXPECT_FALSE(WritePrivateProfileString("s", "k", "v", "control.ini"));
    EXPECT_TRUE(std::filesystem::is_directory(folder_.PathOf("control.ini")));
    EXPECT_EQ(folder_.Listing(), "control.ini ");
    char buffer[8];
    EXPECT_EQ(GetPrivateProfileString("s", "k", "d", buffer, sizeof buffer, "control.ini"), 1);
}

// A directory cannot be made below a regular file, so the write has nowhere to go and must leave
// "plain" alone.
TEST_F(ProfileWriteTest, TheSettingsDirectoryLiesUnderAFile) {
    folder_.Write("plain", "x");
    ::setenv("W16_WINDIR", folder_.PathOf("plain/w16").c_str(), 1);
    EXPECT_FALSE(WritePrivateProfileString("s", "k", "v", "control.ini"));
    EXPECT_EQ(folder_.Read("plain"), "x");
}

// Runs the write as a user for whom the directory's permission bits hold: the test's own user, or, when
// the test runs as root (which no permission bit stops), a child process that has given up root.
BOOL WriteAsUnprivileged(const char* section, const char* key, const char* value) {
    if (::geteuid() != 0) return WritePrivateProfileString(section, key, value, "control.ini");
    // The child leaves through _exit on both paths, so it never returns into the test or runs the
    // fixture's clean-up on the shared folder.
    const pid_t child = ::fork();
    if (child == 0) {
        // The group goes first, because after setuid the process may no longer change it. Status 2
        // keeps a failed switch apart from the write's own 0 and 1.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
        ::_exit(WritePrivateProfileString(section, key, value, "control.ini") ? 1 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // -1 is a third answer beside TRUE and FALSE: the write was not tried as another user, or the
    // child did not exit normally.
    if (!WIFEXITED(status) || WEXITSTATUS(status) == 2) return -1;
    // Status 1 stands for a write that went through, the reverse of the usual exit code.
    return WEXITSTATUS(status) == 1 ? TRUE : FALSE;
}

TEST_F(ProfileWriteTest, AReadOnlyDirectory) {
    folder_.Write("control.ini", kOld);
    ::chmod(folder_.PathOf("control.ini").c_str(), 0644);
    // A lock file that anyone may open, so that the write gets as far as its temporary file.
    folder_.Write("control.ini.lock", "");
    ::chmod(folder_.PathOf("control.ini.lock").c_str(), 0666);
    ::chmod(folder_.Path().c_str(), 0555);
    // With mode 0555 on the folder the files in it can be opened, but no new name can be made,
    // which stops the temporary file.
    const BOOL result = WriteAsUnprivileged("s", "k", "new");
    ::chmod(folder_.Path().c_str(), 0700);
    // Comes after the folder has its write permission back, so that a skipped test also leaves it
    // removable.
    if (result == -1) GTEST_SKIP() << "running as root and cannot switch to an unprivileged user";
    EXPECT_EQ(result, FALSE);
    ExpectUnchanged();
    EXPECT_EQ(folder_.Listing(), "control.ini control.ini.lock ");
}

TEST_F(ProfileWriteTest, ThePermissionBitsStay) {
    folder_.Write("control.ini", kOld);
    ::chmod(folder_.PathOf("control.ini").c_str(), 0640);
    // The write replaces the file by a rename, so the old bits stay only if they are carried over
    // to the new file.
    ASSERT_TRUE(WritePrivateProfileString("s", "k", "new", "control.ini"));
    EXPECT_EQ(
        std::filesystem::status(folder_.PathOf("control.ini")).permissions(),
        std::filesystem::perms::owner_read | std::filesystem::perms::owner_write | std::filesystem::perms::group_read);
}

TEST_F(ProfileWriteTest, ANewFileIsPrivateToItsOwner) {
    ASSERT_TRUE(WritePrivateProfileString("s", "k", "v", "control.ini"));
    EXPECT_EQ(std::filesystem::status(folder_.PathOf("control.ini")).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

// The link's target is relative to the folder. A rename onto the link's own path would put a
// regular file in its place and leave the real one old, so both are checked.
TEST_F(ProfileWriteTest, ALinkedFileStaysLinked) {
    std::filesystem::create_directory(folder_.PathOf("real"));
    folder_.Write("real/control.ini", kOld);
    std::filesystem::create_symlink("real/control.ini", folder_.PathOf("control.ini"));
    ASSERT_TRUE(WritePrivateProfileString("s", "j", "2", "control.ini"));
    EXPECT_TRUE(std::filesystem::is_symlink(folder_.PathOf("control.ini")));
    EXPECT_EQ(folder_.Read("real/control.ini"), kOld + "j=2\r\n");
}

TEST_F(ProfileWriteTest, APathWithASlashIsUsedAsGiven) {
    std::filesystem::create_directory(folder_.PathOf("elsewhere"));
    const std::string path = folder_.PathOf("elsewhere/my.ini");
    ASSERT_TRUE(WritePrivateProfileString("s", "k", "v", path.c_str()));
    EXPECT_EQ(folder_.Read("elsewhere/my.ini"), "[s]\nk=v\n");
    EXPECT_FALSE(folder_.Read("my.ini").has_value());
    // The value "v" is no number and reads 0; the default 5 would mean that the file was not
    // found.
    EXPECT_EQ(GetPrivateProfileInt("s", "k", 5, path.c_str()), 0u);
}

TEST_F(ProfileWriteTest, CallsWithoutNamesOrBuffers) {
    folder_.Write("control.ini", kOld);
    char buffer[4] = "###";
    // With size 0 there is no room even for a NUL, so the buffer must stay untouched.
    EXPECT_EQ(GetPrivateProfileString("s", "k", "d", buffer, 0, "control.ini"), 0);
    EXPECT_STREQ(buffer, "###");
    EXPECT_EQ(GetPrivateProfileString("s", "k", "d", nullptr, 8, "control.ini"), 0);
    EXPECT_EQ(GetPrivateProfileString("s", "k", "d", buffer, sizeof buffer, nullptr), 1);
    EXPECT_EQ(GetPrivateProfileInt(nullptr, "k", 9, "control.ini"), 9u);
    // The default may be the buffer itself.
    char same[8] = "abc";
    // The default and the buffer overlap completely here, so clearing the buffer before copying
    // the default would lose the text.
    EXPECT_EQ(GetPrivateProfileString("s", "missing", same, same, sizeof same, "control.ini"), 3);
    EXPECT_STREQ(same, "abc");
    EXPECT_FALSE(WritePrivateProfileString("s", "k", "v", nullptr));
    EXPECT_FALSE(WritePrivateProfileString("s", "k", "v", ""));
    EXPECT_FALSE(WritePrivateProfileString(nullptr, "k", "v", "control.ini"));
    // With section, key and value all NULL the call succeeds and changes nothing, while a NULL
    // section with a key is refused.
    EXPECT_TRUE(WritePrivateProfileString(nullptr, nullptr, nullptr, "control.ini"));
    ExpectUnchanged();
}

TEST_F(ProfileWriteTest, InjectedWriteFailureNamesTheFile) {
    folder_.Write("control.ini", kOld);
    // The fault is spelled in capitals and still hits control.ini, so the file name is matched
    // without regard to case; other.ini is not affected.
    w16::faults::SetForTesting("WritePrivateProfileString:CONTROL.INI");
    EXPECT_FALSE(WritePrivateProfileString("s", "k", "new", "control.ini"));
    EXPECT_TRUE(WritePrivateProfileString("s", "k", "new", "other.ini"));
    ExpectUnchanged();
}

}  // namespace
