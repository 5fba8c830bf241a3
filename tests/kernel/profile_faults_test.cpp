// A control.ini, or a settings folder, that is not what it should be: missing, in the way, unreadable, on a
// full file system, very large. A read gives what it can (the defaults where there is nothing to read), a
// write that cannot be made answers FALSE, and no stored byte is ever lost.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include <w16/w16.h>

#include "captured_stderr.h"
#include "in_child.h"
#include "settings_folder.h"

namespace fs = std::filesystem;

namespace {

const std::string kOld = "[ScreenSaver.Tovara]\r\nPWProtected=1\r\n";

std::string Read(const char* section, const char* key, const char* fallback, int16_t size = 80) {
    std::string buffer(static_cast<size_t>(size), '\0');
    const int16_t n = GetPrivateProfileString(section, key, fallback, buffer.data(), size, "control.ini");
    return buffer.substr(0, static_cast<size_t>(n));
}

using support::BecomeUnprivileged;
using support::CapturedStderr;
using support::InChild;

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
    if (support::IsSkip(problem)) GTEST_SKIP() << problem;
    EXPECT_EQ(problem, "");
    EXPECT_EQ(folder.Profile(), kOld);
    EXPECT_EQ(folder.Listing(), "control.ini control.ini.lock ");
}

// A control.ini that was read once and cannot be read now answers as it did when it last could, not with the
// defaults: a flag that guards something (a saver's protection) must not switch itself off because a read
// failed. A small file is kept whole, so that a key never asked before answers too; of a large one the keys
// asked before answer. Each case in a process of its own, which reads first and then meets the failure, as
// a user for whom permission bits hold.
TEST(ProfileFaults, AFileThatCannotBeReadNowAnswersAsItLastCould) {
    struct Failure {
        const char* what;
        std::string (*make)(const std::string& folder);  // empty, or what went wrong
    };
    const Failure failures[] = {
        {"no descriptor left",
         [](const std::string&) {
             const int lowest = ::dup(0);  // every descriptor below it is in use
             ::close(lowest);
             const rlimit limit{static_cast<rlim_t>(lowest), static_cast<rlim_t>(lowest)};
             return ::setrlimit(RLIMIT_NOFILE, &limit) == 0 ? std::string() : "cannot lower the limit";
         }},
        {"the file made unreadable",
         [](const std::string& folder) {
             return ::chmod((folder + "/control.ini").c_str(), 0) == 0 ? std::string() : "cannot chmod the file";
         }},
        {"the folder made unreadable",
         [](const std::string& folder) {
             return ::chmod(folder.c_str(), 0) == 0 ? std::string() : "cannot chmod the folder";
         }},
        {"the folder replaced by a file",
         [](const std::string& folder) {
             if (::rename(folder.c_str(), (folder + ".away").c_str()) != 0) return std::string("cannot move it");
             std::FILE* f = std::fopen(folder.c_str(), "w");
             if (!f) return std::string("cannot make the file");
             std::fclose(f);
             return std::string();
         }},
        {"the file replaced by a folder",
         [](const std::string& folder) {
             const std::string file = folder + "/control.ini";
             return ::unlink(file.c_str()) == 0 && ::mkdir(file.c_str(), 0700) == 0 ? std::string()
                                                                                    : "cannot replace the file";
         }},
    };
    const std::string password = "[pw]\r\nkey=secret\r\n";
    for (const bool large : {false, true}) {
        for (const Failure& failure : failures) {
            SCOPED_TRACE(std::string(failure.what) + (large ? ", a large file" : ", a small file"));
            support::SettingsFolder base{support::SettingsFolder::For::ThisProcess};
            ::chmod(base.Path().c_str(), 0777);  // so that the folder can be moved by its owner
            const std::string folder = base.PathOf("w16");
            fs::create_directory(folder);
            std::string bytes = "[s]\r\nflag=1\r\n" + password;
            if (large) bytes += "[filler]\r\nfill=" + std::string(200000, 'f') + "\r\n";
            base.Write("w16/control.ini", bytes);
            if (::geteuid() == 0) {
                ASSERT_EQ(::chown(folder.c_str(), support::kUnprivilegedId, support::kUnprivilegedId), 0);
                const std::string file = folder + "/control.ini";
                ASSERT_EQ(::chown(file.c_str(), support::kUnprivilegedId, support::kUnprivilegedId), 0);
            }
            ::setenv("W16_WINDIR", folder.c_str(), 1);
            const std::string problem = InChild([&] {
                if (std::string skip = BecomeUnprivileged(); !skip.empty()) return skip;
                if (GetPrivateProfileInt("s", "flag", 0, "control.ini") != 1)
                    return std::string("the first read failed");
                if (std::string fault = failure.make(folder); !fault.empty()) return "skip: " + fault;
                if (GetPrivateProfileInt("s", "flag", 0, "control.ini") != 1)
                    return std::string("the flag read as its default");
                const std::string kept = Read("pw", "key", "", 21);
                if (kept != (large ? "" : "secret")) return "the key never asked before read as '" + kept + "'";
                return std::string();
            });
            ::chmod(folder.c_str(), 0700);
            if (support::IsSkip(problem)) GTEST_SKIP() << problem;
            EXPECT_EQ(problem, "");
        }
    }
}

