// What the end-to-end tests of the host share: the two programs, the window dumps their scripts write, and
// how a run ended.
#pragma once

#include <string>
#include <vector>

#include "headless_run.h"
#include "json.h"
#include "programs.h"
#include "w16/kernel/exit_status.h"

namespace e2e {

using support::Json;
using support::JsonReader;
using support::kKunura;
using support::kPrograms;
using support::kTovara;
using support::Program;

// A window dump that the script wrote with "windows @NAME"; empty when there is none.
inline Json Windows(const support::HeadlessRun& run, const std::string& name) {
    Json dump;
    if (!JsonReader(run.Read(name)).Read(dump)) dump = Json();
    return dump;
}

// The windows of a dump of one class, front first.
inline std::vector<const Json*> WindowsOfClass(const Json& dump, const std::string& windowClass) {
    std::vector<const Json*> windows;
    for (const Json& w : dump["windows"].items)
        if (w["class"].text == windowClass) windows.push_back(&w);
    return windows;
}

inline std::vector<const Json*> SaverWindows(const Json& dump) {
    return WindowsOfClass(dump, "WindowsScreenSaverClass");
}

inline bool SaverRunning(const Json& dump) { return SaverWindows(dump).size() == 1; }

inline std::string Describe(const support::Outcome& outcome) {
    return "exit " + std::to_string(outcome.exitCode) + ", stderr: " + outcome.errors;
}

// The headless display stops a program that is still waiting for input when its script is over: the saver
// outlived every input of the script.
inline bool OutlivedTheScript(const support::Outcome& outcome) {
    return outcome.exitCode == w16::kExitStopped &&
           outcome.errors.find("script ended while the program was still running") != std::string::npos;
}

}  // namespace e2e
