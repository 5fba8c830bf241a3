/*
 * Holds an exclusive flock through the descriptor in fd_, where -1 means no lock is held. Acquire
 * gives up an earlier lock before it tries the new one, so a failed call leaves the object holding
 * none.
 */
#include "w16/kernel/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace w16 {

bool FileLock::Acquire(const std::string& lockPath, std::string* error) {
    Release();
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        if (error) *error = "cannot open the lock file " + lockPath + ": " + std::strerror(errno);
        return false;
    }
    int result;
    do {
        result = ::flock(fd, LOCK_EX);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        // The message is built before close, which may change errno.
        if (error) *error = "cannot lock " + lockPath + ": " + std::strerror(errno);
        ::close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

void FileLock::Release() {
    if (fd_ < 0) return;
    ::close(fd_);  // closing the only descriptor of the open file releases its flock
    fd_ = -1;
}

}  // namespace w16