// Only a file or a key that is absent gives the default, and once a read has found it absent a read that
// fails gives the default too.
TEST(ProfileFaults, OnlyAnAbsentFileOrKeyGivesTheDefault) {
    struct Absence {
        const char* what;
        void (*make)(const support::SettingsFolder& folder);
    };
    const Absence absences[] = {
        {"the file removed", [](const support::SettingsFolder& f) { fs::remove(f.PathOf("control.ini")); }},
        {"the folder removed", [](const support::SettingsFolder& f) { fs::remove_all(f.Path()); }},
        {"the key removed", [](const support::SettingsFolder& f) { f.SetProfile("[s]\r\nother=1\r\n"); }},
    };
    for (const Absence& absence : absences) {
        SCOPED_TRACE(absence.what);
        support::SettingsFolder folder{support::SettingsFolder::For::ThisProcess};
        folder.SetProfile("[s]\r\nflag=1\r\n");
        const std::string problem = InChild([&] {
            if (GetPrivateProfileInt("s", "flag", 0, "control.ini") != 1) return std::string("the first read failed");
            absence.make(folder);
            if (GetPrivateProfileInt("s", "flag", 0, "control.ini") != 0)
                return std::string("an absent flag read as 1");
            // Now a read that fails: the folder a file.
            fs::remove_all(folder.Path());
            std::FILE* f = std::fopen(folder.Path().c_str(), "w");
            if (f) std::fclose(f);
            if (GetPrivateProfileInt("s", "flag", 0, "control.ini") != 0)
                return std::string("a failed read after an absent one read as 1");
            return std::string();
        });
        EXPECT_EQ(problem, "");
    }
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
    if (support::IsSkip(problem)) GTEST_SKIP() << problem;
    EXPECT_EQ(problem, "");
}

// A write that the kernel cuts short at the process's file size limit (which needs no privilege) fails as on
// a full disk: the signal that the limit raises (SIGXFSZ, whose default ends the program) is held back for the
// write and taken back after it, and is not left ignored or pending either.
TEST(ProfileFaults, AWriteCutShortByTheFileSizeLimitFailsAndTheProgramGoesOn) {
    support::SettingsFolder folder{support::SettingsFolder::For::ThisProcess};
    folder.SetProfile(kOld);
    ASSERT_TRUE(WritePrivateProfileString("ScreenSaver.Tovara", "PWProtected", "1", "control.ini"));
    const std::string problem = InChild([&folder] {
        ::signal(SIGXFSZ, SIG_DFL);
        const rlimit limit{1024, 1024};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return std::string("skip: no file size limit");
        if (std::string fault = FailsWhenFull(folder, std::string(2000, 'v'), "control.ini control.ini.lock ");
            !fault.empty())
            return fault;
        sigset_t pending;
        sigpending(&pending);
        if (sigismember(&pending, SIGXFSZ)) return std::string("SIGXFSZ was left pending");
        struct sigaction action {};
        sigaction(SIGXFSZ, nullptr, &action);
        if (action.sa_handler != SIG_DFL) return std::string("SIGXFSZ was left with another handling");
        // Within the limit the same write goes through.
        if (!WritePrivateProfileString("ScreenSaver.Tovara", "x", "1", "control.ini"))
            return std::string("a write within the limit failed");
        return std::string();
    });
    if (support::IsSkip(problem)) GTEST_SKIP() << problem;
    EXPECT_EQ(problem, "");
}

// Another program holds the lock on control.ini and does not let it go: a store waits a few seconds at most,
// then fails as a full disk does, saying why, and the file is as it was. Once the lock is let go, stores go
// through again.
TEST(ProfileFaults, ALockHeldTooLongFailsTheStore) {
    support::SettingsFolder folder{support::SettingsFolder::For::ThisProcess};
    folder.SetProfile(kOld);
    int toHolder[2];
    int fromHolder[2];
    ASSERT_EQ(::pipe(toHolder), 0);
    ASSERT_EQ(::pipe(fromHolder), 0);
    const pid_t holder = ::fork();
    if (holder == 0) {
        ::close(toHolder[1]);
        ::close(fromHolder[0]);
        const int fd = ::open(folder.PathOf("control.ini.lock").c_str(), O_RDWR | O_CREAT, 0600);
        const char held = fd >= 0 && ::flock(fd, LOCK_EX) == 0 ? 'y' : 'n';
        [[maybe_unused]] const ssize_t told = ::write(fromHolder[1], &held, 1);
        char end;
        [[maybe_unused]] const ssize_t ended = ::read(toHolder[0], &end, 1);  // until the test lets it go
        ::_exit(0);
    }
    ::close(toHolder[0]);
    ::close(fromHolder[1]);
    char held = 'n';
    ASSERT_EQ(::read(fromHolder[0], &held, 1), 1);
    ASSERT_EQ(held, 'y');
    CapturedStderr errors;
    EXPECT_FALSE(WritePrivateProfileString("ScreenSaver.Tovara", "PWProtected", "0", "control.ini"));
    const std::string said = errors.Text();
    EXPECT_NE(said.find("another program has held the lock on control.ini.lock"), std::string::npos) << said;
    EXPECT_EQ(folder.Profile(), kOld);
    EXPECT_EQ(folder.Listing(), "control.ini control.ini.lock ");
    ::close(toHolder[1]);
    ::close(fromHolder[0]);
    ::waitpid(holder, nullptr, 0);
    EXPECT_TRUE(WritePrivateProfileString("ScreenSaver.Tovara", "PWProtected", "0", "control.ini"));
}

