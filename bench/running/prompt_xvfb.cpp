// The unlock prompt's cost on a real X server. A protected saver runs full screen on an Xvfb of its own with
// a password stored; a key (xdotool) brings its prompt up, then keys are typed into the prompt's field and
// taken out again, and the program's CPU time is read from the kernel's account of its threads
// (/proc/PID/task/*/sched) around each: from the key sent to the prompt seen on the screen, and per
// keystroke. What the saver spends meanwhile without input (its animation, and the caret's blinking once
// the prompt is up) is measured alone just before, at the same state, and taken off.
//
//   prompt_xvfb [--size WxH] [--rounds N] -- PROGRAM /s
//
// Prints a line per round and the medians: the prompt's CPU ms, the time from the key to the prompt on the
// screen (xdotool's own start included), and the CPU ms per keystroke. Needs Xvfb and xdotool.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "protected_profile.h"
#include "xvfb_server.h"

namespace {

using running::Clock;
using running::Exec;
using running::kGrey;
using running::Ms;

constexpr unsigned long kCaptionNavy = 0x000080;
// The prompt's active caption: navy across its width less the menu box, 351 pixels; the notice's is 319.
constexpr int kPromptCaptionRun = 340;
// Letters typed into the field and taken out again by Backspace, in one go.
constexpr int kLetters = 8;

// Runs a command to its end with DISPLAY set; its exit status.
int Run(const std::vector<std::string>& argv, const std::string& display) {
    const pid_t child = fork();
    if (child == 0) {
        setenv("DISPLAY", display.c_str(), 1);
        Exec(argv);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The CPU time in milliseconds that the kernel has counted for every thread of `pid` so far; -1 when it
// keeps no such account.
double CpuMs(pid_t pid) {
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* dir = opendir(tasks.c_str());
    if (!dir) return -1;
    double total = 0;
    bool found = false;
    while (const dirent* e = readdir(dir)) {
        if (e->d_name[0] == '.') continue;
        std::ifstream sched(tasks + "/" + e->d_name + "/sched");
        for (std::string line; std::getline(sched, line);) {
            if (line.rfind("se.sum_exec_runtime", 0) != 0) continue;
            total += std::atof(line.substr(line.find(':') + 1).c_str());
            found = true;
        }
    }
    closedir(dir);
    return found ? total : -1;
}

// The program's CPU ms per ms of time over `ms` without input.
double IdleRate(pid_t pid, int ms) {
    const double c0 = CpuMs(pid);
    const Clock::time_point t0 = Clock::now();
    usleep(static_cast<useconds_t>(ms) * 1000);
    return (CpuMs(pid) - c0) / Ms(Clock::now() - t0);
}

// Whether the prompt is on the screen and active: a row of its caption's navy, in the band of the screen's
// middle where the centred prompt has its caption.
bool PromptShows(::Display* x, int width, int height) {
    const int top = std::max(0, height / 2 - 140), rows = 80;
    XImage* image = XGetImage(x, DefaultRootWindow(x), 0, top, static_cast<unsigned>(width), rows, AllPlanes, ZPixmap);
    if (!image) return false;
    bool shows = false;
    for (int y = 0; y < rows && !shows; ++y) {
        int run = 0;
        for (int col = 0; col < width && !shows; ++col) {
            run = (XGetPixel(image, col, y) & 0xFFFFFF) == kCaptionNavy ? run + 1 : 0;
            shows = run >= kPromptCaptionRun;
        }
    }
    XDestroyImage(image);
    return shows;
}

bool WaitFor(bool shown, ::Display* x, int width, int height, Clock::time_point& when) {
    for (int waited = 0; waited < 10000; ++waited) {
        if (PromptShows(x, width, height) == shown) {
            when = Clock::now();
            return true;
        }
        usleep(1000);
    }
    return false;
}

double Median(std::vector<double> v) {
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    return v[(v.size() - 1) / 2];
}

// The saver's profile section from the program's name: ScreenSaver.Tovara for .../tovara.
std::string SectionOf(const std::string& program) {
    std::string name = std::filesystem::path(program).filename().string();
    if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    std::string section = "ScreenSaver.";  // appended, not "..." + name, which GCC 12 takes for an overlapping copy
    return section += name;
}

}  // namespace

int main(int argc, char** argv) {
    std::string size = "1920x1080";
    int rounds = 5;
    std::vector<std::string> program;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--size" && i + 1 < argc) {
            size = argv[++i];
        } else if (a == "--rounds" && i + 1 < argc) {
            rounds = std::atoi(argv[++i]);
        } else if (a == "--") {
            program.assign(argv + i + 1, argv + argc);
            break;
        }
    }
    if (program.empty() || rounds < 1) {
        std::fprintf(stderr, "usage: prompt_xvfb [--size WxH] [--rounds N] -- PROGRAM /s\n");
        return 2;
    }

