// Runs one program on an X server of its own and measures what it costs to keep running:
//   measure [--seconds N] [--warm-up S] [--size WxH] [--until RRGGBB] [--env NAME=VALUE]... -- PROGRAM ARGS...
// Starts Xvfb (WxH, 24 bits) with a grey root window, starts PROGRAM on it, takes the time until the
// middle of the screen first changes from the grey (the program's first frame), lets it settle for S
// seconds (default 2), then counts for N seconds (default 20) the CPU time and the context switches of the
// program (all its threads) and the CPU time of the server, with perf's software counters; then ends the
// program with SIGTERM and the server. Prints one line of tab-separated figures:
//   client_cpu_ms  server_cpu_ms  context_switches  peak_rss_kb  first_frame_ms  startup_cpu_ms  exit_status
//   screen_shared_kb
// client_cpu_ms, server_cpu_ms and context_switches are over the N seconds; startup_cpu_ms is the program's
// CPU time outside them (its start-up and settling; the kernel's total at exit less the counted part).
// First frame is -1 when the middle never changed. --seconds 0 ends the program at its first frame and
// counts nothing (-1): a start-up alone. --until RRGGBB waits instead for the middle to show that colour,
// for a program whose first frame is not yet what is timed (a desktop window before the dialog on it).
// --wayland runs the program on weston instead, in a window that covers the Xvfb (weston's X11 backend, its
// software renderer, a plain background of another grey), with WAYLAND_DISPLAY as its only display; the
// server is then weston, and what the Xvfb spends on showing weston's window is not counted. --outputs N gives
// weston N outputs of WxH side by side (in an Xvfb N times as wide), as monitors are. After the exit status
// comes the shared memory that the program holds mapped for its screen at the end of the count (its memory
// files named w16-screen), in kB.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "xvfb_server.h"

namespace {

using running::Clock;
using running::Exec;
using running::kGrey;
using running::Ms;

constexpr unsigned long kWestonGrey = 0x707070;
// How often the middle of the screen is looked at: often enough to time the first frame to a few
// milliseconds, seldom enough not to hold up the X server that the program is starting on.
constexpr useconds_t kPollUs = 4000;

struct Counted {
    double cpuMs = -1;
    long switches = -1;
};

// perf stat on process `pid` (all its threads) for `seconds`, started now; its pid, its report on `out`.
pid_t StartCounting(pid_t pid, int seconds, int& out) {
    int report[2];
    if (pipe(report) != 0) return -1;
    const pid_t perf = fork();
    if (perf == 0) {
        close(report[0]);
        dup2(report[1], 2);
        const int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, 1);
        Exec({"perf", "stat", "-x,", "-e", "task-clock,context-switches", "-p", std::to_string(pid), "--", "sleep",
              std::to_string(seconds)});
    }
    close(report[1]);
    out = report[0];
    return perf;
}

// Reads perf's CSV lines: "4.32,msec,task-clock,..." and "52,,context-switches,...".
Counted FinishCounting(pid_t perf, int in) {
    std::string text;
    char buffer[4096];
    ssize_t n;
    while ((n = read(in, buffer, sizeof buffer)) > 0) text.append(buffer, n);
    close(in);
    int status;
    waitpid(perf, &status, 0);
    Counted c;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.find(",task-clock") != std::string::npos) c.cpuMs = std::atof(line.c_str());
        if (line.find(",context-switches") != std::string::npos) c.switches = std::atol(line.c_str());
    }
    return c;
}