// A file larger than the memory the process may still have: a read gives what an absent key gives (this
// process never read the file before), a write fails as on a full disk, and neither ends the program. The
// limit is one on the address space, which the sanitizers' own mappings would exceed: there the test skips.
TEST(ProfileFaults, AFileLargerThanTheMemoryLeftIsAReadThatFailsNotAnEnd) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer maps more address space than any limit this test can set";
#else
    support::SettingsFolder folder{support::SettingsFolder::For::ThisProcess};
    size_t size = 0;
    {
        std::string big = "[ScreenSaver.Tovara]\r\nPWProtected=1\r\nfill=";
        big.append(96u << 20, 'f').append("\r\n");
        folder.SetProfile(big);
        size = big.size();
    }
    const std::string problem = InChild([&folder] {
        // What the process maps now, and room for a little more, but not for the file.
        std::FILE* statm = std::fopen("/proc/self/statm", "r");
        unsigned long pages = 0;
        if (!statm || std::fscanf(statm, "%lu", &pages) != 1) return std::string("skip: no /proc/self/statm");
        std::fclose(statm);
        const rlim_t room = static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + (32u << 20);
        const rlimit limit{room, room};
        if (::setrlimit(RLIMIT_AS, &limit) != 0) return std::string("skip: no address space limit");
        if (GetPrivateProfileInt("ScreenSaver.Tovara", "PWProtected", 7, "control.ini") != 7)
            return std::string("a file that did not fit in memory gave a number");
        if (WritePrivateProfileString("ScreenSaver.Tovara", "PWProtected", "0", "control.ini"))
            return std::string("a file that did not fit in memory was rewritten");
        if (folder.Listing() != "control.ini control.ini.lock ") return "a failed write left " + folder.Listing();
        return std::string();
    });
    if (support::IsSkip(problem)) GTEST_SKIP() << problem;
    EXPECT_EQ(problem, "");
    EXPECT_EQ(fs::file_size(folder.PathOf("control.ini")), size);
#endif
}

// A settings folder that other users may write to: a control.ini there that is a symbolic link is neither
// read nor written through, however the folder is open to them; in the user's own folder a link is followed
// (profile_write_test). Another user's folder can only be made here by root.
TEST(ProfileFaults, ALinkPlantedInAFolderOthersMayWriteIsNotFollowed) {
    struct Case {
        const char* what;
        mode_t mode;
        bool anotherUsers;
    };
    const Case cases[] = {
        {"open to the group's writes", 0770, false},
        {"open to everyone's writes", 0777, false},
        {"open to everyone's writes, with the sticky bit", 01777, false},
        {"another user's, open to reading", 0755, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.anotherUsers && ::geteuid() != 0) continue;
        support::SettingsFolder folder{support::SettingsFolder::For::ThisProcess};
        const std::string victim = folder.PathOf("victim.ini");
        folder.Write("victim.ini", "[ScreenSaver.Tovara]\r\nPWProtected=1\r\n");
        fs::create_directory(folder.PathOf("shared"));
        fs::create_symlink(victim, folder.PathOf("shared/control.ini"));
        ::chmod(folder.PathOf("shared").c_str(), c.mode);
        if (c.anotherUsers) {
            ASSERT_EQ(::chown(folder.PathOf("shared").c_str(), 65534, 65534), 0);
        }
        ::setenv("W16_WINDIR", folder.PathOf("shared").c_str(), 1);
        CapturedStderr errors;
        EXPECT_EQ(GetPrivateProfileInt("ScreenSaver.Tovara", "PWProtected", 0, "control.ini"), 0u);
        EXPECT_FALSE(WritePrivateProfileString("ScreenSaver.Tovara", "PWProtected", "0", "control.ini"));
        const std::string said = errors.Text();
        EXPECT_NE(said.find("not followed"), std::string::npos) << said;
        EXPECT_EQ(folder.Read("victim.ini"), "[ScreenSaver.Tovara]\r\nPWProtected=1\r\n");
        EXPECT_TRUE(fs::is_symlink(folder.PathOf("shared/control.ini")));
        EXPECT_FALSE(fs::exists(folder.PathOf("shared/control.ini.lock")));
        EXPECT_FALSE(fs::exists(folder.PathOf("victim.ini.lock")));
    }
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
