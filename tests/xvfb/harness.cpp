/*
 * Starts X servers and Wayland compositors as child processes for tests, and inspects or changes
 * them from outside through short-lived X connections or command line tools. A Server learns its
 * display name from the child over a pipe; that name is what a Weston, a Sway and the free
 * functions take to reach the same screen. Both compositors count as ready only when Capture sees
 * their background colour, except a headless weston, whose socket is enough. Constructors report
 * expected failures as text in problem_ and leave display_ or socket_ empty, so callers check Ok()
 * first. A server has to outlive the compositors running on it.
 */
#include "harness.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>
#include <X11/extensions/Xrandr.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace xvfb {

namespace {

using Clock = std::chrono::steady_clock;

// Never returns a negative number, because poll() takes a negative timeout as "wait for ever". The
// cast drops fractions, so less than one millisecond left already counts as 0.
int RemainingMs(Clock::time_point end) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// The windows of the root window whose _NET_WM_NAME (or WM_NAME) starts with `prefix`, and the number after it.
std::vector<std::pair<unsigned long, int>> NumberedWindows(::Display* x, const std::string& prefix) {
    std::vector<std::pair<unsigned long, int>> found;
    Window root, parent, *children = nullptr;
    unsigned int count = 0;
    // On failure the list is simply empty, so callers treat an unreadable tree like one without
    // matching windows.
    if (!XQueryTree(x, DefaultRootWindow(x), &root, &parent, &children, &count)) return found;
    for (unsigned int i = 0; i < count; ++i) {
        std::string title;
        // WM_NAME is read only when _NET_WM_NAME is missing or empty.
        for (const char* property : {"_NET_WM_NAME", "WM_NAME"}) {
            Atom type = None;
            int format = 0;
            unsigned long length = 0, after = 0;
            unsigned char* name = nullptr;
            // The length limit of 256 is in 32-bit units, so up to 1024 bytes of a title are read.
            // For text (format 8) `length` then comes back in bytes.
            if (XGetWindowProperty(x, children[i], XInternAtom(x, property, False), 0, 256, False, AnyPropertyType,
                                   &type, &format, &length, &after, &name) == Success &&
                name) {
                title.assign(reinterpret_cast<const char*>(name), length);
                XFree(name);
            }
            if (!title.empty()) break;
        }
        // rfind from position 0 can only match at the start, so this is a prefix test. With the
        // prefix "wlroots - X11-", the title "wlroots - X11-2" gives 2; a title with no digits
        // after the prefix gives 0.
        if (title.rfind(prefix, 0) == 0) found.emplace_back(children[i], std::atoi(title.c_str() + prefix.size()));
    }
    if (children) XFree(children);
    return found;
}

// Moves each window whose title is `prefix` and a number N to N - first widths from the left.
void PlaceNumberedWindows(const std::string& display, const std::string& prefix, int first, int width) {
    ::Display* x = XOpenDisplay(display.c_str());
    if (!x) return;
    // With first = 1 and width = 1024, window 1 goes to x = 0 and window 2 to x = 1024, both at y
    // = 0.
    for (const auto& [window, n] : NumberedWindows(x, prefix)) XMoveWindow(x, window, (n - first) * width, 0);
    // Waits until the server has handled the moves, so that a capture made right afterwards finds
    // the windows in place.
    XSync(x, False);
    XCloseDisplay(x);
}

}  // namespace

// The condition is tested before the clock, so it runs at least once even with a timeout of 0, and
// a last test still follows a sleep that crosses the deadline. A slow condition can make the call
// last longer than `timeoutMs`.
bool WaitUntil(const std::function<bool()>& condition, int timeoutMs) {
    const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (condition()) return true;
        if (RemainingMs(end) == 0) return false;
        usleep(20 * 1000);
    }
}

Server::Server(int width, int height, int depth, const std::vector<std::string>& extra) {
    std::vector<std::string> argv = {
        "-screen", "0", std::to_string(width) + "x" + std::to_string(height) + "x" + std::to_string(depth)};
    argv.insert(argv.end(), extra.begin(), extra.end());
    Launch("Xvfb", argv, "");
}

Server::Server(const std::string& host, const std::vector<std::string>& options) { Launch("Xephyr", options, host); }