// Waits for `pid` with its resource use; SIGKILL after `graceMs`.
int Reap(pid_t pid, int graceMs, rusage& usage) {
    int status = 0;
    for (int waited = 0;; waited += 10) {
        const pid_t r = wait4(pid, &status, WNOHANG, &usage);
        if (r == pid) break;
        if (waited >= graceMs) {
            kill(pid, SIGKILL);
            wait4(pid, &status, 0, &usage);
            break;
        }
        usleep(10 * 1000);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// The middle pixel of the root window.
unsigned long Middle(::Display* x, int cx, int cy) {
    XImage* image = XGetImage(x, DefaultRootWindow(x), cx, cy, 1, 1, AllPlanes, ZPixmap);
    const unsigned long pixel = image ? XGetPixel(image, 0, 0) & 0xFFFFFF : kGrey;
    if (image) XDestroyImage(image);
    return pixel;
}

// Starts weston on X display `display` at `size` with its runtime folder `folder`; its pid and, once its
// desktop shows, the path of its socket.
// Moves weston's output windows, which all open at the X screen's corner, side by side as its desktop has them.
void PlaceWestonOutputs(::Display* x, int width) {
    Window root, parent, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(x, DefaultRootWindow(x), &root, &parent, &children, &count)) return;
    const std::string prefix = "Weston Compositor - screen";
    for (unsigned int i = 0; i < count; ++i) {
        Atom type = None;
        int format = 0;
        unsigned long length = 0, after = 0;
        unsigned char* name = nullptr;
        if (XGetWindowProperty(x, children[i], XInternAtom(x, "_NET_WM_NAME", False), 0, 256, False, AnyPropertyType,
                               &type, &format, &length, &after, &name) != Success ||
            !name) {
            continue;
        }
        const std::string title(reinterpret_cast<const char*>(name), length);
        XFree(name);
        if (title.rfind(prefix, 0) == 0)
            XMoveWindow(x, children[i], std::atoi(title.c_str() + prefix.size()) * width, 0);
    }
    if (children) XFree(children);
    XSync(x, False);
}

// The shared memory that process `pid` holds mapped from its memory files named w16-screen, in kB.
long ScreenSharedKb(pid_t pid) {
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    long kb = 0;
    for (std::string line; std::getline(maps, line);) {
        if (line.find("/memfd:w16-screen") == std::string::npos) continue;
        unsigned long from = 0, to = 0;
        if (std::sscanf(line.c_str(), "%lx-%lx", &from, &to) == 2) kb += static_cast<long>((to - from) / 1024);
    }
    return kb;
}

pid_t StartWeston(const std::string& display, const std::string& size, int outputs, const std::string& folder,
                  ::Display* x, int cx, int cy, std::string& socket) {
    std::ofstream(folder + "/weston.ini") << "[core]\nidle-time=0\n[shell]\nbackground-color=0xff707070\n"
                                             "panel-position=none\nlocking=false\nanimation=none\n"
                                             "startup-animation=none\n";
    const std::string width = size.substr(0, size.find('x')), height = size.substr(size.find('x') + 1);
    const pid_t weston = fork();
    if (weston == 0) {
        setenv("DISPLAY", display.c_str(), 1);
        setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        const int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, 1);
        dup2(devnull, 2);
        Exec({"weston", "--backend=x11-backend.so", "--use-pixman", "--width=" + width, "--height=" + height,
              "--output-count=" + std::to_string(outputs), "--socket=wayland-measure",
              "--config=" + folder + "/weston.ini", "--log=" + folder + "/weston.log"});
    }
    const std::string path = folder + "/wayland-measure";
    for (int waited = 0; waited < 20000; waited += 10) {
        struct stat st {};
        if (outputs > 1) PlaceWestonOutputs(x, std::atoi(width.c_str()));
        if (stat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode) && Middle(x, cx, cy) == kWestonGrey) {
            socket = path;
            break;
        }
        if (waitpid(weston, nullptr, WNOHANG) == weston) break;
        usleep(10 * 1000);
    }
    return weston;
}

double CpuMs(const rusage& u) {
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000.0 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1000.0;
}

}  // namespace

