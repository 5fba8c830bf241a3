// What the tests under Xvfb need: an X server of their own, programs started and watched line by line,
// commands run to their end (xdotool, xwininfo), and pictures of the screen.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "probe_colours.h"
#include "process.h"

struct _XDisplay;  // Xlib's display, without Xlib's macros in every test

namespace xvfb {

// How long, in milliseconds, a test waits for a program or the X server before it gives up. Every wait ends
// as soon as what it waits for has happened, so this is only ever spent by a test that fails; it is long
// enough for a sanitized build on a small, loaded machine (xscreensaver starting two savers in an Xephyr).
inline constexpr int kPatience = 15000;

// Programs run as processes, as every test runs them.
using support::Environment;
using support::FindProgram;
using Child = support::Process;
using support::Process;

// Asks `condition` every 20 ms until it holds (true) or `timeoutMs` have passed (false).
bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = kPatience);

// An Xvfb of its own on a free display number, stopped in the destructor.
class Server {
public:
    Server(int width, int height, int depth, const std::vector<std::string>& extra = {});
    // An Xephyr shown in a window on `host`, with the options given (its screens, +xinerama).
    Server(const std::string& host, const std::vector<std::string>& options);
    // An Xorg with the dummy video driver: RandR outputs DUMMY0 to DUMMY15, DUMMY0 showing `width` × `height`
    // and the others off, on a screen that can grow to 8192 pixels each way, as monitors are added with
    // xrandr (SetOutput).
    struct XorgDummy {};
    Server(XorgDummy, int width, int height);
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;
    bool Ok() const { return !display_.empty(); }
    const std::string& Display() const { return display_; }
    const std::string& Problem() const { return problem_; }
    // Ends the server with `signal` now, under its clients, and waits until it has gone.
    void Kill(int signal);

private:
    void Launch(const std::string& program, std::vector<std::string> options, const std::string& host);
    pid_t pid_ = -1;
    std::string display_;
    std::string problem_;
    std::string folder_;  // an Xorg's configuration and log
};

// Shows RandR output `name` (an Xorg dummy's DUMMY1, say) at width × height with its top left corner at
// (x, y) on the screen, or takes it off with a width of 0: as a monitor is plugged in, moved or taken
// away. False when xrandr is missing or refuses.
bool SetOutput(const std::string& display, const std::string& name, int width, int height, int x, int y);

// A weston of its own, stopped in the destructor. On an X display it runs in windows of the X server (its
// X11 backend), one for each of its `outputs` of width × height, side by side from the server's top-left
// corner as weston lays the outputs out on its desktop, and a seat that takes the server's keyboard and
// pointer, so that what xdotool does inside those windows reaches weston's clients as Wayland input. Its
// pointer is where the X pointer entered a window and then follows the X pointer's moves. With no X display
// it runs headless, and then it offers no seat at all.
class Weston {
public:
    Weston(const std::string& display, int width, int height, int outputs = 1);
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
    static void PlaceOutputWindows(const std::string& display, int width);
    std::unique_ptr<Child> weston_;
    std::string folder_;
    std::string socket_;
    std::string problem_;
};

// A sway of its own on an X display (wlroots' X11 backend: a window of the X server for each output, each moved
// to where sway's desktop has the output, side by side, and the X server's keyboard and pointer as its seat),
// for what weston cannot do: outputs added and taken away while its clients run. Sway refuses to run as root:
// under root it runs as the user nobody.
class Sway {
public:
    explicit Sway(const std::string& display);
    ~Sway();
    Sway(const Sway&) = delete;
    Sway& operator=(const Sway&) = delete;
    bool Ok() const { return !socket_.empty(); }
    const std::string& Socket() const { return socket_; }
    const std::string& Problem() const { return problem_; }
    // swaymsg with `args`: its exit status. "create_output" adds an output of kWidth × kHeight.
    int Message(const std::vector<std::string>& args);
    // The outputs' windows placed where sway's desktop has them (call after an output is added).
    void PlaceOutputWindows();
    // Output N (X11-N) unplugged: its window is closed as a window manager closes one, and sway lets it go.
    void Unplug(int n);
    // What sway has said on stderr.
    std::string Log() { return sway_ ? sway_->Errors() : ""; }
    static constexpr int kWidth = 1024;
    static constexpr int kHeight = 768;
    static constexpr uint32_t kBackground = 0x505050;

private:
    std::unique_ptr<Child> sway_;
    std::string display_;
    std::string folder_;
    std::string socket_;
    std::string ipc_;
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

// The root window's children, bottom first: the last is the window on top.
std::vector<unsigned long> Stacking(const std::string& display);

// Whether another client could grab the keyboard and the pointer at this moment: one try each from a
// connection of its own, and whatever it got let go at once.
struct GrabTry {
    bool keyboard = false;
    bool pointer = false;
};
GrabTry TryToGrab(const std::string& display);

// Whether the cursor shows where the pointer is: false when the window under it has made it invisible.
bool CursorShows(const std::string& display);

// The windows that the root window's property `name` lists (a window manager's _NET_CLIENT_LIST); empty
// when it has none.
std::vector<unsigned long> RootWindowList(const std::string& display, const std::string& name);

// The 32-bit items of window `window`'s property `name` (a window's _NET_WM_ICON), whatever their type; empty
// when it has none.
std::vector<long> Property32(const std::string& display, unsigned long window, const std::string& name);

// The windows of process `pid` that are mapped, as xdotool finds them.
std::vector<unsigned long> VisibleWindows(const std::string& display, pid_t pid);

// The X screen's size set through RandR on its one output, as adding or taking away a monitor changes it.
// A size that needs a mode of its own holds while this lives: the server drops the mode with the connection.
class ScreenMode {
public:
    explicit ScreenMode(const std::string& display);
    ~ScreenMode();
    ScreenMode(const ScreenMode&) = delete;
    ScreenMode& operator=(const ScreenMode&) = delete;
    bool Set(int width, int height);

private:
    ::_XDisplay* x_ = nullptr;
};

// Fills the root window with `colour`, so that what no window covers shows.
void PaintRoot(const std::string& display, uint32_t colour);

// Gives `keysym` a key of its own on a keycode that has none, so that xdotool can press it without changing
// the keyboard map while it types (which races with the program reading the key). False when no keycode
// is free.
bool AddKey(const std::string& display, unsigned long keysym);

// Saves a picture of the screen as `path` (PNG) with xwd and ImageMagick, as a person would take one, for
// looking at; false when either tool is missing or fails.
bool SaveScreenshot(const std::string& display, const std::string& path);

}  // namespace xvfb