// Works in two stages: the server starts with a generated configuration, then xrandr gives DUMMY0
// the wanted size. The object is usable only if both succeed.
Server::Server(XorgDummy, int width, int height) {
    if (!std::filesystem::exists("/usr/lib/xorg/modules/drivers/dummy_drv.so")) {
        problem_ = "Xorg's dummy driver is not installed (apt-get install xserver-xorg-core xserver-xorg-video-dummy)";
        return;
    }
    // An array rather than a pointer to a literal, because mkdtemp writes the chosen name over the
    // X's.
    char pattern[] = "/tmp/w16-xorg-XXXXXX";
    if (!mkdtemp(pattern)) {
        problem_ = std::string("mkdtemp failed: ") + std::strerror(errno);
        return;
    }
    folder_ = pattern;
    // Monitors that take any mode, and video memory for a screen of 8192 x 8192.
    std::ofstream(folder_ + "/xorg.conf") << "Section \"Device\"\n  Identifier \"dummy\"\n  Driver \"dummy\"\n"
                                             "  VideoRam 262144\nEndSection\n"
                                             "Section \"Monitor\"\n  Identifier \"monitor\"\n  HorizSync 5.0-1000.0\n"
                                             "  VertRefresh 5.0-200.0\nEndSection\n"
                                             "Section \"Screen\"\n  Identifier \"screen\"\n  Device \"dummy\"\n"
                                             "  Monitor \"monitor\"\n  DefaultDepth 24\n  SubSection \"Display\"\n"
                                             "    Depth 24\n    Virtual 8192 8192\n  EndSubSection\nEndSection\n";
    // The temporary stream above is destroyed at the end of its statement, so the configuration is
    // written out and closed before the server reads it.
    Launch("Xorg", {"-config", folder_ + "/xorg.conf", "-logfile", folder_ + "/xorg.log", "-novtswitch", "-sharevts"},
           "");
    if (Ok() && !SetOutput(display_, "DUMMY0", width, height, 0, 0)) problem_ = "Xorg's dummy driver took no mode";
    // Ok() looks at display_ alone, so a server that started but took no mode has to lose its name
    // here. pid_ stays set, and the destructor still stops the process.
    if (!problem_.empty()) display_.clear();
}

// Forks the server with -displayfd, which makes it pick a free display number and write it to the
// pipe, then waits up to 20 seconds for that line. On failure display_ stays empty and problem_
// says why; a child that was forked remains in pid_ for the destructor to reap.
void Server::Launch(const std::string& program, std::vector<std::string> options, const std::string& host) {
    const std::string path = FindProgram(program);
    if (path.empty()) {
        const char* package = program == "Xvfb" ? "xvfb" : program == "Xorg" ? "xserver-xorg-core" : "xserver-xephyr";
        problem_ = program + " is not installed (apt-get install " + package + ")";
        return;
    }
    int ready[2];
    if (pipe(ready) != 0) {
        problem_ = "pipe failed";
        return;
    }
    // If fork fails, pid_ is -1 and the code below runs on: with the write end closed the read
    // meets end of file, so the failure is reported as a server that did not start.
    pid_ = fork();
    if (pid_ == 0) {
        // Has the kernel kill the server when the thread that forked it ends, so a crashed test
        // leaves no server behind. It also means that thread has to live as long as the server is
        // needed.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        close(ready[0]);
        const int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, 1);
        dup2(devnull, 2);
        if (!host.empty()) setenv("DISPLAY", host.c_str(), 1);
        // The write end of the pipe stays open across exec, since pipe() sets no close-on-exec
        // flag, and the server is told its number.
        std::vector<std::string> argv = {path, "-displayfd", std::to_string(ready[1])};
        argv.insert(argv.end(), options.begin(), options.end());
        // Without -noreset the server would reset whenever its last client left, and the helpers
        // here connect and disconnect all the time: root properties, atoms and the painted
        // background would be lost between calls.
        argv.insert(argv.end(), {"-nolisten", "tcp", "-noreset"});
        support::ExecProgram(argv);
    }
    // The parent has to drop its copy of the write end, or a server that dies early would never
    // cause an end of file and the loop below would wait out its full 20 seconds.
    close(ready[1]);
    // The server writes its display number when it takes connections.
    std::string number;
    const auto end = Clock::now() + std::chrono::seconds(20);
    pollfd fd{ready[0], POLLIN, 0};
    // The number may arrive in pieces, such as "1" and then "7\n", so reading goes on until the
    // newline.
    while (number.find('\n') == std::string::npos && RemainingMs(end) > 0 && poll(&fd, 1, RemainingMs(end)) > 0) {
        char buffer[32];
        const ssize_t n = read(ready[0], buffer, sizeof buffer);
        if (n <= 0) break;
        number.append(buffer, n);
    }
    close(ready[0]);
    // Digits without a newline may be only part of the number, so they count as a failure too.
    if (number.empty() || number.find('\n') == std::string::npos) {
        problem_ = program + " did not start";
        return;
    }
    // "17\n" becomes ":17".
    display_.assign(1, ':');
    display_.append(number, 0, number.find('\n'));
}

