#include "w16/help/help_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace w16::help {

namespace {

// The bytes that follow from the descriptor, at most kLargestHelpFile of them.
std::optional<std::string> ReadBounded(int fd, std::string& error) {
    std::string bytes;
    char chunk[16384];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n == 0) return bytes;
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = std::strerror(errno);
            return std::nullopt;
        }
        if (bytes.size() + static_cast<size_t>(n) > kLargestHelpFile) {
            error = "larger than any help file (it grew while it was read)";
            return std::nullopt;
        }
        bytes.append(chunk, static_cast<size_t>(n));
    }
}

}  // namespace

std::optional<std::string> ReadHelpFile(const std::string& path, std::string& error) {
    // O_NONBLOCK: a pipe put under the name does not hold up the open; the check below then refuses it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        error = std::strerror(errno);
        return std::nullopt;
    }
    std::optional<std::string> bytes;
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        error = std::strerror(errno);
    } else if (!S_ISREG(st.st_mode)) {
        error = "not a regular file";
    } else if (st.st_size > static_cast<off_t>(kLargestHelpFile)) {
        error = "larger than any help file (" + std::to_string(st.st_size) + " bytes)";
    } else {
        bytes = ReadBounded(fd, error);
    }
    ::close(fd);
    return bytes;
}

}  // namespace w16::help
