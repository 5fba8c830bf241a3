/*
 * Runs a program in a child process on the headless display and collects its exit code, stderr and
 * screen captures. RunSaver first writes the profile and the script into a fresh temporary
 * directory, then forks and polls until the child ends or the real-time limit passes. The captures
 * can only be read after that, and the directory is removed last because stderr and the pictures
 * live in it.
 */
#include "saver_run.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

extern char** environ;

namespace e2e {

namespace {

namespace fs = std::filesystem;

// Virtual time passes in no time at all; this only stops a program that never ends.
constexpr auto kRealTimeLimit = std::chrono::seconds(60);

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string CaptureName(int tick) { return "tick" + std::to_string(tick) + ".bmp"; }

// The environment of the test with the headless display's variables set as the run needs them.
std::vector<std::string> Environment(const SaverOptions& options, const fs::path& directory) {
    // The trailing "=" makes the comparison cover the whole variable name. Inherited values are
    // dropped, so a W16_FAIL set outside cannot leak into a run that asks for no failure.
    static const char* const kOwn[] = {"W16_DISPLAY=", "W16_SCREEN=", "W16_SCRIPT=", "W16_WINDIR=", "W16_FAIL="};
    std::vector<std::string> environment;
    for (char** variable = environ; *variable; ++variable) {
        bool own = false;
        for (const char* prefix : kOwn) own = own || std::strncmp(*variable, prefix, std::strlen(prefix)) == 0;
        if (!own) environment.emplace_back(*variable);
    }
    environment.push_back("W16_DISPLAY=headless");
    environment.push_back("W16_SCREEN=" + std::to_string(options.width) + "x" + std::to_string(options.height));
    environment.push_back("W16_SCRIPT=" + (directory / "script").string());
    environment.push_back("W16_WINDIR=" + (directory / "windows").string());
    if (!options.fail.empty()) environment.push_back("W16_FAIL=" + options.fail);
    return environment;
}

}  // namespace

SaverRun RunSaver(const SaverOptions& options) {
    SaverRun run;
    // mkdtemp writes the final name over the X characters, so this has to be a writable array.
    char pattern[] = "/tmp/w16-e2e-saver-XXXXXX";
    if (!mkdtemp(pattern)) {
        run.errors = "cannot make a temporary directory";
        return run;
    }
    const fs::path directory = pattern;
    fs::create_directories(directory / "windows");
    if (!options.profile.empty()) WriteFile(directory / "windows" / "control.ini", options.profile);

    std::ostringstream script;
    int previous = 0;
    for (int tick : options.ticks) {
        // Waits are relative to the previous capture, hence the ascending order of ticks. Ticks
        // 59, 60, 61 at an interval of 200 give waits of 11800, 200 and 200.
        script << "wait " << (tick - previous) * options.interval << "\n";
        script << "capture " << (directory / CaptureName(tick)).string() << "\n";
        previous = tick;
    }
    script << "key ESCAPE\n";
    WriteFile(directory / "script", script.str());

    // `envp` holds pointers into these strings, so the vector must stay alive and unchanged until
    // the child has called execve.
    std::vector<std::string> environment = Environment(options, directory);
    std::vector<char*> envp;
    for (std::string& variable : environment) envp.push_back(variable.data());
    envp.push_back(nullptr);
    std::string program = options.program, argument = options.argument;
    char* argv[] = {program.data(), argument.data(), nullptr};
    const std::string errorsPath = (directory / "stderr").string();

    const pid_t child = fork();
    if (child == 0) {
        const int errors = open(errorsPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int nothing = open("/dev/null", O_RDONLY);
        if (errors >= 0) dup2(errors, 2);
        if (nothing >= 0) dup2(nothing, 0);
        // execve returns only on failure. _exit then ends the child without running the exit
        // handlers or flushing the stdio buffers it copied from the test process; the parent sees
        // exit code 127.
        execve(program.c_str(), argv, envp.data());
        _exit(127);
    }
    if (child < 0) {
        run.errors = "cannot start " + program;
        fs::remove_all(directory);
        return run;
    }

    const auto deadline = std::chrono::steady_clock::now() + kRealTimeLimit;
    int status = 0;
    pid_t done = 0;
    // With WNOHANG, waitpid returns 0 while the child is still running, so `done` stays 0 only
    // when the deadline ended the loop.
    while ((done = waitpid(child, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (done == 0) {
        kill(child, SIGKILL);
        // Reaps the killed child, so that no zombie remains and its stderr file is final before it
        // is read. `started` stays false and `exitCode` keeps its default on this path.
        waitpid(child, &status, 0);
        run.errors = program + " did not end within the time allowed; ";
    } else {
        run.started = true;
        // Death by a signal is reported as 128 plus its number, as shells do: signal 11 gives 139.
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    run.errors += ReadFile(errorsPath);

    // Captures are collected after a timeout or a failed exit too, so whatever was drawn is
    // available. One that cannot be read adds a line to `errors` and gets no entry in `screens`.
    for (int tick : options.ticks) {
        std::string error;
        Image screen = ReadBmp((directory / CaptureName(tick)).string(), &error);
        if (screen.width == 0)
            run.errors += "\ncapture after tick " + std::to_string(tick) + ": " + error;
        else
            run.screens.emplace(tick, std::move(screen));
    }
    // Setting E2E_KEEP to any value leaves the script, stderr and captures in place for
    // inspection.
    if (std::getenv("E2E_KEEP"))
        run.errors += "\n(run kept in " + directory.string() + ")";
    else
        fs::remove_all(directory);
    return run;
}

}  // namespace e2e