int main(int argc, char** argv) {
    int seconds = 20;
    int warmUp = 2;
    std::string size = "1920x1080";
    std::vector<std::string> env, program;
    bool wayland = false;
    int outputs = 1;
    long until = -1;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--seconds" && i + 1 < argc) {
            seconds = std::atoi(argv[++i]);
        } else if (a == "--size" && i + 1 < argc) {
            size = argv[++i];
        } else if (a == "--env" && i + 1 < argc) {
            env.push_back(argv[++i]);
        } else if (a == "--until" && i + 1 < argc) {
            until = std::strtol(argv[++i], nullptr, 16);
        } else if (a == "--wayland") {
            wayland = true;
        } else if (a == "--outputs" && i + 1 < argc) {
            outputs = std::max(1, std::atoi(argv[++i]));
        } else if (a == "--warm-up" && i + 1 < argc) {
            warmUp = std::atoi(argv[++i]);
        } else if (a == "--") {
            program.assign(argv + i + 1, argv + argc);
            break;
        }
    }
    if (program.empty() || seconds < 0) {
        std::fprintf(stderr,
                     "usage: measure [--seconds N] [--warm-up S] [--size WxH] [--until RRGGBB] [--wayland] "
                     "[--outputs N] [--env NAME=VALUE]... -- PROGRAM ARGS...\n");
        return 2;
    }

    std::string display;
    // With several outputs, the Xvfb holds them side by side.
    const int outputWidth = std::atoi(size.substr(0, size.find('x')).c_str());
    const std::string serverSize = std::to_string(outputWidth * outputs) + size.substr(size.find('x'));
    const pid_t server = running::StartXvfb(wayland ? serverSize : size, display);
    if (server < 0) return 1;

    ::Display* x = XOpenDisplay(display.c_str());
    if (!x) return 1;
    const Window root = DefaultRootWindow(x);
    XSetWindowBackground(x, root, kGrey);
    XClearWindow(x, root);
    XSync(x, False);
    const int cx = DisplayWidth(x, DefaultScreen(x)) / 2;
    const int cy = DisplayHeight(x, DefaultScreen(x)) / 2;

    char folder[] = "/tmp/w16-measure-XXXXXX";
    pid_t weston = -1;
    std::string socket;
    if (wayland) {
        // Weston draws its own cursor where the X pointer enters its window: not in the middle, where the
        // X server starts it, which is where the first frame is looked for.
        XWarpPointer(x, None, root, 0, 0, 0, 0, 2 * cx - 1, 2 * cy - 1);
        XSync(x, False);
        if (!mkdtemp(folder)) return 1;
        weston = StartWeston(display, size, outputs, folder, x, cx, cy, socket);
        if (socket.empty()) {
            std::fprintf(stderr, "measure: weston did not start (see %s/weston.log)\n", folder);
            kill(weston, SIGKILL);
            kill(server, SIGKILL);
            return 1;
        }
    }
    const unsigned long before = wayland ? kWestonGrey : kGrey;
    // The server settles first (its keyboard map is compiled as clients first ask), so that the program's
    // start-up is the program's own.
    usleep(500 * 1000);
    const Clock::time_point start = Clock::now();
    const pid_t client = fork();
    if (client == 0) {
        if (wayland) {
            unsetenv("DISPLAY");
            setenv("WAYLAND_DISPLAY", socket.c_str(), 1);
        } else {
            setenv("DISPLAY", display.c_str(), 1);
        }
        for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
        const int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, 1);
        Exec(program);
    }
    double firstFrame = -1;
    // Until the middle of the screen changes (or shows the colour waited for), or for the warm-up at most.
    while (Ms(Clock::now() - start) < warmUp * 1000.0) {
        const unsigned long middle = Middle(x, cx, cy);
        if (until < 0 ? middle != before : middle == static_cast<unsigned long>(until)) {
            firstFrame = Ms(Clock::now() - start);
            break;
        }
        usleep(kPollUs);
    }
    XCloseDisplay(x);
    Counted clientCount, serverCount;
    if (seconds > 0) {
        const auto counting = start + std::chrono::seconds(warmUp);
        while (Clock::now() < counting)
            usleep(static_cast<useconds_t>(std::max(1.0, Ms(counting - Clock::now())) * 1000));
        int clientReport = -1, serverReport = -1;
        const pid_t clientPerf = StartCounting(client, seconds, clientReport);
        const pid_t serverPerf = StartCounting(wayland ? weston : server, seconds, serverReport);
        clientCount = FinishCounting(clientPerf, clientReport);
        serverCount = FinishCounting(serverPerf, serverReport);
    }

    const long shared = ScreenSharedKb(client);
    kill(client, SIGTERM);
    rusage clientUse{}, serverUse{};
    const int status = Reap(client, 3000, clientUse);
    if (wayland) {
        rusage westonUse{};
        kill(weston, SIGTERM);
        Reap(weston, 3000, westonUse);
        std::filesystem::remove_all(folder);
    }
    kill(server, SIGTERM);
    Reap(server, 3000, serverUse);
    const double startup = clientCount.cpuMs >= 0 ? std::max(0.0, CpuMs(clientUse) - clientCount.cpuMs) : -1;
    std::printf("%.2f\t%.2f\t%ld\t%ld\t%.0f\t%.0f\t%d\t%ld\n", clientCount.cpuMs, serverCount.cpuMs,
                clientCount.switches, clientUse.ru_maxrss, firstFrame, startup, status, shared);
    return 0;
}
