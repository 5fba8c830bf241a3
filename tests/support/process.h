// A program that a test runs as a process of its own: started with changes to the test's environment, its
// standard output read line by line and its standard error kept, signalled, and waited for. Every wait has a
// limit in real time, which only stops a program that never ends; the tests wait for what they need (a
// line, the end), never for a time.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace support {

// The full path of `name` on PATH, empty when it is not installed.
std::string FindProgram(const std::string& name);

// Environment changes for a program: a value sets the variable, nullopt removes it.
using Environment = std::vector<std::pair<std::string, std::optional<std::string>>>;

// The platform's own variables (every W16_ one, and the desktop's DISPLAY, WAYLAND_DISPLAY and
// XSCREENSAVER_WINDOW) as this process has them, all removed: a program then sees only what the test sets.
Environment WithoutThePlatformsVariables();

// In a child that fork() made: runs the program of argv[0] (found on PATH), or ends the child with 127.
[[noreturn]] void ExecProgram(const std::vector<std::string>& argv);

class Process {
public:
    // Standard input is empty, and the program starts with no signal blocked, whatever the test's own mask.
    Process(const std::vector<std::string>& argv, const Environment& environment);
    // A program still running is killed.
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    pid_t Pid() const { return pid_; }
    // Reads standard output until a line equal to `line` has come as line `from` or later, for at most
    // `timeoutMs`.
    bool WaitForLine(const std::string& line, int timeoutMs, size_t from = 0);
    // Reads standard output for `ms` milliseconds (or until the program ends).
    void ReadFor(int ms);
    // Every line of standard output read so far, and what came after the last line still waiting.
    const std::vector<std::string>& Lines() const { return lines_; }
    std::string Output() const;
    // Everything on standard error so far.
    std::string Errors();
    // Reads until standard error holds `text` `count` times, for at most `timeoutMs`.
    bool WaitForErrors(const std::string& text, int timeoutMs, int count = 1);
    void Signal(int signal);
    // Waits for the end: the exit status, 128 + the signal that killed it, or -1 when it runs on.
    int WaitExit(int timeoutMs);
    bool Running();

private:
    void Read(int timeoutMs);
    pid_t pid_ = -1;
    int out_ = -1;
    int err_ = -1;
    std::string partial_;
    std::string errors_;
    std::vector<std::string> lines_;
    int status_ = -1;
};

}  // namespace support
