// What the tests under Xvfb need: an X server of their own, programs started and watched line by line,
// commands run to their end (xdotool, xwininfo), and pictures of the screen.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "probe_colours.h"
#include "process.h"

namespace xvfb {

// How long, in milliseconds, a test waits for a program or the X server before it gives up.
inline constexpr int kPatience = 5000;

// Programs run as processes, as every test runs them.
using support::Environment;
using support::FindProgram;
using Child = support::Process;
using support::Process;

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

// A weston of its own, stopped in the destructor. On an X display it runs in a window of the X server (its
// X11 backend) with one output of width × height at the server's top-left corner and a seat that takes the
// server's keyboard and pointer, so that what xdotool does inside that window reaches weston's clients as
// Wayland input. Its pointer is where the X pointer entered the window and then follows the X pointer's
// moves. With no X display it runs headless, and then it offers no seat at all.
class Weston {
public:
    Weston(const std::string& display, int width, int height);
    ~Weston();
    Weston(const Weston&) = delete;
    Weston& operator=(const Weston&) = delete;
    bool Ok() const { return !socket_.empty(); }
    // The full path of its socket: WAYLAND_DISPLAY for a client.
    const std::string& Socket() const { return socket_; }
    const std::string& Problem() const { return problem_; }
    // Its desktop's background, which it shows until a client covers it.
    static constexpr uint32_t kBackground = 0x505050;

private:
    std::unique_ptr<Child> weston_;
    std::string folder_;
    std::string socket_;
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
