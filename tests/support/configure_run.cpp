/*
 * Runs a program once in a headless folder and gathers what it left into one value. RunConfigure
 * fills the folder first, waits for the program to end, and reads the profile and the dumps while
 * the folder's object is still alive. ProfileValue then searches the profile's bytes directly.
 */
#include "configure_run.h"

#include <sstream>

namespace support {

const WindowDump& ConfigureRun::Dump(const std::string& name) const {
    // Static because the caller gets a reference, which has to stay good after the return.
    static const WindowDump none;
    const auto found = dumps.find(name);
    return found == dumps.end() ? none : found->second;
}

std::string ConfigureRun::Describe() const {
    return "exit " + std::to_string(outcome.exitCode) + ", stderr: " + outcome.errors;
}

ConfigureRun RunConfigure(const std::string& program, const std::string& script,
                          const std::optional<std::string>& profile, const std::vector<std::string>& environment,
                          const std::vector<std::string>& args, const std::vector<FolderFile>& files) {
    HeadlessRun run;
    if (profile) run.Folder().SetProfile(*profile);
    for (const FolderFile& file : files) run.Folder().Write(file.name, file.bytes);
    ConfigureRun result;
    result.outcome = run.Run(program, args, script, environment);
    result.profile = run.Folder().Profile();
    std::istringstream lines(script);
    const std::string command = "windows @";
    for (std::string line; std::getline(lines, line);) {
        // The script itself tells which dumps to read: "windows @a.json" at the start of a line
        // gives the name "a.json", the whole rest of the line.
        if (line.rfind(command, 0) == 0) {
            const std::string name = line.substr(command.size());
            result.dumps[name] = WindowDump(run.Read(name));
        }
    }
    return result;
}

std::optional<std::string> ProfileValue(const std::optional<std::string>& profile, std::string_view section,
                                        std::string_view key) {
    if (!profile) return std::nullopt;
    const std::string& text = *profile;
    const std::string header = std::string(1, '[').append(section).append(1, ']');
    size_t at = text.find(header);
    if (at == std::string::npos) return std::nullopt;
    // Cutting the text before the next section keeps a key of a later section from being found.
    const size_t end = text.find("\n[", at);
    const std::string body = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    // The line break in front keeps "Speed" from matching the end of "MaxSpeed=".
    const std::string line = std::string(1, '\n').append(key).append(1, '=');
    at = body.find(line);
    if (at == std::string::npos) return std::nullopt;
    at += line.size();
    // When no line end follows, the count is larger than what remains, and substr takes the rest.
    return body.substr(at, body.find_first_of("\r\n", at) - at);
}

}  // namespace support
