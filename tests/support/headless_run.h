// A real program of the project run on the headless display as a process: a folder of the run's own that is
// the program's settings folder and holds its script and whatever the script writes, and an environment in
// which the platform's variables are only those the run sets (never a display of the desktop).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "process.h"
#include "settings_folder.h"

namespace support {

struct Outcome {
    int exitCode = -1;  // 128 + the signal that ended it; -1 when it ran past the time allowed
    std::string errors;
};

class HeadlessRun {
public:
    // Virtual time passes in no time at all: the real time allowed only stops a program that never ends.
    static constexpr int kTimeAllowedMs = 60000;

    HeadlessRun() = default;

    // A file in the run's folder, for the script's `capture` and `windows` commands.
    std::string Path(const std::string& name) const { return folder_.PathOf(name); }
    // Its bytes; empty when the program wrote none.
    std::string Read(const std::string& name) const { return folder_.Read(name).value_or(""); }
    // The folder, which is the program's settings folder (W16_WINDIR).
    const SettingsFolder& Folder() const { return folder_; }

    // Starts the program without waiting for it on a 640 x 480 screen. `script` is the headless script's
    // text, with every "@NAME" made the path of NAME in the run's folder; `environment` (NAME=VALUE, "@NAME"
    // likewise) comes on top of the platform's own variables. `name` names the script file, for runs side
    // by side.
    std::unique_ptr<Process> Start(const std::string& program, const std::vector<std::string>& args,
                                   const std::string& script, const std::vector<std::string>& environment = {},
                                   const std::string& name = "run") const;
    // Waits for a started program, at most `timeAllowedMs`, and kills it when it runs on. With E2E_KEEP set
    // the run's folder stays, and the errors say where.
    Outcome Finish(Process& process, int timeAllowedMs = kTimeAllowedMs) const;
    Outcome Run(const std::string& program, const std::vector<std::string>& args, const std::string& script,
                const std::vector<std::string>& environment = {}) const;

    // Waits until the program has written the file NAME of the run's folder, at most `timeAllowedMs`; false
    // when it has not, or has ended without. A script that writes a file to be read while it still runs
    // writes a second one after it, to wait for: the first is then whole.
    bool WaitForFile(const std::string& name, Process& process, int timeAllowedMs = kTimeAllowedMs) const;

    // What "@NAME" stands for in a script or an environment entry.
    std::string Expand(const std::string& text) const;

private:
    SettingsFolder folder_;
};

}  // namespace support
