// Runs a real saver program on the headless display, in a settings directory of its own, with a script of
// input, and gathers what it left: exit code, error output, window dumps, captures, pen log, control.ini.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "json.h"

extern char** environ;

namespace e2e {

inline std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

inline void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

struct Outcome {
    int exitCode = -1;  // -1: killed by a signal or by the time limit
    std::string errors;
};

class SaverRun {
public:
    SaverRun()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "e2e-host-XXXXXX").string();
        dir_ = mkdtemp(pattern.data());
        std::filesystem::create_directory(dir_ + "/windir");
    }
    ~SaverRun()
    {
        if (!getenv("E2E_KEEP")) {
            std::error_code ignored;
            std::filesystem::remove_all(dir_, ignored);
        }
    }
    SaverRun(const SaverRun&) = delete;
    SaverRun& operator=(const SaverRun&) = delete;

    // A file in the run's own directory, for the script's capture and windows commands.
    std::string Path(const std::string& name) const { return dir_ + "/" + name; }
    std::string WindowsDir() const { return dir_ + "/windir"; }
    std::string Profile() const { return ReadBytes(WindowsDir() + "/control.ini"); }
    void SetProfile(const std::string& bytes) const { WriteBytes(WindowsDir() + "/control.ini", bytes); }

    // Starts the program without waiting for it. `script` is the headless script's text, with every "@NAME"
    // replaced by the path of NAME in the run's directory.
    pid_t Start(const std::string& program, const std::vector<std::string>& args, const std::string& script,
                const std::vector<std::string>& extraEnvironment = {}, const std::string& name = "run")
    {
        std::string scriptPath = Path(name + ".script");
        WriteBytes(scriptPath, Expand(script));

        // The platform's own variables come only from here; a display of the desktop is never used.
        std::vector<std::string> environment;
        for (char** e = environ; *e; e++) {
            if (strncmp(*e, "W16_", 4) != 0 && strncmp(*e, "DISPLAY=", 8) != 0 &&
                strncmp(*e, "WAYLAND_DISPLAY=", 16) != 0 && strncmp(*e, "XSCREENSAVER_WINDOW=", 20) != 0)
                environment.push_back(*e);
        }
        std::vector<std::string> platform = { "W16_DISPLAY=headless", "W16_SCREEN=640x480",
                                              "W16_WINDIR=" + WindowsDir(), "W16_SCRIPT=" + scriptPath };
        for (const std::string& e : extraEnvironment) {
            std::string name = e.substr(0, e.find('=') + 1);
            for (std::string& p : platform)
                if (p.compare(0, name.size(), name) == 0)
                    p.clear();
            platform.push_back(Expand(e));
        }
        for (const std::string& p : platform)
            if (!p.empty())
                environment.push_back(p);

        std::vector<std::string> argv{ program };
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<char*> argp;
        for (std::string& a : argv)
            argp.push_back(a.data());
        argp.push_back(nullptr);
        std::vector<char*> envp;
        for (std::string& e : environment)
            envp.push_back(e.data());
        envp.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, Path(name + ".out").c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        posix_spawn_file_actions_addopen(&actions, 2, Path(name + ".err").c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        pid_t pid = -1;
        if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argp.data(), envp.data()) != 0)
            pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        return pid;
    }

    // Waits for a started program, at most `seconds` of real time, then kills it.
    Outcome Finish(pid_t pid, const std::string& name = "run", int seconds = 20)
    {
        Outcome outcome;
        if (pid < 0) {
            outcome.errors = "could not start the program";
            return outcome;
        }
        int status = 0;
        for (int tick = 0; tick < seconds * 100; tick++) {
            pid_t done = waitpid(pid, &status, WNOHANG);
            if (done == pid) {
                outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                outcome.errors = ReadBytes(Path(name + ".err"));
                return outcome;
            }
            struct timespec pause = { 0, 10 * 1000 * 1000 };
            nanosleep(&pause, nullptr);
        }
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        outcome.errors = ReadBytes(Path(name + ".err")) + "\n(killed after " + std::to_string(seconds) + " s)";
        return outcome;
    }

    Outcome Run(const std::string& program, const std::vector<std::string>& args, const std::string& script,
                const std::vector<std::string>& extraEnvironment = {})
    {
        return Finish(Start(program, args, script, extraEnvironment));
    }

    // A window dump that the script wrote with "windows @NAME".
    Json Windows(const std::string& name) const
    {
        Json dump;
        std::string text = ReadBytes(Path(name));
        if (!JsonReader(text).Read(dump))
            dump = Json();
        return dump;
    }

private:
    std::string Expand(const std::string& text) const
    {
        std::string out;
        for (size_t i = 0; i < text.size(); i++) {
            if (text[i] == '@' && i + 1 < text.size() && (isalnum((unsigned char)text[i + 1]) || text[i + 1] == '_')) {
                size_t end = i + 1;
                while (end < text.size() && (isalnum((unsigned char)text[end]) || text[end] == '_' || text[end] == '.'))
                    end++;
                out += Path(text.substr(i + 1, end - i - 1));
                i = end - 1;
            } else {
                out += text[i];
            }
        }
        return out;
    }

    std::string dir_;
};

}  // namespace e2e
