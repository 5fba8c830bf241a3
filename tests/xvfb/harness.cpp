#include "harness.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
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

int RemainingMs(Clock::time_point end) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

}  // namespace

Server::Server(int width, int height, int depth, const std::vector<std::string>& extra) {
    const std::string xvfb = FindProgram("Xvfb");
    if (xvfb.empty()) {
        problem_ = "Xvfb is not installed (apt-get install xvfb)";
        return;
    }
    int ready[2];
    if (pipe(ready) != 0) {
        problem_ = "pipe failed";
        return;
    }
    pid_ = fork();
    if (pid_ == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        close(ready[0]);
        const int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, 1);
        dup2(devnull, 2);
        std::vector<std::string> argv = {xvfb, "-displayfd", std::to_string(ready[1]), "-screen", "0",
                                         std::to_string(width) + "x" + std::to_string(height) + "x" +
                                             std::to_string(depth),
                                         "-nolisten", "tcp", "-noreset"};
        argv.insert(argv.end(), extra.begin(), extra.end());
        support::ExecProgram(argv);
    }
    close(ready[1]);
    // Xvfb writes its display number when it takes connections.
    std::string number;
    const auto end = Clock::now() + std::chrono::seconds(20);
    pollfd fd{ready[0], POLLIN, 0};
    while (number.find('\n') == std::string::npos && RemainingMs(end) > 0 && poll(&fd, 1, RemainingMs(end)) > 0) {
        char buffer[32];
        const ssize_t n = read(ready[0], buffer, sizeof buffer);
        if (n <= 0) break;
        number.append(buffer, n);
    }
    close(ready[0]);
    if (number.empty() || number.find('\n') == std::string::npos) {
        problem_ = "Xvfb did not start";
        return;
    }
    display_.assign(1, ':');
    display_.append(number, 0, number.find('\n'));
}

Server::~Server() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status;
    for (int i = 0; i < 200 && waitpid(pid_, &status, WNOHANG) == 0; ++i) usleep(10000);
    if (waitpid(pid_, &status, WNOHANG) == 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, &status, 0);
    }
}

Weston::Weston(const std::string& display, int width, int height) {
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
    const bool headless = display.empty();
    const std::vector<std::string> argv = {
        "weston",
        headless ? "--backend=headless-backend.so" : "--backend=x11-backend.so",
        "--use-pixman",
        "--width=" + std::to_string(width),
        "--height=" + std::to_string(height),
        "--socket=wayland-test",
        "--config=" + folder_ + "/weston.ini",
        "--log=" + folder_ + "/weston.log",
    };
    const Environment environment = {{"XDG_RUNTIME_DIR", folder_},
                                     {"DISPLAY", headless ? std::nullopt : std::optional(display)},
                                     {"WAYLAND_DISPLAY", std::nullopt},
                                     {"WAYLAND_SOCKET", std::nullopt}};
    weston_ = std::make_unique<Child>(argv, environment);
    // It takes clients once its socket is there; on X its shell is up once its background shows.
    const std::string socket = folder_ + "/wayland-test";
    const auto end = Clock::now() + std::chrono::seconds(20);
    for (;;) {
        struct stat st{};
        const bool listening = stat(socket.c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
        if (listening && headless) break;
        if (listening) {
            const Picture screen = Capture(display);
            // A corner away from its cursor, which it shows at the top left until the pointer first moves.
            if (screen.width >= width && screen.height >= height && screen.At(width - 5, height - 5) == kBackground) break;
        }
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

Weston::~Weston() {
    if (weston_) {
        weston_->Signal(SIGTERM);
        weston_->WaitExit(5000);
        weston_.reset();
    }
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
}

int Run(const std::vector<std::string>& argv, const std::string& display, std::string* out,
        const Environment& extra) {
    Environment environment = {{"DISPLAY", display}};
    environment.insert(environment.end(), extra.begin(), extra.end());
    Process child(argv, environment);
    const int status = child.WaitExit(20000);
    if (out) *out = child.Output();
    return status;
}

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
                if (!mask) return 0;
                int shift = 0;
                while (!((mask >> shift) & 1)) ++shift;
                const unsigned long max = mask >> shift;
                return static_cast<uint32_t>(((pixel & mask) >> shift) * 255 / max);
            };
            for (int y = 0; y < a.height; ++y) {
                for (int px = 0; px < a.width; ++px) {
                    const unsigned long p = XGetPixel(image, px, y);
                    picture.pixels[static_cast<size_t>(y) * a.width + px] =
                        channel(p, image->red_mask) << 16 | channel(p, image->green_mask) << 8 |
                        channel(p, image->blue_mask);
                }
            }
            XDestroyImage(image);
        }
    }
    XCloseDisplay(x);
    return picture;
}

bool AddKey(const std::string& display, unsigned long keysym) {
    ::Display* x = XOpenDisplay(display.c_str());
    if (!x) return false;
    int low = 0, high = 0, perKey = 0;
    XDisplayKeycodes(x, &low, &high);
    KeySym* map = XGetKeyboardMapping(x, low, high - low + 1, &perKey);
    bool added = false;
    for (int code = high; code >= low && !added; --code) {
        bool empty = true;
        for (int i = 0; i < perKey; ++i) empty &= map[(code - low) * perKey + i] == NoSymbol;
        if (!empty) continue;
        KeySym symbols[2] = {keysym, keysym};
        XChangeKeyboardMapping(x, code, 2, symbols, 1);
        added = true;
    }
    XFree(map);
    XSync(x, False);
    XCloseDisplay(x);
    return added;
}

bool SaveScreenshot(const std::string& display, const std::string& path) {
    if (FindProgram("xwd").empty() || FindProgram("convert").empty()) return false;
    const std::string dump = path + ".xwd";
    if (Run({"xwd", "-root", "-silent", "-out", dump}, display) != 0) return false;
    const bool ok = Run({"convert", "xwd:" + dump, "png:" + path}, display) == 0;
    unlink(dump.c_str());
    return ok;
}

}  // namespace xvfb