// Waits without a time limit, so `signal` has to be one that ends the server. display_ is kept, so
// Ok() stays true afterwards; pid_ becomes -1 so that the destructor does not signal a process
// number that may since belong to another process.
void Server::Kill(int signal) {
    if (pid_ <= 0) return;
    kill(pid_, signal);
    int status;
    waitpid(pid_, &status, 0);
    pid_ = -1;
}

Server::~Server() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        int status;
        // Gives the server about 2 seconds (200 sleeps of 10 ms) to end by itself; waitpid returns
        // 0 for as long as it runs.
        for (int i = 0; i < 200 && waitpid(pid_, &status, WNOHANG) == 0; ++i) usleep(10000);
        // If the loop has already reaped the child, this call returns -1 rather than 0, and
        // SIGKILL is skipped.
        if (waitpid(pid_, &status, WNOHANG) == 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
        }
    }
    // Comes after the server has ended, because its log is in this folder.
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
}

bool SetOutput(const std::string& display, const std::string& name, int width, int height, int x, int y) {
    if (FindProgram("xrandr").empty()) return false;
    // A width of 0 switches the output off; height and position are then ignored.
    if (width == 0) return Run({"xrandr", "--output", name, "--off"}, display) == 0;
    const std::string mode = std::to_string(width) + "x" + std::to_string(height);
    // A mode of its own for the size, which any output of the dummy takes; made once, added to the output
    // each time (xrandr says so when it has it already).
    const std::string own = "w16-" + mode;
    // The pixel clock is in MHz, for about 30 frames a second with no blanking: 1920 x 1080 gives
    // 62 + 1 = 63. The added 1 keeps small sizes from rounding down to 0. The exit status is
    // ignored, as the mode may exist from an earlier call; the last command decides the result.
    Run({"xrandr", "--newmode", own, std::to_string(30ll * width * height / 1000000 + 1), std::to_string(width),
         std::to_string(width), std::to_string(width), std::to_string(width), std::to_string(height),
         std::to_string(height), std::to_string(height), std::to_string(height)},
        display);
    Run({"xrandr", "--addmode", name, own}, display);
    return Run({"xrandr", "--output", name, "--mode", own, "--pos", std::to_string(x) + "x" + std::to_string(y)},
               display) == 0;
}

