#include "harness.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace xvfb {

namespace {

using Clock = std::chrono::steady_clock;

int RemainingMs(Clock::time_point end) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

[[noreturn]] void Exec(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    std::fprintf(stderr, "cannot run %s: %s\n", args[0], std::strerror(errno));
    _exit(127);
}

void Apply(const Environment& environment) {
    for (const auto& [name, value] : environment) {
        if (value) {
            setenv(name.c_str(), value->c_str(), 1);
        } else {
            unsetenv(name.c_str());
        }
    }
}

int Decode(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status); }

}  // namespace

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

Child::Child(const std::vector<std::string>& argv, const Environment& environment) {
    int out[2], err[2];
    if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
        dup2(out[1], 1);
        dup2(err[1], 2);
        Apply(environment);
        Exec(argv);
    }
    close(out[1]);
    close(err[1]);
    out_ = out[0];
    err_ = err[0];
    fcntl(out_, F_SETFL, O_NONBLOCK);
    fcntl(err_, F_SETFL, O_NONBLOCK);
}

Child::~Child() {
    if (Running()) {
        kill(pid_, SIGKILL);
        WaitExit(5000);
    }
    if (out_ >= 0) close(out_);
    if (err_ >= 0) close(err_);
}

void Child::Read(int timeoutMs) {
    pollfd fds[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
    if (poll(fds, 2, timeoutMs) <= 0) return;
    char buffer[4096];
    ssize_t n;
    while ((n = read(out_, buffer, sizeof buffer)) > 0) {
        partial_.append(buffer, n);
        for (size_t end; (end = partial_.find('\n')) != std::string::npos;) {
            lines_.push_back(partial_.substr(0, end));
            partial_.erase(0, end + 1);
        }
    }
    while ((n = read(err_, buffer, sizeof buffer)) > 0) errors_.append(buffer, n);
}

bool Child::WaitForLine(const std::string& line, int timeoutMs, size_t from) {
    const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    size_t seen = from;
    for (;;) {
        for (; seen < lines_.size(); ++seen) {
            if (lines_[seen] == line) return true;
        }
        if (RemainingMs(end) == 0) return false;
        if (!Running()) {
            Read(0);
            for (; seen < lines_.size(); ++seen) {
                if (lines_[seen] == line) return true;
            }
            return false;
        }
        Read(std::min(RemainingMs(end), 50));
    }
}

void Child::ReadFor(int ms) {
    const auto end = Clock::now() + std::chrono::milliseconds(ms);
    while (RemainingMs(end) > 0 && Running()) Read(std::min(RemainingMs(end), 50));
    Read(0);
}

std::string Child::Output() const {
    std::string all;
    for (const std::string& l : lines_) all += l + "\n";
    return all + partial_;
}

std::string Child::Errors() {
    Read(0);
    return errors_;
}

void Child::Signal(int signal) {
    if (Running()) kill(pid_, signal);
}

bool Child::Running() {
    if (pid_ <= 0 || status_ >= 0) return false;
    int status;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
        status_ = Decode(status);
        return false;
    }
    return true;
}

int Child::WaitExit(int timeoutMs) {
    const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (Running()) {
        if (RemainingMs(end) == 0) return -1;
        Read(std::min(RemainingMs(end), 20));
    }
    Read(0);
    return status_;
}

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
        close(ready[0]);
        const int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, 1);
        dup2(devnull, 2);
        std::vector<std::string> argv = {xvfb, "-displayfd", std::to_string(ready[1]), "-screen", "0",
                                         std::to_string(width) + "x" + std::to_string(height) + "x" +
                                             std::to_string(depth),
                                         "-nolisten", "tcp", "-noreset"};
        argv.insert(argv.end(), extra.begin(), extra.end());
        Exec(argv);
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

int Run(const std::vector<std::string>& argv, const std::string& display, std::string* out,
        const Environment& extra) {
    Environment environment = {{"DISPLAY", display}};
    environment.insert(environment.end(), extra.begin(), extra.end());
    Child child(argv, environment);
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