    std::string display;
    const pid_t server = running::StartXvfb(size, display);
    if (server < 0) return 1;
    ::Display* x = XOpenDisplay(display.c_str());
    if (!x) return 1;
    XSetWindowBackground(x, DefaultRootWindow(x), kGrey);
    XClearWindow(x, DefaultRootWindow(x));
    XSync(x, False);
    const int width = DisplayWidth(x, DefaultScreen(x)), height = DisplayHeight(x, DefaultScreen(x));

    char folder[] = "/tmp/w16-prompt-xvfb-XXXXXX";
    if (!mkdtemp(folder)) return 1;
    std::ofstream(std::string(folder) + "/control.ini", std::ios::binary) << support::ProtectedProfile(SectionOf(program[0]));
    const pid_t saver = fork();
    if (saver == 0) {
        setenv("DISPLAY", display.c_str(), 1);
        setenv("W16_WINDIR", folder, 1);
        setenv("XDG_RUNTIME_DIR", folder, 1);
        unsetenv("W16_DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        Exec(program);
    }
    // Up once its window covers the grey of the root window; then it settles.
    XImage* middle = nullptr;
    for (int waited = 0; waited < 10000; waited += 10) {
        middle = XGetImage(x, DefaultRootWindow(x), width / 2, height / 2, 1, 1, AllPlanes, ZPixmap);
        const bool covered = middle && (XGetPixel(middle, 0, 0) & 0xFFFFFF) != kGrey;
        if (middle) XDestroyImage(middle);
        if (covered) break;
        usleep(10 * 1000);
    }
    usleep(1000 * 1000);

    int status = 0;
    if (CpuMs(saver) < 0) {
        std::fprintf(stderr, "prompt_xvfb: the kernel keeps no account of the program's threads (/proc/PID/task/*/sched)\n");
        status = 1;
    }
    std::vector<double> promptCpu, promptTime, keyCpu;
    std::vector<std::string> keys = {"xdotool", "key", "--delay", "20"};
    for (int i = 0; i < kLetters; ++i) keys.push_back("x");
    for (int i = 0; i < kLetters; ++i) keys.push_back("BackSpace");
    for (int round = 0; round < rounds && status == 0; ++round) {
        const double running = IdleRate(saver, 1000);
        const double c0 = CpuMs(saver);
        const Clock::time_point t0 = Clock::now();
        Clock::time_point t1;
        Run({"xdotool", "key", "a"}, display);
        if (!WaitFor(true, x, width, height, t1)) {
            std::fprintf(stderr, "prompt_xvfb: no prompt came up\n");
            status = 1;
            break;
        }
        const double c1 = CpuMs(saver);
        promptCpu.push_back(c1 - c0 - running * Ms(t1 - t0));
        promptTime.push_back(Ms(t1 - t0));

        const double prompting = IdleRate(saver, 1000);
        const double c2 = CpuMs(saver);
        const Clock::time_point t2 = Clock::now();
        Run(keys, display);
        usleep(300 * 1000);
        const double c3 = CpuMs(saver);
        keyCpu.push_back((c3 - c2 - prompting * Ms(Clock::now() - t2)) / (2 * kLetters));
        std::printf("round %d: prompt %.2f ms of CPU, on the screen %.1f ms after the key; %.3f ms of CPU a keystroke\n",
                    round + 1, promptCpu.back(), promptTime.back(), keyCpu.back());

        Clock::time_point gone;
        Run({"xdotool", "key", "Escape"}, display);
        if (!WaitFor(false, x, width, height, gone)) {
            std::fprintf(stderr, "prompt_xvfb: the prompt did not go\n");
            status = 1;
        }
        usleep(300 * 1000);
    }
    if (status == 0)
        std::printf("median of %d: prompt %.2f ms of CPU, on the screen %.1f ms after the key; %.3f ms of CPU a keystroke\n",
                    rounds, Median(promptCpu), Median(promptTime), Median(keyCpu));

    XCloseDisplay(x);
    kill(saver, SIGTERM);
    waitpid(saver, nullptr, 0);
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
    std::filesystem::remove_all(folder);
    return status;
}
