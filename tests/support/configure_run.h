// A program run in configure mode on the headless display, as the dialog tests run it: the script drives the
// dialogs, and what the run leaves is read back (its outcome, control.ini, every window dump the script
// wrote).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "headless_run.h"
#include "window_dump.h"

namespace support {

struct ConfigureRun {
    Outcome outcome;
    std::optional<std::string> profile;       // control.ini after the run; nullopt: there is none
    std::map<std::string, WindowDump> dumps;  // each "windows @NAME" of the script, by NAME

    // A dump that the script did not write, or that did not come, reads as one without windows.
    const WindowDump& Dump(const std::string& name) const;
    std::string Describe() const;
};

// A file of the settings folder: its name and its bytes.
struct FolderFile {
    std::string name;
    std::string bytes;
};

// Runs `program` with `args` and `script` in a settings folder of its own that holds `profile` as
// control.ini (none when nullopt) and `files`.
ConfigureRun RunConfigure(const std::string& program, const std::string& script,
                          const std::optional<std::string>& profile = std::nullopt,
                          const std::vector<std::string>& environment = {},
                          const std::vector<std::string>& args = {"/c"}, const std::vector<FolderFile>& files = {});

// The value of `key` in `section` of a profile's bytes, as the line holds it (case matters here, for the
// tests compare what the programs wrote); nullopt when the file, the section or the key is not there.
std::optional<std::string> ProfileValue(const std::optional<std::string>& profile, std::string_view section,
                                        std::string_view key);

}  // namespace support
