// A control.ini, or a settings folder, that is not what it should be: missing, in the way, unreadable, on a
// full file system, very large. A read gives what it can (the defaults where there is nothing to read), a
// write that cannot be made answers FALSE, and no stored byte is ever lost.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include <w16/w16.h>

#include "settings_folder.h"

namespace fs = std::filesystem;

namespace {

const std::string kOld = "[ScreenSaver.Tovara]\r\nPWProtected=1\r\n";

std::string Read(const char* section, const char* key, const char* fallback, int16_t size = 80) {
    std::string buffer(static_cast<size_t>(size), '\0');
    const int16_t n = GetPrivateProfileString(section, key, fallback, buffer.data(), size, "control.ini");
    return buffer.substr(0, static_cast<size_t>(n));
}

// Runs `body` in a child process and answers what it answered: empty when all went as it should, "skip: why"
// when the child could not set up what the test needs, else what went wrong.
std::string InChild(const std::function<std::string()>& body) {
    int fds[2];
    if (::pipe(fds) != 0) return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        const std::string answer = body();
        [[maybe_unused]] const ssize_t written = ::write(fds[1], answer.data(), answer.size());
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string answer;
    char chunk[256];
    for (ssize_t n; (n = ::read(fds[0], chunk, sizeof chunk)) > 0;) answer.append(chunk, static_cast<size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status)) return "the child died of signal " + std::to_string(WTERMSIG(status));
    return answer;
}

// For a child that must meet the permission bits: root, which no bit stops, gives itself up.
std::string BecomeUnprivileged() {
    if (::geteuid() != 0) return "";
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) return "skip: cannot give up root";
    return "";
}

TEST(ProfileFaults, TheSettingsFolderMissingOrAFile) {
    support::SettingsFolder folder{support::SettingsFolder::For::ThisProcess};
    // Missing, two levels deep: reading makes nothing, the first write makes both, private to their owner.
    ::setenv("W16_WINDIR", folder.PathOf("a/b").c_str(), 1);
    EXPECT_EQ(Read("s", "k", "d"), "d");
    EXPECT_FALSE(fs::exists(folder.PathOf("a")));
    ASSERT_TRUE(WritePrivateProfileString("s", "k", "v", "control.ini"));
    EXPECT_EQ(Read("s", "k", "d"), "v");
    for (const char* made : {"a", "a/b"})
        EXPECT_EQ(fs::status(folder.PathOf(made)).permissions(), fs::perms::owner_all) << made;

    // A file where the folder should be: nothing reads, nothing is written, and the file stays.
    folder.Write("plain", kOld);
    ::setenv("W16_WINDIR", folder.PathOf("plain").c_str(), 1);
    EXPECT_EQ(Read("ScreenSaver.Tovara", "PWProtected", "d"), "d");
    EXPECT_FALSE(WritePrivateProfileString("ScreenSaver.Tovara", "PWProtected", "0", "control.ini"));
    EXPECT_EQ(folder.Read("plain"), kOld);
    ::setenv("W16_WINDIR", folder.Path().c_str(), 1);
}

TEST(ProfileFaults, AnUnreadableFileIsNeitherReadNorReplaced) {
    support::SettingsFolder folder{support::SettingsFolder::For::ThisProcess};
    folder.SetProfile(kOld);
    ::chmod(folder.PathOf("control.ini").c_str(), 0);
    // Open to all, so that the write gets as far as reading the file under its lock.
    ::chmod(folder.Path().c_str(), 0777);
    const std::string problem = InChild([] {
        if (std::string skip = BecomeUnprivileged(); !skip.empty()) return skip;
        if (Read("ScreenSaver.Tovara", "PWProtected", "d") != "d") return std::string("an unreadable file was read");
        if (GetPrivateProfileInt("ScreenSaver.Tovara", "PWProtected", 7, "control.ini") != 7)
            return std::string("an unreadable file gave a number");
        if (WritePrivateProfileString("ScreenSaver.Tovara", "PWProtected", "0", "control.ini"))
            return std::string("a file that could not be read was replaced");
        return std::string();
    });
    ::chmod(folder.Path().c_str(), 0700);
    ::chmod(folder.PathOf("control.ini").c_str(), 0600);
    if (problem.rfind("skip:", 0) == 0) GTEST_SKIP() << problem;
    EXPECT_EQ(problem, "");
    EXPECT_EQ(folder.Profile(), kOld);
    EXPECT_EQ(folder.Listing(), "control.ini control.ini.lock ");
}

