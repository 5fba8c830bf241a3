// What the tests under Xvfb need: an X server of their own, programs started and watched line by line,
// commands run to their end (xdotool, xwininfo), and pictures of the screen.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "probe_colours.h"
#include <vector>

namespace xvfb {

// How long, in milliseconds, a test waits for a program or the X server before it gives up.
inline constexpr int kPatience = 5000;

// The full path of `name` on PATH, empty when it is not installed.
std::string FindProgram(const std::string& name);

// Environment changes for a child: a value sets the variable, nullopt removes it.
using Environment = std::vector<std::pair<std::string, std::optional<std::string>>>;

// A program started by a test, killed in the destructor if it is still running.
class Child {
public:
    Child(const std::vector<std::string>& argv, const Environment& environment);
    ~Child();
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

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

// An Xvfb of its own on a free display number, stopped in the destructor.
class Server {
public:
    Server(int width, int height, int depth, const std::vector<std::string>& extra = {});
    ~Server();
    bool Ok() const { return !display_.empty(); }
    const std::string& Display() const { return display_; }
    const std::string& Problem() const { return problem_; }

private:
    pid_t pid_ = -1;
    std::string display_;
    std::string problem_;
};

// Runs a command on `display` to its end; its exit status, and its standard output in `out`.
int Run(const std::vector<std::string>& argv, const std::string& display, std::string* out = nullptr,
        const Environment& extra = {});

// The pixels of a window (the root window when 0) as 0x00RRGGBB.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};
Picture Capture(const std::string& display, unsigned long window = 0);

// Gives `keysym` a key of its own on a keycode that has none, so that xdotool can press it without changing
// the keyboard map while it types (which races with the program reading the key). False when no keycode
// is free.
bool AddKey(const std::string& display, unsigned long keysym);

// Saves a picture of the screen as `path` (PNG) with xwd and ImageMagick, as a person would take one, for
// looking at; false when either tool is missing or fails.
bool SaveScreenshot(const std::string& display, const std::string& path);

}  // namespace xvfb
