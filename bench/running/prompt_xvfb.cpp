// The unlock prompt's cost on a real X server, beside the same typing into a password field of the program's
// configuration. A protected saver runs full screen on an Xvfb of its own with a password stored; a key
// (xdotool) brings its prompt up, then keys are typed into the prompt's field and taken out again, and the
// program's CPU time and wake-ups (context switches) are read from the kernel's account of its threads
// (/proc/PID/task/*) around each: from the key sent to the prompt seen on the screen, and per keystroke.
// Then the program's configuration runs on the same server, its change-password dialog is opened (Alt+S: the
// profile has the protection on), and the same keys are typed into its first field and taken out again. What
// the program spends meanwhile without input (the saver's animation, the caret's blinking) is measured alone
// just before, in the same state, and taken off.
//
//   prompt_xvfb [--size WxH] [--rounds N] -- PROGRAM /s
//
// Prints a line per round and the medians: the prompt's CPU ms, the time from the key to the prompt on the
// screen (xdotool's own start included), and the CPU ms and wake-ups per keystroke in the prompt and in the
// configuration's field. Needs Xvfb and xdotool.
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
// Letters typed into a field and taken out again by Backspace, in one go.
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

// What the kernel has counted for every thread of `pid` so far: CPU milliseconds and context switches.
struct Account {
    double cpuMs = -1;
    long switches = 0;
};

Account Counted(pid_t pid) {
    Account a;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* dir = opendir(tasks.c_str());
    if (!dir) return a;
    double total = 0;
    bool found = false;
    while (const dirent* e = readdir(dir)) {
        if (e->d_name[0] == '.') continue;
        const std::string task = tasks + "/" + e->d_name;
        std::ifstream sched(task + "/sched");
        for (std::string line; std::getline(sched, line);) {
            if (line.rfind("se.sum_exec_runtime", 0) != 0) continue;
            total += std::atof(line.substr(line.find(':') + 1).c_str());
            found = true;
        }
        std::ifstream status(task + "/status");
        for (std::string line; std::getline(status, line);) {
            if (line.find("ctxt_switches:") != std::string::npos)
                a.switches += std::atol(line.substr(line.find(':') + 1).c_str());
        }
    }
    closedir(dir);
    if (found) a.cpuMs = total;
    return a;
}

// What the program spends a millisecond without input, over `ms`.
struct Rate {
    double cpu = 0, switches = 0;
};
Rate IdleRate(pid_t pid, int ms) {
    const Account a0 = Counted(pid);
    const Clock::time_point t0 = Clock::now();
    usleep(static_cast<useconds_t>(ms) * 1000);
    const Account a1 = Counted(pid);
    const double elapsed = Ms(Clock::now() - t0);
    return {(a1.cpuMs - a0.cpuMs) / elapsed, static_cast<double>(a1.switches - a0.switches) / elapsed};
}

// The longest run of caption navy in `rows` rows of the screen from `top`: the active window's caption, its
// length and its row.
struct Caption {
    int run = 0, row = -1;
};
Caption ActiveCaption(::Display* x, int width, int top, int rows) {
    XImage* image = XGetImage(x, DefaultRootWindow(x), 0, top, static_cast<unsigned>(width),
                              static_cast<unsigned>(rows), AllPlanes, ZPixmap);
    Caption longest;
    if (!image) return longest;
    for (int y = 0; y < rows; ++y) {
        int run = 0;
        for (int col = 0; col < width; ++col) {
            run = (XGetPixel(image, col, y) & 0xFFFFFF) == kCaptionNavy ? run + 1 : 0;
            if (run > longest.run) longest = {run, top + y};
        }
    }
    XDestroyImage(image);
    return longest;
}