// Whether a write of `value` fails on a file system that has no room left for it, and leaves the old file and
// the folder's `listing` as they were.
std::string FailsWhenFull(const support::SettingsFolder& folder, const std::string& value, const std::string& listing) {
    if (WritePrivateProfileString("ScreenSaver.Tovara", "x", value.c_str(), "control.ini"))
        return "a write went through on a full file system";
    if (folder.Profile() != kOld) return "a failed write changed the file";
    if (folder.Listing() != listing) return "a failed write left " + folder.Listing();
    if (GetPrivateProfileInt("ScreenSaver.Tovara", "PWProtected", 0, "control.ini") != 1)
        return "the file no longer reads";
    return "";
}

// A real full file system: a small tmpfs, mounted in a mount namespace of the child's own (with a user
// namespace of its own when it is not root), so that nothing outlives the child.
TEST(ProfileFaults, AFullFileSystemKeepsTheOldFile) {
    support::SettingsFolder folder{support::SettingsFolder::For::ThisProcess};
    const std::string problem = InChild([&folder] {
        const uid_t uid = ::geteuid();
        const gid_t gid = ::getegid();
        if (::unshare(CLONE_NEWNS) != 0) {
            if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
                return "skip: no mount namespace of its own: " + std::string(std::strerror(errno));
            const auto put = [](const char* file, const std::string& text) {
                const int fd = ::open(file, O_WRONLY);
                const bool ok = fd >= 0 && ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
                if (fd >= 0) ::close(fd);
                return ok;
            };
            if (!put("/proc/self/setgroups", "deny") || !put("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
                !put("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
                return std::string("skip: cannot map the user into its namespace");
        }
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", folder.Path().c_str(), "tmpfs", 0, "size=64k,mode=0700") != 0)
            return "skip: cannot mount a tmpfs: " + std::string(std::strerror(errno));
        folder.SetProfile(kOld);
        if (!WritePrivateProfileString("ScreenSaver.Tovara", "PWProtected", "1", "control.ini"))
            return std::string("a write that changes nothing failed");  // and made the lock file
        const int filler = ::open(folder.PathOf("filler").c_str(), O_WRONLY | O_CREAT, 0600);
        const std::string block(4096, 'f');
        while (::write(filler, block.data(), block.size()) > 0) {
        }
        if (errno != ENOSPC) return "the filler stopped with " + std::string(std::strerror(errno));
        ::close(filler);
        if (std::string fault = FailsWhenFull(folder, std::string(8192, 'v'), "control.ini control.ini.lock filler ");
            !fault.empty())
            return fault;
        // With room again the same write goes through.
        ::unlink(folder.PathOf("filler").c_str());
        if (!WritePrivateProfileString("ScreenSaver.Tovara", "x", "1", "control.ini"))
            return std::string("a write failed with room to spare");
        return std::string();
    });
    if (problem.rfind("skip:", 0) == 0) GTEST_SKIP() << problem;
    EXPECT_EQ(problem, "");
}

// A write that the kernel cuts short (here at the process's file size limit, which needs no privilege)
// leaves the old file as the full file system does.
TEST(ProfileFaults, AWriteCutShortKeepsTheOldFile) {
    support::SettingsFolder folder{support::SettingsFolder::For::ThisProcess};
    folder.SetProfile(kOld);
    ASSERT_TRUE(WritePrivateProfileString("ScreenSaver.Tovara", "PWProtected", "1", "control.ini"));
    const std::string problem = InChild([&folder] {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{1024, 1024};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return std::string("skip: no file size limit");
        return FailsWhenFull(folder, std::string(2000, 'v'), "control.ini control.ini.lock ");
    });
    if (problem.rfind("skip:", 0) == 0) GTEST_SKIP() << problem;
    EXPECT_EQ(problem, "");
}

// Tens of megabytes: 300,000 short lines and a line of 20 MB before the saver's section. The keys read, and a
// write changes its own line and not one byte more.
TEST(ProfileFaults, AVeryLargeFileReadsAndKeepsEveryByte) {
    support::SettingsFolder folder{support::SettingsFolder::For::ThisProcess};
    std::string big = "[other]\n";
    big.reserve(24u << 20);
    for (int i = 0; i < 300000; ++i)
        big.append(1, 'k').append(std::to_string(i % 1000)).append(1, '=').append(std::to_string(i)).append(1, '\n');
    big.append("long=").append(20u << 20, 'x').append(1, '\n');
    const std::string tail = "[ScreenSaver.Kunura]\r\n\x82\xa0\x82\xbd\x82\xdc\x82\xa9\x82\xb8=4\r\n";
    folder.SetProfile(big + tail);

    EXPECT_EQ(GetPrivateProfileInt("ScreenSaver.Kunura", "\x82\xa0\x82\xbd\x82\xdc\x82\xa9\x82\xb8", 15, "control.ini"),
              4u);
    EXPECT_EQ(GetPrivateProfileInt("other", "k999", 0, "control.ini"), 999u) << "the first key of a name counts";
    ASSERT_TRUE(WritePrivateProfileString("ScreenSaver.Kunura", "PWProtected", "1", "control.ini"));
    const std::optional<std::string> after = folder.Profile();
    ASSERT_TRUE(after.has_value());
    // The new line ends as the file's first line does.
    EXPECT_TRUE(*after == big + tail + "PWProtected=1\n") << "the file is " << after->size() << " bytes";
}

// The password as another program, or a hand, may have stored it: longer than its buffer, or with bytes
// that no encoded password holds. The reader takes it as it stands, up to the buffer, and a write of another
// key leaves it.
TEST(ProfileFaults, AStoredPasswordIsReadAsItStands) {
    support::SettingsFolder folder{support::SettingsFolder::For::ThisProcess};
    const std::string section = "\x83\x58\x83\x4e\x83\x8a\x81\x5b\x83\x93 \x83\x5a\x81\x5b\x83\x6f\x81\x5b";
    const std::string key = "\x83\x70\x83\x58\x83\x8f\x81\x5b\x83\x68";
    struct Case {
        const char* what;
        std::string stored;
        std::string read;  // into the prompts' 21-byte buffer
    };
    const Case cases[] = {
        {"longer than 20 bytes: its first 20", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLMNOPQRST"},
        {"cut inside a double-byte character", "ABCDEFGHIJKLMNOPQRS\x83\x41", "ABCDEFGHIJKLMNOPQRS\x83"},
        {"blanks, '=', brackets and control bytes inside", "a b=c[d]\x01\x7f", "a b=c[d]\x01\x7f"},
        {"blanks around it are not part of it", "  \tab \t", "ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = "[" + section + "]\r\n" + key + "=" + c.stored + "\r\n";
        folder.SetProfile(file);
        EXPECT_EQ(Read(section.c_str(), key.c_str(), "", 21), c.read);
        ASSERT_TRUE(WritePrivateProfileString("ScreenSaver.Tovara", "PWProtected", "1", "control.ini"));
        EXPECT_EQ(folder.Profile(), file + "\r\n[ScreenSaver.Tovara]\r\nPWProtected=1\r\n");
    }
}

}  // namespace
