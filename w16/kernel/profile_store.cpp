#include "w16/kernel/profile_store.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <new>
#include <optional>

#include "w16/kernel/faults.h"
#include "w16/kernel/file_lock.h"
#include "w16/kernel/profile_folder.h"
#include "w16/kernel/say.h"
#include "w16/kernel/settings_dir.h"

namespace w16::profile {

namespace {

// The operation name under which the steps of a write can be made to fail (W16_FAIL=ProfileWrite:rename).
constexpr std::string_view kWriteFault = "ProfileWrite";

// Where the screen savers keep the password they share: "スクリーン セーバー", "パスワード". Its stored form is
// only scrambled, so a file that holds it is made its owner's alone.
constexpr std::string_view kPasswordSection =
    "\x83\x58\x83\x4e\x83\x8a\x81\x5b\x83\x93 \x83\x5a\x81\x5b\x83\x6f\x81\x5b";
constexpr std::string_view kPasswordKey = "\x83\x70\x83\x58\x83\x8f\x81\x5b\x83\x68";
constexpr mode_t kPrivate = 0600;
constexpr mode_t kReadableByOthers = S_IRGRP | S_IROTH;

// A new file's name is taken at random; another file of that name (or a link planted under it) only makes
// the next name be tried.
constexpr int kTemporaryNameTries = 64;

bool Injected(std::string_view step, std::string* error) {
    if (!faults::ShouldFail(kWriteFault, step)) return false;
    *error = "injected failure at " + std::string(step);
    errno = EIO;
    return true;
}

std::string Reason(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// A write that would take a file past the process's file size limit raises SIGXFSZ, which ends the program
// unless it is caught. While one of these lives the signal is held back, so that the write fails with EFBIG
// as on a full disk; a SIGXFSZ that the write raised is then taken back before the signal is let through.
class FileSizeSignalHeld {
public:
    FileSizeSignalHeld() {
        sigemptyset(&signal_);
        sigaddset(&signal_, SIGXFSZ);
        pthread_sigmask(SIG_BLOCK, &signal_, &before_);
        pendingBefore_ = Pending();
    }
    ~FileSizeSignalHeld() {
        if (!pendingBefore_ && Pending()) {
            const timespec none{};
            sigtimedwait(&signal_, nullptr, &none);
        }
        pthread_sigmask(SIG_SETMASK, &before_, nullptr);
    }
    FileSizeSignalHeld(const FileSizeSignalHeld&) = delete;
    FileSizeSignalHeld& operator=(const FileSizeSignalHeld&) = delete;

private:
    static bool Pending() {
        sigset_t pending;
        return sigpending(&pending) == 0 && sigismember(&pending, SIGXFSZ) == 1;
    }
    sigset_t signal_;
    sigset_t before_;
    bool pendingBefore_ = false;
};

bool WriteAll(int fd, std::string_view bytes) {
    const FileSizeSignalHeld held;
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

uint64_t RandomNumber() {
    uint64_t number = 0;
#ifdef __EMSCRIPTEN__
    // The web build's C library has getentropy alone, which the browser's own random numbers feed.
    if (::getentropy(&number, sizeof number) != 0) {
#else
    if (::getrandom(&number, sizeof number, GRND_NONBLOCK) != sizeof number) {
#endif
        timespec now{};
        ::clock_gettime(CLOCK_MONOTONIC, &now);
        number = (static_cast<uint64_t>(now.tv_nsec) << 20) ^ static_cast<uint64_t>(now.tv_sec) ^
                 (static_cast<uint64_t>(::getpid()) << 40);
    }
    return number;
}

// A new file beside the folder's file, open for writing, under a name that it alone holds (made with
// O_EXCL, never through a link), which goes again when this ends, whatever ends it, unless it has taken the
// old file's place.
class TemporaryFile {
public:
    TemporaryFile(const ProfileFolder& folder, std::string* error) : dir_(folder.Descriptor()) {
        for (int tries = 0; tries < kTemporaryNameTries; ++tries) {
            char suffix[17];
            std::snprintf(suffix, sizeof suffix, "%016llx", static_cast<unsigned long long>(RandomNumber()));
            name_ = "." + folder.Name() + "." + std::string(suffix, 12);
            fd_ = ::openat(dir_, name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kPrivate);
            if (fd_ >= 0 || errno != EEXIST) break;
        }
        if (fd_ < 0) *error = Reason("cannot create a temporary file");
    }
    ~TemporaryFile() {
        if (fd_ >= 0) ::close(fd_);
        if (!renamed_ && fd_ != kNeverMade) ::unlinkat(dir_, name_.c_str(), 0);
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    int Descriptor() const { return fd_; }
    bool Made() const { return fd_ >= 0; }
    // Closes it; false when the close reports that the contents did not reach the disk.
    bool Close() {
        const int fd = fd_;
        fd_ = kClosed;
        return ::close(fd) == 0;
    }
    // Renames it over `name`, once its name is checked still to lead to `written`: in a folder that others
    // may write to, a name can be swapped for a link, which the rename would put in the old file's place.
    bool RenameOver(const std::string& name, const struct stat& written, std::string* error) {
        struct stat named;
        if (::fstatat(dir_, name_.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 || !SameFile(written, named)) {
            *error = "the new file was taken away or replaced before it could take the old one's place";
            return false;
        }
        if (Injected("rename", error) || ::renameat(dir_, name_.c_str(), dir_, name.c_str()) != 0) {
            if (error->empty()) *error = Reason("cannot replace the file");
            return false;
        }
        renamed_ = true;
        return true;
    }

private:
    static constexpr int kNeverMade = -1;
    static constexpr int kClosed = -2;
    int dir_;
    int fd_ = kNeverMade;
    std::string name_;
    bool renamed_ = false;
};

// Writes `bytes` to a new file beside the folder's file and renames it over that file, with the permission
// bits `mode` and the old file's owner.
bool ReplaceFile(const ProfileFolder& folder, std::string_view bytes, const struct stat* old, mode_t mode,
                 std::string* error) {
    if (Injected("create", error)) return false;
    TemporaryFile temp(folder, error);
    if (!temp.Made()) return false;
    const int fd = temp.Descriptor();
    if (Injected("write", error) || !WriteAll(fd, bytes)) {
        if (error->empty()) *error = Reason("cannot write the new contents");
        return false;
    }
    // The owner first, then the bits: until the owner is the old file's, the new contents stay private to
    // the writer, and a change of owner clears set-id bits that the mode then puts back.
    if (old && (old->st_uid != ::geteuid() || old->st_gid != ::getegid())) {
        [[maybe_unused]] const int owned = ::fchown(fd, old->st_uid, old->st_gid);  // best effort
    }
    if (::fchmod(fd, mode) != 0) {
        *error = Reason("cannot set the permission bits");
        return false;
    }
    if (Injected("fsync", error) || ::fsync(fd) != 0) {
        if (error->empty()) *error = Reason("cannot flush the new contents");
        return false;
    }
    struct stat written;
    if (::fstat(fd, &written) != 0) {
        *error = Reason("cannot look at the new file");
        return false;
    }
    if (!temp.Close()) {
        *error = Reason("cannot close the new contents");
        return false;
    }
    if (!temp.RenameOver(folder.Name(), written, error)) return false;
    struct stat named;
    if (::fstatat(folder.Descriptor(), folder.Name().c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 ||
        !SameFile(written, named)) {
        *error = "the new file was replaced before it took the old one's place";
        return false;
    }
    // Make the rename itself durable; the new contents are already safe, so a failure here changes nothing.
    ::fsync(folder.Descriptor());
    return true;
}

bool HoldsPassword(std::string_view text) {
    const std::optional<std::string_view> password = FindValue(text, kPasswordSection, kPasswordKey);
    return password && !password->empty();
}

bool StoreInto(ProfileFolder& folder, const Write& write, std::string& path, std::string& contents,
               std::string* error) {
    if (!folder.FollowLinks(error)) return false;
    path = folder.Path();
    const int dir = folder.Descriptor();
    const std::string& name = folder.Name();
    // Checked before the lock file is made beside it; checked again under the lock when the file is read.
    struct stat info;
    if (::fstatat(dir, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(info.st_mode)) {
        *error = "not a regular file";
        return false;
    }
    FileLock lock;
    if (Injected("lock", error) || !lock.Acquire(dir, name + ".lock", error)) return false;
    std::string old;
    std::string readError;
    const ProfileFolder::Read read = folder.ReadFile(old, &info, &readError);
    if (read == ProfileFolder::Read::kFailed || Injected("read", error)) {
        if (error->empty()) *error = "cannot read it: " + readError;
        return false;
    }
    std::optional<std::string> edited = ApplyWrite(old, write, error);
    if (!edited) return false;
    const bool existed = read == ProfileFolder::Read::kRead;
    mode_t mode = existed ? info.st_mode & 07777 : kPrivate;
    const bool madePrivate = existed && (mode & kReadableByOthers) && HoldsPassword(*edited);
    if (madePrivate) mode = kPrivate;
    if (existed && !madePrivate && *edited == old) {
        contents = std::move(old);
        return true;
    }
    std::string().swap(old);  // not needed any more: a file of tens of megabytes is held once less
    if (!ReplaceFile(folder, *edited, existed ? &info : nullptr, mode, error)) return false;
    if (madePrivate)
        Say("%s holds the password and could be read by other users (mode %04o); it is now %04o", path.c_str(),
            static_cast<unsigned>(info.st_mode & 07777), static_cast<unsigned>(kPrivate));
    contents = std::move(*edited);
    return true;
}

}  // namespace

bool Store(std::string_view file, const Write& write, std::string& path, std::string& contents, std::string* error) {
    try {
        path = IsBareProfileName(file) ? SettingsDirectory() + "/" + std::string(file) : std::string(file);
        ProfileFolder folder;
        switch (folder.Open(file, IsBareProfileName(file), error)) {
            case ProfileFolder::Opened::kOpen: return StoreInto(folder, write, path, contents, error);
            case ProfileFolder::Opened::kMissing:
                if (error->empty()) *error = "its folder is missing";
                return false;
            case ProfileFolder::Opened::kFailed: return false;
        }
    } catch (const std::bad_alloc&) {
        *error = "not enough memory for the file";
    }
    return false;
}

}  // namespace w16::profile
