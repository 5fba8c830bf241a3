/*
 * Runs a program as a process inside a folder of its own and reports how it ended. Start writes
 * the script, builds the environment and launches; Finish waits and turns the end into an Outcome;
 * Run is the two in a row. A test that acts while the program runs calls WaitForFile between Start
 * and Finish. Script and environment values both go through Expand, so "@NAME" means the same path
 * in each.
 */
#include "headless_run.h"

#include <cctype>
#include <cstdlib>

namespace support {

std::unique_ptr<Process> HeadlessRun::Start(const std::string& program, const std::vector<std::string>& args,
                                            const std::string& script, const std::vector<std::string>& environment,
                                            const std::string& name) const {
    const std::string scriptPath = Path(name + ".script");
    folder_.Write(name + ".script", Expand(script));
    Environment changes = WithoutThePlatformsVariables();
    changes.emplace_back("W16_DISPLAY", "headless");
    changes.emplace_back("W16_SCREEN", "640x480");
    changes.emplace_back("W16_WINDIR", folder_.Path());
    changes.emplace_back("W16_SCRIPT", scriptPath);
    // The run's folder is also its runtime folder, which holds its instance locks: runs side by side never
    // meet there.
    changes.emplace_back("XDG_RUNTIME_DIR", folder_.Path());
    // The caller's entries are added last, after the run's own, as they are meant to come on top
    // of them.
    for (const std::string& entry : environment) {
        const size_t equals = entry.find('=');
        changes.emplace_back(entry.substr(0, equals), Expand(entry.substr(equals + 1)));
    }
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), args.begin(), args.end());
    return std::make_unique<Process>(argv, changes);
}

Outcome HeadlessRun::Finish(Process& process, int timeAllowedMs) const {
    Outcome outcome;
    outcome.exitCode = process.WaitExit(timeAllowedMs);
    outcome.errors = process.Errors();
    // A negative code means the time ran out, which the error text then says, so a failed test
    // shows more than -1.
    if (outcome.exitCode < 0) outcome.errors += "\n(still running after " + std::to_string(timeAllowedMs) + " ms)";
    if (std::getenv("E2E_KEEP")) outcome.errors += "\n(run kept in " + folder_.Path() + ")";
    return outcome;
}

Outcome HeadlessRun::Run(const std::string& program, const std::vector<std::string>& args, const std::string& script,
                         const std::vector<std::string>& environment) const {
    // The temporary Process lives to the end of the full expression, so the reference stays good
    // while Finish waits.
    return Finish(*Start(program, args, script, environment));
}

bool HeadlessRun::WaitForFile(const std::string& name, Process& process, int timeAllowedMs) const {
    constexpr int kLookEveryMs = 10;
    // The limit counts rounds, not clock time: 60000 ms allow 6000 looks.
    for (int waited = 0; waited < timeAllowedMs; waited += kLookEveryMs) {
        if (folder_.Read(name)) return true;
        // The program may have written the file after the look above and then ended, so the folder
        // is read once more before giving up.
        if (!process.Running()) return folder_.Read(name).has_value();
        process.ReadFor(kLookEveryMs);
    }
    return false;
}

std::string HeadlessRun::Expand(const std::string& text) const {
    // isalnum is undefined for negative values, which bytes from 0x80 up can be as plain chars.
    const auto nameChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    std::string out;
    for (size_t i = 0; i < text.size(); i++) {
        // An "@" without a name character after it is copied as it is. A name may go on with dots,
        // so "@a.json" is one name, and a full stop directly after a name would become part of it.
        if (text[i] == '@' && i + 1 < text.size() && nameChar(text[i + 1])) {
            size_t end = i + 1;
            while (end < text.size() && (nameChar(text[end]) || text[end] == '.')) end++;
            out += Path(text.substr(i + 1, end - i - 1));
            // end is one past the name, and the loop's own step moves there.
            i = end - 1;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace support
