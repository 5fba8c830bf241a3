#include "w16/kernel/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "w16/kernel/environment.h"
#include "w16/kernel/say.h"

namespace w16 {

namespace {

// Empty when `path` is a folder fit for the locks, else why not.
std::string Unfit(const std::string& path) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0) return path + ": " + std::strerror(errno);
    if (S_ISLNK(st.st_mode)) return path + " is a symbolic link";
    if (!S_ISDIR(st.st_mode)) return path + " is not a folder";
    if (st.st_uid != getuid()) return path + " belongs to another user";
    if (st.st_mode & (S_IWGRP | S_IWOTH)) return path + " may be written by other users";
    return "";
}

// The desktop's name as part of a file name: a '/' (or a '%', or a byte that is no printable ASCII) becomes
// %XX, so that two names never meet in one file.
std::string FileNamePart(const std::string& text) {
    std::string out;
    for (const unsigned char c : text) {
        if (c == '/' || c == '%' || c <= ' ' || c >= 0x7F) {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

}  // namespace

std::string RuntimeFolder(std::string* problem, const std::string& shared) {
    std::string why;
    if (const char* r = environment::Variable("XDG_RUNTIME_DIR")) {
        why = Unfit(r);
        if (why.empty()) return r;
    }
    const std::string own = shared + "/w16-" + std::to_string(getuid());
    // Made private from the start; an existing one is checked like any other.
    if (mkdir(own.c_str(), 0700) != 0 && errno != EEXIST) {
        if (problem) *problem = "cannot create " + own + ": " + std::strerror(errno);
        return "";
    }
    const std::string unfit = Unfit(own);
    if (unfit.empty()) return own;
    if (problem) *problem = why.empty() ? unfit : why + ", and " + unfit;
    return "";
}

namespace {

// The locks this process holds (a program holds one), and their files, which go when the process ends: a
// lock file of a desktop long gone would stay in the folder for ever. A file is removed while its lock is
// still held, so that a process that meanwhile opened it and then gets its lock can see that the name now
// leads elsewhere, or nowhere.
class HeldLock {
public:
    ~HeldLock() { Release(); }
    void Hold(int folder, int fd, const std::string& name) { held_.push_back({folder, fd, name}); }
    void Release() {
        for (const Held& h : held_) {
            ::unlinkat(h.folder, h.name.c_str(), 0);
            ::close(h.fd);
            ::close(h.folder);
        }
        held_.clear();
    }

private:
    struct Held {
        int folder;
        int fd;
        std::string name;
    };
    std::vector<Held> held_;
};

HeldLock heldLock;

// A file that is removed after a process has opened it, and made again by another, could meet several
// processes in turn; a few rounds settle it.
constexpr int kLockRounds = 8;

enum class Taken { kTaken, kHeldElsewhere, kFailed };

// Takes the lock of the file `name` in the open folder `folder`, whose path is `path`.
Taken TakeLock(int folder, const std::string& path, const std::string& name, std::string& problem) {
    for (int round = 0; round < kLockRounds; ++round) {
        // Kept open, and so locked, until the process ends.
        const int fd = openat(folder, name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) {
            problem = "cannot open " + path + "/" + name + ": " + std::strerror(errno);
            return Taken::kFailed;
        }
        if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            close(fd);
            if (error == EWOULDBLOCK) return Taken::kHeldElsewhere;
            problem = "cannot lock " + path + "/" + name + ": " + std::strerror(error);
            return Taken::kFailed;
        }
        struct stat locked {};
        struct stat named {};
        if (fstat(fd, &locked) == 0 && fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            locked.st_dev == named.st_dev && locked.st_ino == named.st_ino) {
            heldLock.Hold(folder, fd, name);
            return Taken::kTaken;
        }
        close(fd);  // the file of a saver that has just ended: the name is free again
    }
    problem = "the lock file " + path + "/" + name + " keeps being replaced";
    return Taken::kFailed;
}

}  // namespace

bool AnotherInstanceRuns(const std::string& module, const std::string& desktop) {
    std::string problem;
    const std::string path = RuntimeFolder(&problem);
    if (!path.empty()) {
        const int folder = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (folder < 0) {
            problem = "cannot open " + path + ": " + std::strerror(errno);
        } else {
            switch (TakeLock(folder, path, FileNamePart(module + "@" + desktop) + ".lock", problem)) {
                case Taken::kTaken: return false;
                case Taken::kHeldElsewhere: close(folder); return true;
                case Taken::kFailed: close(folder); break;
            }
        }
    }
    Say("no instance lock (%s): a second start on this desktop will not be noticed", problem.c_str());
    return false;
}

void ReleaseInstanceLock() { heldLock.Release(); }

}  // namespace w16
