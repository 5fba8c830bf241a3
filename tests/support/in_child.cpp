/*
 * Runs a function in a forked child and brings its text back through a pipe, so that what it does
 * to its process leaves the caller as it was.
 */
#include "in_child.h"

#include <sys/wait.h>
#include <unistd.h>

namespace support {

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
    // Reads to the end before waiting: an answer larger than the pipe would block the child's
    // write while the parent waited for its exit.
    for (ssize_t n; (n = ::read(fds[0], chunk, sizeof chunk)) > 0;) answer.append(chunk, static_cast<size_t>(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status)) return "the child died of signal " + std::to_string(WTERMSIG(status));
    return answer;
}

bool IsSkip(const std::string& answer) { return answer.rfind("skip:", 0) == 0; }

std::string BecomeUnprivileged() {
    if (::geteuid() != 0) return "";
    // The group goes first, since after setuid the right to change it is gone.
    if (::setgid(kUnprivilegedId) != 0 || ::setuid(kUnprivilegedId) != 0) return "skip: cannot give up root";
    return "";
}

}  // namespace support
