/*
 * Starts a program with its standard output and error on pipes and collects both without blocking,
 * the output as lines and the errors as one text. The waiting methods take turns at reading and
 * asking whether the child has ended, until what they wait for comes or the time is up. Reading
 * meanwhile also keeps the child from stalling on a full pipe. The exit status is collected once
 * and kept.
 */
#include "process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

extern char** environ;

namespace support {

namespace {

using Clock = std::chrono::steady_clock;

// Never below 0, because poll takes a negative timeout as no limit.
int RemainingMs(Clock::time_point end) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// Works in order, so a later entry for the same name wins. It runs in the child after fork, which
// leaves the test's own environment alone.
void Apply(const Environment& environment) {
    for (const auto& [name, value] : environment) {
        if (value) {
            setenv(name.c_str(), value->c_str(), 1);
        } else {
            unsetenv(name.c_str());
        }
    }
}

// An exit with 3 gives 3, a death by SIGKILL (9) gives 137. The result is never negative, which
// lets status_ >= 0 mean that the program has ended.
int Decode(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status); }

}  // namespace

// Does not return: the program replaces the process, or the process ends with 127, the shell's
// code for a command not found. `argv` needs at least the program's name.
void ExecProgram(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    std::fprintf(stderr, "cannot run %s: %s\n", args[0], std::strerror(errno));
    // _exit, not exit: the exit handlers and unflushed streams copied from the parent by fork must
    // not run or be written a second time.
    _exit(127);
}

// Only lists the removals. Values that a caller appends behind them still take effect, as Apply
// goes in order.
Environment WithoutThePlatformsVariables() {
    Environment removed = {
        {"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}, {"XSCREENSAVER_WINDOW", std::nullopt}};
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "W16_", 4) == 0)
            removed.emplace_back(std::string(*e, std::strcspn(*e, "=")), std::nullopt);
    return removed;
}

std::string FindProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        const std::string full = dir + "/" + name;
        if (access(full.c_str(), X_OK) == 0) return full;
    }
    return "";
}

Process::Process(const std::vector<std::string>& argv, const Environment& environment) {
    int out[2], err[2];
    // The pipe ends close by themselves at exec; the copies that dup2 makes on 1 and 2 do not
    // inherit the flag and stay open.
    if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
        // A test that dies leaves nothing running (a weston, a saver) behind it.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        dup2(out[1], 1);
        dup2(err[1], 2);
        if (const int nothing = open("/dev/null", O_RDONLY); nothing >= 0) dup2(nothing, 0);
        sigset_t none;
        sigemptyset(&none);
        // A signal mask survives exec, so signals blocked in the test would stay blocked in the
        // program.
        sigprocmask(SIG_SETMASK, &none, nullptr);
        Apply(environment);
        ExecProgram(argv);
    }
    // While the parent held a write end, the pipes would never report their end.
    close(out[1]);
    close(err[1]);
    out_ = out[0];
    err_ = err[0];
    fcntl(out_, F_SETFL, O_NONBLOCK);
    fcntl(err_, F_SETFL, O_NONBLOCK);
}

Process::~Process() {
    if (Running()) {
        kill(pid_, SIGKILL);
        WaitExit(5000);
    }
    if (out_ >= 0) close(out_);
    if (err_ >= 0) close(err_);
}

// The timeout covers only the wait for the first bytes; then both pipes are drained of what is
// there.
void Process::Read(int timeoutMs) {
    pollfd fds[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
    if (poll(fds, 2, timeoutMs) <= 0) return;
    char buffer[4096];
    ssize_t n;
    while ((n = read(out_, buffer, sizeof buffer)) > 0) {
        partial_.append(buffer, n);
        // "ab\ncd" yields the line "ab", and "cd" waits in partial_ for its line end.
        for (size_t end; (end = partial_.find('\n')) != std::string::npos;) {
            lines_.push_back(partial_.substr(0, end));
            partial_.erase(0, end + 1);
        }
    }
    while ((n = read(err_, buffer, sizeof buffer)) > 0) errors_.append(buffer, n);
}

// Looks at lines from index `from` on, so a caller can pass over earlier ones that are equal.
bool Process::WaitForLine(const std::string& line, int timeoutMs, size_t from) {
    const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    size_t seen = from;
    for (;;) {
        for (; seen < lines_.size(); ++seen) {
            if (lines_[seen] == line) return true;
        }
        if (RemainingMs(end) == 0) return false;
        if (!Running()) {
            // The program may have written between the last read and its end, so those lines are
            // fetched and searched before giving up.
            Read(0);
            for (; seen < lines_.size(); ++seen) {
                if (lines_[seen] == line) return true;
            }
            return false;
        }
        Read(std::min(RemainingMs(end), 50));
    }
}

void Process::ReadFor(int ms) {
    const auto end = Clock::now() + std::chrono::milliseconds(ms);
    while (RemainingMs(end) > 0 && Running()) Read(std::min(RemainingMs(end), 50));
    Read(0);
}

std::string Process::Output() const {
    std::string all;
    for (const std::string& l : lines_) all += l + "\n";
    return all + partial_;
}

std::string Process::Errors() {
    Read(0);
    return errors_;
}

bool Process::WaitForErrors(const std::string& text, int timeoutMs, int count) {
    auto found = [&] {
        int n = 0;
        // Counts without overlap: "aa" is found twice in "aaaa".
        for (size_t at = errors_.find(text); at != std::string::npos; at = errors_.find(text, at + text.size())) ++n;
        return n >= count;
    };
    const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        Read(0);
        if (found()) return true;
        if (RemainingMs(end) == 0 || !Running()) {
            Read(0);
            return found();
        }
        Read(std::min(RemainingMs(end), 50));
    }
}

void Process::Signal(int signal) {
    // Running() comes first because the number of a process already waited for may belong to
    // another one.
    if (Running()) kill(pid_, signal);
}

bool Process::Running() {
    if (pid_ <= 0 || status_ >= 0) return false;
    int status;
    // waitpid gives a child's status only once, so it is stored here for WaitExit and later calls.
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
        status_ = Decode(status);
        return false;
    }
    return true;
}

// Answers -1 when time runs out and leaves the program running; one that has already ended gives
// its stored code at once.
int Process::WaitExit(int timeoutMs) {
    const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (Running()) {
        if (RemainingMs(end) == 0) return -1;
        Read(std::min(RemainingMs(end), 20));
    }
    Read(0);
    return status_;
}

}  // namespace support
