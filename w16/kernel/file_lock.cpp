#include "w16/kernel/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <thread>

namespace w16 {

namespace {

// The pause between two tries grows from the first to the last, so that a lock let go at once is had at once
// and a long wait costs little; each waiter's pauses differ a little, so that waiters do not try in step.
constexpr std::chrono::microseconds kFirstPause{500};
constexpr std::chrono::microseconds kLastPause{20000};

}  // namespace

bool FileLock::Acquire(int folder, const std::string& name, std::string* error) {
    Release();
    const int fd = ::openat(folder, name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        if (error) *error = "cannot open the lock file " + name + ": " + std::strerror(errno);
        return false;
    }
    const auto deadline = std::chrono::steady_clock::now() + kLongestWait;
    std::chrono::microseconds pause = kFirstPause + std::chrono::microseconds(::getpid() % 97);
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR) {
            if (error) *error = "cannot lock " + name + ": " + std::strerror(errno);
            ::close(fd);
            return false;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            if (error)
                *error = "another program has held the lock on " + name + " for " +
                         std::to_string(kLongestWait.count() / 1000) + " seconds";
            ::close(fd);
            return false;
        }
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, kLastPause);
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