// Prepares a private folder, starts weston and polls for up to 20 seconds. socket_ is set only at
// the very end, so Ok() stays false on every early return, while the destructor still cleans up
// whatever was started or created.
Weston::Weston(const std::string& display, int width, int height, int outputs) {
    if (FindProgram("weston").empty()) {
        problem_ = "weston is not installed (apt-get install weston)";
        return;
    }
    // Its runtime folder (made private, as weston asks of XDG_RUNTIME_DIR), settings and log.
    char pattern[] = "/tmp/w16-weston-XXXXXX";
    if (!mkdtemp(pattern)) {
        problem_ = std::string("mkdtemp failed: ") + std::strerror(errno);
        return;
    }
    folder_ = pattern;
    // A plain background, no panel, no lock screen and no animations: nothing of its own moves on the screen.
    std::ofstream(folder_ + "/weston.ini") << "[core]\nidle-time=0\n"
                                              "[shell]\nbackground-color=0xff505050\npanel-position=none\n"
                                              "locking=false\nanimation=none\nstartup-animation=none\n"
                                              "close-animation=none\nfocus-animation=none\n";
    // An empty display name selects the headless backend, and with it the shorter readiness test
    // below.
    const bool headless = display.empty();
    std::vector<std::string> argv = {
        "weston",
        headless ? "--backend=headless-backend.so" : "--backend=x11-backend.so",
        "--use-pixman",
        "--width=" + std::to_string(width),
        "--height=" + std::to_string(height),
        "--socket=wayland-test",
        "--config=" + folder_ + "/weston.ini",
        "--log=" + folder_ + "/weston.log",
    };
    if (outputs > 1) argv.push_back("--output-count=" + std::to_string(outputs));
    const Environment environment = {{"XDG_RUNTIME_DIR", folder_},
                                     {"DISPLAY", headless ? std::nullopt : std::optional(display)},
                                     {"WAYLAND_DISPLAY", std::nullopt},
                                     {"WAYLAND_SOCKET", std::nullopt}};
    weston_ = std::make_unique<Child>(argv, environment);
    // It takes clients once its socket is there; on X its shell is up once its background shows.
    const std::string socket = folder_ + "/wayland-test";
    const auto end = Clock::now() + std::chrono::seconds(20);
    for (;;) {
        struct stat st {};
        const bool listening = stat(socket.c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
        // Headless there is no X screen to capture, so the socket alone has to do.
        if (listening && headless) break;
        // Repeated on each round, because a window may open after an earlier round. With one
        // output there is nothing to move.
        if (listening && outputs > 1) PlaceOutputWindows(display, width);
        if (listening) {
            const Picture screen = Capture(display);
            // A corner of each output away from its cursor, which it shows at the top left until the pointer
            // first moves.
            bool shown = screen.width >= width * outputs && screen.height >= height;
            // The size test above has to come first: a failed Capture gives a picture of 0 x 0,
            // and At() checks no bounds. For two outputs of 800 x 600 the points are (795, 595)
            // and (1595, 595).
            for (int i = 0; shown && i < outputs; ++i)
                shown = screen.At((i + 1) * width - 5, height - 5) == kBackground;
            if (shown) break;
        }
        // An early exit of weston ends the wait at once. Its messages went to the log file, so the
        // start of that file becomes the problem text.
        if (!weston_->Running() || RemainingMs(end) == 0) {
            std::ifstream log(folder_ + "/weston.log");
            std::stringstream text;
            text << log.rdbuf();
            problem_ = "weston did not start: " + text.str().substr(0, 2000);
            return;
        }
        weston_->ReadFor(20);
    }
    socket_ = socket;
}

void Weston::PlaceOutputWindows(const std::string& display, int width) {
    // Weston's windows all open at the X screen's corner; output N goes N widths to the right, where weston's
    // desktop has it.
    PlaceNumberedWindows(display, "Weston Compositor - screen", 0, width);
}

// The process goes first and the folder last, since weston's socket and log are in it. A
// constructor that returned early may have left a folder but no process, hence the two separate
// tests.
Weston::~Weston() {
    if (weston_) {
        weston_->Signal(SIGTERM);
        weston_->WaitExit(5000);
        weston_.reset();
    }
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
}

// Like Weston's constructor, but also changes the user when run as root and needs two sockets: one
// for Wayland clients, one for swaymsg. socket_ and ipc_ are set together, once the background is
// on the screen.
Sway::Sway(const std::string& display) : display_(display) {
    if (FindProgram("sway").empty() || FindProgram("swaymsg").empty()) {
        problem_ = "sway is not installed (apt-get install sway)";
        return;
    }
    char pattern[] = "/tmp/w16-sway-XXXXXX";
    if (!mkdtemp(pattern)) {
        problem_ = std::string("mkdtemp failed: ") + std::strerror(errno);
        return;
    }
    folder_ = pattern;
    const bool root = getuid() == 0;
    if (root && FindProgram("setpriv").empty()) {
        problem_ = "setpriv is not installed (apt-get install util-linux), which runs sway as another user than root";
        return;
    }
    // The same number is written out in the setpriv arguments below; the two have to agree, or
    // sway could not write to its own runtime folder.
    constexpr uid_t kNobody = 65534;
    // Its runtime folder is its user's own, as Wayland asks; root reaches its socket all the same.
    if (root && chown(folder_.c_str(), kNobody, kNobody) != 0) {
        problem_ = std::string("chown failed: ") + std::strerror(errno);
        return;
    }
    // wlroots looks up the atoms it names its windows and hears their closing with only where they exist
    // already, as on a desktop they do: on a fresh X server they are made first.
    if (::Display* x = XOpenDisplay(display.c_str())) {
        for (const char* atom : {"UTF8_STRING", "_NET_WM_NAME", "WM_PROTOCOLS", "WM_DELETE_WINDOW"}) {
            // False means "create it if it does not exist". Atoms belong to the server, not to
            // this connection, so they remain after it closes as long as the server does not
            // reset.
            XInternAtom(x, atom, False);
        }
        XCloseDisplay(x);
    }
    const std::string config = folder_ + "/config";
    std::ofstream(config) << "output * bg #505050 solid_color\n";
    // Under root the file belongs to root while sway runs as another user, so it is made readable
    // for all whatever the umask.
    chmod(config.c_str(), 0644);
    std::vector<std::string> argv = {"sway", "-c", config};
    if (root) argv.insert(argv.begin(), {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"});
    const Environment environment = {{"XDG_RUNTIME_DIR", folder_},      {"DISPLAY", display},
                                     {"WAYLAND_DISPLAY", std::nullopt}, {"WAYLAND_SOCKET", std::nullopt},
                                     {"SWAYSOCK", std::nullopt},        {"WLR_BACKENDS", "x11"},
                                     {"WLR_RENDERER", "pixman"},        {"WLR_X11_OUTPUTS", "1"}};
    sway_ = std::make_unique<Child>(argv, environment);
    const auto end = Clock::now() + std::chrono::seconds(20);
    for (;;) {
        std::string socket, ipc;
        // The socket names are not known beforehand, so the folder is searched by prefix. Testing
        // for a socket matters, because libwayland puts a lock file beside its socket whose name
        // starts the same way.
        for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
            const std::string name = entry.path().filename();
            if (entry.is_socket() && name.rfind("wayland-", 0) == 0) socket = entry.path();
            if (entry.is_socket() && name.rfind("sway-ipc.", 0) == 0) ipc = entry.path();
        }
        if (!socket.empty() && !ipc.empty()) {
            const Picture screen = Capture(display);
            // Size before pixel, as At() checks no bounds; the point looked at is (1019, 763),
            // near the bottom right of the first output.
            if (screen.width >= kWidth && screen.height >= kHeight &&
                screen.At(kWidth - 5, kHeight - 5) == kBackground) {
                socket_ = socket;
                ipc_ = ipc;
                return;
            }
        }
        if (!sway_->Running() || RemainingMs(end) == 0) {
            problem_ = "sway did not start: " + sway_->Errors().substr(0, 2000);
            return;
        }
        sway_->ReadFor(20);
    }
}

Sway::~Sway() {
    if (sway_) {
        sway_->Signal(SIGTERM);
        sway_->WaitExit(5000);
        sway_.reset();
    }
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
}

// Names the socket explicitly, so the command reaches this sway and no other one running. ipc_ is
// filled only when the constructor succeeded, so check Ok() first.
int Sway::Message(const std::vector<std::string>& args) {
    std::vector<std::string> argv = {"swaymsg", "-s", ipc_};
    argv.insert(argv.end(), args.begin(), args.end());
    return Run(argv, display_);
}

// These windows are numbered from 1, unlike weston's, which start at 0.
void Sway::PlaceOutputWindows() { PlaceNumberedWindows(display_, "wlroots - X11-", 1, kWidth); }

void Sway::Unplug(int n) {
    ::Display* x = XOpenDisplay(display_.c_str());
    if (!x) return;
    for (const auto& [window, number] : NumberedWindows(x, "wlroots - X11-")) {
        if (number != n) continue;
        XEvent close{};
        // A WM_DELETE_WINDOW message asks the client to close the window itself; destroying the
        // window from here would give it no say.
        close.xclient.type = ClientMessage;
        close.xclient.window = window;
        close.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
        close.xclient.format = 32;
        close.xclient.data.l[0] = static_cast<long>(XInternAtom(x, "WM_DELETE_WINDOW", False));
        close.xclient.data.l[1] = CurrentTime;
        // With an empty event mask, the X server delivers the event to the client that created the
        // window.
        XSendEvent(x, window, False, NoEventMask, &close);
    }
    // Waits until the X server has taken the event, not until sway has acted on it; a test has to
    // wait for the output to disappear.
    XSync(x, False);
    XCloseDisplay(x);
}

// Waits for at most 20 seconds. Output is copied only when `out` is given.
int Run(const std::vector<std::string>& argv, const std::string& display, std::string* out, const Environment& extra) {
    Environment environment = {{"DISPLAY", display}};
    environment.insert(environment.end(), extra.begin(), extra.end());
    Process child(argv, environment);
    const int status = child.WaitExit(20000);
    if (out) *out = child.Output();
    return status;
}

// On failure the picture stays 0 x 0 with no pixels, so callers compare the size before they use
// At(). A window other than the root has to be mapped and wholly on the screen, or XGetImage
// raises a BadMatch error.
Picture Capture(const std::string& display, unsigned long window) {
    Picture picture;
    ::Display* x = XOpenDisplay(display.c_str());
    if (!x) return picture;
    const Window w = window ? window : DefaultRootWindow(x);
    XWindowAttributes a;
    if (XGetWindowAttributes(x, w, &a)) {
        XImage* image = XGetImage(x, w, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
        if (image) {
            picture.width = a.width;
            picture.height = a.height;
            picture.pixels.resize(static_cast<size_t>(a.width) * a.height);
            // Each channel scaled to 8 bits, whatever the depth.
            auto channel = [](unsigned long pixel, unsigned long mask) -> uint32_t {
                // An empty mask would make the loop below run on without finding a bit, and the
                // division would be by 0.
                if (!mask) return 0;
                int shift = 0;
                while (!((mask >> shift) & 1)) ++shift;
                const unsigned long max = mask >> shift;
                // For a 16-bit screen's red mask 0xF800, shift is 11 and max is 31: a value of 31
                // gives 255, and 10 gives 82. No 5-bit value gives 80 (0x50), so the compositors'
                // exact match with kBackground needs a screen with 8 bits a channel.
                return static_cast<uint32_t>(((pixel & mask) >> shift) * 255 / max);
            };
            for (int y = 0; y < a.height; ++y) {
                for (int px = 0; px < a.width; ++px) {
                    const unsigned long p = XGetPixel(image, px, y);
                    // Stored row by row, the order At() reads. XGetPixel takes care of the image's
                    // byte order and line padding.
                    picture.pixels[static_cast<size_t>(y) * a.width + px] = channel(p, image->red_mask) << 16 |
                                                                            channel(p, image->green_mask) << 8 |
                                                                            channel(p, image->blue_mask);
                }
            }
            XDestroyImage(image);
        }
    }
    XCloseDisplay(x);
    return picture;
}

// A display that cannot be opened gives false for both, just like grabs held by another client.
GrabTry TryToGrab(const std::string& display) {
    GrabTry result;
    ::Display* x = XOpenDisplay(display.c_str());
    if (!x) return result;
    const Window root = DefaultRootWindow(x);
    result.keyboard = XGrabKeyboard(x, root, False, GrabModeAsync, GrabModeAsync, CurrentTime) == GrabSuccess;
    result.pointer = XGrabPointer(x, root, False, ButtonPressMask, GrabModeAsync, GrabModeAsync, None, None,
                                  CurrentTime) == GrabSuccess;
    XCloseDisplay(x);  // lets go of what it took
    return result;
}

bool CursorShows(const std::string& display) {
    ::Display* x = XOpenDisplay(display.c_str());
    if (!x) return false;
    bool shows = false;
    if (XFixesCursorImage* image = XFixesGetCursorImage(x)) {
        // The pixels are ARGB in longs: a hidden cursor is one whose every pixel is transparent.
        for (int i = 0; i < image->width * image->height && !shows; ++i) shows = (image->pixels[i] >> 24) != 0;
        XFree(image);
    }
    XCloseDisplay(x);
    return shows;
}

std::vector<unsigned long> RootWindowList(const std::string& display, const std::string& name) {
    std::vector<unsigned long> windows;
    ::Display* x = XOpenDisplay(display.c_str());
    if (!x) return windows;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const Atom property = XInternAtom(x, name.c_str(), False);
    // Reads at most 1024 entries; a longer list is cut there. Asking for XA_WINDOW means that a
    // property of another type yields no items.
    if (XGetWindowProperty(x, DefaultRootWindow(x), property, 0, 1024, False, XA_WINDOW, &type, &format, &count, &after,
                           &data) == Success &&
        type == XA_WINDOW && format == 32) {
        // Xlib hands over format 32 items as C longs, 8 bytes each on 64-bit Linux, so reading
        // them as uint32_t would be wrong.
        const auto* ids = reinterpret_cast<const unsigned long*>(data);
        windows.assign(ids, ids + count);
    }
    if (data) XFree(data);
    XCloseDisplay(x);
    return windows;
}

// `window` has to exist: otherwise the server answers with BadWindow, on which Xlib's default
// error handler ends the program.
std::vector<long> Property32(const std::string& display, unsigned long window, const std::string& name) {
    std::vector<long> items;
    ::Display* x = XOpenDisplay(display.c_str());
    if (!x) return items;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // The limit is 1 << 20 items of 32 bits, 4 MiB, which leaves ample room for icons: one of 256
    // x 256 takes 65538 items with its width and height.
    if (XGetWindowProperty(x, window, XInternAtom(x, name.c_str(), False), 0, 1 << 20, False, AnyPropertyType, &type,
                           &format, &count, &after, &data) == Success &&
        format == 32) {
        const auto* values = reinterpret_cast<const long*>(data);
        items.assign(values, values + count);
    }
    if (data) XFree(data);
    XCloseDisplay(x);
    return items;
}

std::vector<unsigned long> Stacking(const std::string& display) {
    std::vector<unsigned long> windows;
    ::Display* x = XOpenDisplay(display.c_str());
    if (!x) return windows;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    // XQueryTree lists children from bottom to top, unmapped ones included, so the last entry need
    // not be visible.
    if (XQueryTree(x, DefaultRootWindow(x), &root, &parent, &children, &count))
        windows.assign(children, children + count);
    if (children) XFree(children);
    XCloseDisplay(x);
    return windows;
}

std::vector<unsigned long> VisibleWindows(const std::string& display, pid_t pid) {
    std::string found;
    // The exit status is ignored because xdotool also fails when it finds nothing, which here is
    // just an empty list. It matches windows by their _NET_WM_PID property, so a window without
    // one is not found.
    Run({"xdotool", "search", "--onlyvisible", "--pid", std::to_string(pid)}, display, &found);
    std::vector<unsigned long> windows;
    std::stringstream lines(found);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty()) windows.push_back(std::stoul(line));
    }
    return windows;
}

ScreenMode::ScreenMode(const std::string& display) : x_(XOpenDisplay(display.c_str())) {}

ScreenMode::~ScreenMode() {
    if (x_) XCloseDisplay(x_);
}

// Looks for a mode of the wanted size, makes one if there is none, then sets the screen size and
// the output's mode. Only the first output is used, on the CRTC it already has.
bool ScreenMode::Set(int width, int height) {
    if (!x_) return false;
    const Window root = DefaultRootWindow(x_);
    XRRScreenResources* res = XRRGetScreenResources(x_, root);
    if (!res || res->noutput < 1) return false;
    RROutput output = res->outputs[0];
    XRROutputInfo* info = XRRGetOutputInfo(x_, res, output);
    RRMode mode = None;
    for (int i = 0; i < res->nmode; ++i) {
        if (static_cast<int>(res->modes[i].width) == width && static_cast<int>(res->modes[i].height) == height) {
            mode = res->modes[i].id;
        }
    }
    if (mode == None) {
        std::string name = "w16-" + std::to_string(width) + "x" + std::to_string(height);
        XRRModeInfo m{};
        m.width = width;
        m.height = height;
        // The totals equal the visible size, so there is no blanking and this clock means 60 Hz:
        // 1280 x 720 gives 55,296,000.
        m.dotClock = 60ul * width * height;
        m.hTotal = width;
        m.vTotal = height;
        // XRRModeInfo only points at the text, so `name` has to live until XRRCreateMode returns.
        m.name = name.data();
        m.nameLength = static_cast<unsigned int>(name.size());
        mode = XRRCreateMode(x_, root, &m);
        XRRAddOutputMode(x_, output, mode);
        XRRFreeScreenResources(res);
        // XRRSetCrtcConfig passes on the configuration timestamp held in `res`, so the list is
        // read again after the mode is added.
        res = XRRGetScreenResources(x_, root);
    }
    // The screen is never smaller than what the output shows: grown first, shrunk after.
    const int mm = 4;  // pixels a millimetre, near enough
    Window ignored;
    int x = 0, y = 0;
    unsigned int w = 0, h = 0, border = 0, depth = 0;
    // Asks the server for the current size, since DisplayWidth and DisplayHeight give values that
    // Xlib keeps on the client side and that an earlier resize can leave out of date.
    XGetGeometry(x_, root, &ignored, &x, &y, &w, &h, &border, &depth);
    const bool grow = width > static_cast<int>(w) || height > static_cast<int>(h);
    if (grow) XRRSetScreenSize(x_, root, width, height, width / mm, height / mm);
    const Status status = XRRSetCrtcConfig(x_, res, info->crtc, CurrentTime, 0, 0, mode, RR_Rotate_0, &output, 1);
    if (!grow) XRRSetScreenSize(x_, root, width, height, width / mm, height / mm);
    XSync(x_, False);
    XRRFreeOutputInfo(info);
    XRRFreeScreenResources(res);
    return status == RRSetConfigSuccess;
}

void PaintRoot(const std::string& display, uint32_t colour) {
    ::Display* x = XOpenDisplay(display.c_str());
    if (!x) return;
    // The colour is used directly as a pixel value, so 0xRRGGBB comes out as written on a 24-bit
    // TrueColor screen. Setting the background repaints nothing by itself; the clear does that.
    XSetWindowBackground(x, DefaultRootWindow(x), colour);
    XClearWindow(x, DefaultRootWindow(x));
    XCloseDisplay(x);
}

bool AddKey(const std::string& display, unsigned long keysym) {
    ::Display* x = XOpenDisplay(display.c_str());
    if (!x) return false;
    int low = 0, high = 0, perKey = 0;
    XDisplayKeycodes(x, &low, &high);
    // The map is one flat array with perKey entries for each keycode, starting at `low`: with low
    // = 8 and perKey = 7, keycode 255 starts at entry 247 * 7 = 1729.
    KeySym* map = XGetKeyboardMapping(x, low, high - low + 1, &perKey);
    bool added = false;
    for (int code = high; code >= low && !added; --code) {
        bool empty = true;
        // A keycode is free only if all its entries are NoSymbol; one symbol at a shifted level is
        // enough to rule it out.
        for (int i = 0; i < perKey; ++i) empty &= map[(code - low) * perKey + i] == NoSymbol;
        if (!empty) continue;
        // The same symbol without and with Shift, so the key gives `keysym` in either state.
        KeySym symbols[2] = {keysym, keysym};
        XChangeKeyboardMapping(x, code, 2, symbols, 1);
        added = true;
    }
    XFree(map);
    // The new mapping is in force on the server before the caller goes on to press the key.
    XSync(x, False);
    XCloseDisplay(x);
    return added;
}

bool SaveScreenshot(const std::string& display, const std::string& path) {
    if (FindProgram("xwd").empty() || FindProgram("convert").empty()) return false;
    const std::string dump = path + ".xwd";
    if (Run({"xwd", "-root", "-silent", "-out", dump}, display) != 0) return false;
    // The "png:" prefix fixes the format whatever extension `path` has.
    const bool ok = Run({"convert", "xwd:" + dump, "png:" + path}, display) == 0;
    unlink(dump.c_str());
    return ok;
}

}  // namespace xvfb