// Whether the prompt is on the screen and active: its caption in the band of the screen's middle where the
// centred prompt has it.
bool PromptShows(::Display* x, int width, int height) {
    const Caption c = ActiveCaption(x, width, std::max(0, height / 2 - 140), 80);
    return c.run >= kPromptCaptionRun && c.run < kPromptCaptionRun + 20;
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

pid_t StartProgram(const std::vector<std::string>& argv, const std::string& display, const char* folder) {
    const pid_t child = fork();
    if (child == 0) {
        setenv("DISPLAY", display.c_str(), 1);
        setenv("W16_WINDIR", folder, 1);
        setenv("XDG_RUNTIME_DIR", folder, 1);
        setenv("W16_SCALE", "1", 1);
        unsetenv("W16_DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        Exec(argv);
    }
    return child;
}

// The keys typed into a field and taken out again, per keystroke, less what the program spends meanwhile
// without input: CPU ms and wake-ups.
struct PerKey {
    double cpuMs = 0, wakeUps = 0;
};
PerKey TypeAndErase(pid_t pid, const std::string& display) {
    std::vector<std::string> keys = {"xdotool", "key", "--delay", "20"};
    for (int i = 0; i < kLetters; ++i) keys.push_back("x");
    for (int i = 0; i < kLetters; ++i) keys.push_back("BackSpace");
    const Rate idle = IdleRate(pid, 1000);
    const Account a0 = Counted(pid);
    const Clock::time_point t0 = Clock::now();
    Run(keys, display);
    usleep(300 * 1000);
    const Account a1 = Counted(pid);
    const double elapsed = Ms(Clock::now() - t0);
    return {(a1.cpuMs - a0.cpuMs - idle.cpu * elapsed) / (2 * kLetters),
            (static_cast<double>(a1.switches - a0.switches) - idle.switches * elapsed) / (2 * kLetters)};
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
    std::ofstream(std::string(folder) + "/control.ini", std::ios::binary)
        << support::ProtectedProfile(SectionOf(program[0]));
    const pid_t saver = StartProgram(program, display, folder);
    // Up once its window covers the grey of the root window; then it settles.
    for (int waited = 0; waited < 10000; waited += 10) {
        XImage* middle = XGetImage(x, DefaultRootWindow(x), width / 2, height / 2, 1, 1, AllPlanes, ZPixmap);
        const bool covered = middle && (XGetPixel(middle, 0, 0) & 0xFFFFFF) != kGrey;
        if (middle) XDestroyImage(middle);
        if (covered) break;
        usleep(10 * 1000);
    }
    usleep(1000 * 1000);

    int status = 0;
    if (Counted(saver).cpuMs < 0) {
        std::fprintf(stderr,
                     "prompt_xvfb: the kernel keeps no account of the program's threads (/proc/PID/task/*/sched)\n");
        status = 1;
    }
    std::vector<double> promptCpu, promptTime, keyCpu, keyWakes;
    for (int round = 0; round < rounds && status == 0; ++round) {
        const Rate animating = IdleRate(saver, 1000);
        const double c0 = Counted(saver).cpuMs;
        const Clock::time_point t0 = Clock::now();
        Clock::time_point t1;
        Run({"xdotool", "key", "a"}, display);
        if (!WaitFor(true, x, width, height, t1)) {
            std::fprintf(stderr, "prompt_xvfb: no prompt came up\n");
            status = 1;
            break;
        }
        promptCpu.push_back(Counted(saver).cpuMs - c0 - animating.cpu * Ms(t1 - t0));
        promptTime.push_back(Ms(t1 - t0));
        const PerKey key = TypeAndErase(saver, display);
        keyCpu.push_back(key.cpuMs);
        keyWakes.push_back(key.wakeUps);
        std::printf(
            "round %d: prompt %.2f ms of CPU, on the screen %.1f ms after the key; a keystroke %.3f ms of CPU, "
            "%.1f wake-ups\n",
            round + 1, promptCpu.back(), promptTime.back(), keyCpu.back(), keyWakes.back());

        Clock::time_point gone;
        Run({"xdotool", "key", "Escape"}, display);
        if (!WaitFor(false, x, width, height, gone)) {
            std::fprintf(stderr, "prompt_xvfb: the prompt did not go\n");
            status = 1;
        }
        usleep(300 * 1000);
    }
    kill(saver, SIGTERM);
    waitpid(saver, nullptr, 0);

    // The configuration, its change-password dialog open, its first field focused.
    std::vector<double> fieldCpu, fieldWakes;
    if (status == 0) {
        std::vector<std::string> configure = program;
        configure.back() = "/c";
        const pid_t settings = StartProgram(configure, display, folder);
        Caption dialog;
        for (int waited = 0; waited < 10000 && dialog.run < 200; waited += 10) {
            dialog = ActiveCaption(x, width, 0, height);
            usleep(10 * 1000);
        }
        Run({"xdotool", "mousemove", std::to_string(width / 2), std::to_string(height / 2)}, display);
        Run({"xdotool", "key", "alt+s"}, display);
        Caption password = dialog;
        for (int waited = 0; waited < 10000 && password.row == dialog.row; waited += 10) {
            password = ActiveCaption(x, width, 0, height);
            usleep(10 * 1000);
        }
        if (password.row == dialog.row) {
            std::fprintf(stderr, "prompt_xvfb: the change-password dialog did not come up\n");
            status = 1;
        }
        usleep(500 * 1000);
        for (int round = 0; round < rounds && status == 0; ++round) {
            const PerKey key = TypeAndErase(settings, display);
            fieldCpu.push_back(key.cpuMs);
            fieldWakes.push_back(key.wakeUps);
            std::printf("round %d: the configuration's password field, a keystroke %.3f ms of CPU, %.1f wake-ups\n",
                        round + 1, fieldCpu.back(), fieldWakes.back());
        }
        kill(settings, SIGTERM);
        waitpid(settings, nullptr, 0);
    }
    if (status == 0) {
        std::printf(
            "median of %d: prompt %.2f ms of CPU, on the screen %.1f ms after the key; a keystroke in the prompt "
            "%.3f ms of CPU, %.1f wake-ups; in the configuration's password field %.3f ms, %.1f wake-ups\n",
            rounds, Median(promptCpu), Median(promptTime), Median(keyCpu), Median(keyWakes), Median(fieldCpu),
            Median(fieldWakes));
    }

    XCloseDisplay(x);
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
    std::filesystem::remove_all(folder);
    return status;
}
