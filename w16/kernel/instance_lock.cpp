#include "w16/kernel/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "w16/kernel/environment.h"

namespace w16 {

namespace {

// Empty when `path` is a folder fit for the locks, else why not.
std::string Unfit(const std::string& path) {
    struct stat st{};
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

bool AnotherInstanceRuns(const std::string& module, const std::string& desktop) {
    std::string problem;
    const std::string folder = RuntimeFolder(&problem);
    if (!folder.empty()) {
        const std::string path = folder + "/" + FileNamePart(module + "@" + desktop) + ".lock";
        // Kept open, and so locked, until the process ends.
        const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd >= 0) {
            if (flock(fd, LOCK_EX | LOCK_NB) == 0) return false;
            const int error = errno;
            close(fd);
            if (error == EWOULDBLOCK) return true;
            problem = "cannot lock " + path + ": " + std::strerror(error);
        } else {
            problem = "cannot open " + path + ": " + std::strerror(errno);
        }
    }
    std::fprintf(stderr, "w16: no instance lock (%s): a second start on this desktop will not be noticed\n",
                 problem.c_str());
    return false;
}

}  // namespace w16
