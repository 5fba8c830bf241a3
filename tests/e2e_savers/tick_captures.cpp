/*
 * Turns a list of ticks into a script for the headless display, runs the program through
 * support::HeadlessRun and reads the captures back into a map keyed by tick. The script and the
 * reading loop both take file names from CaptureName, so the two agree.
 */
#include "tick_captures.h"

#include <sstream>

#include "headless_run.h"

namespace e2e {

namespace {

std::string CaptureName(int tick) { return "tick" + std::to_string(tick) + ".bmp"; }

}  // namespace

TickCaptures CaptureTicks(const TickOptions& options) {
    TickCaptures run;
    support::HeadlessRun saver;
    if (!options.profile.empty()) saver.Folder().SetProfile(options.profile);

    std::ostringstream script;
    int previous = 0;
    for (int tick : options.ticks) {
        // Each wait covers only the ticks since the last capture: ticks 195 and 196 at interval
        // 200 give 39000, then 200.
        script << "wait " << (tick - previous) * options.interval << "\n";
        script << "capture @" << CaptureName(tick) << "\n";
        previous = tick;
    }
    script << "key ESCAPE\n";

    std::vector<std::string> environment = {"W16_SCREEN=" + std::to_string(options.width) + "x" +
                                            std::to_string(options.height)};
    if (!options.fail.empty()) environment.push_back("W16_FAIL=" + options.fail);
    const support::Outcome outcome = saver.Run(options.program, {options.argument}, script.str(), environment);
    // A negative exit code counts as not having run to the end.
    run.started = outcome.exitCode >= 0;
    run.exitCode = outcome.exitCode;
    run.errors = outcome.errors;

    for (int tick : options.ticks) {
        std::string error;
        Image screen = ReadBmp(saver.Path(CaptureName(tick)), &error);
        if (screen.width == 0)
            run.errors += "\ncapture after tick " + std::to_string(tick) + ": " + error;
        else
            run.screens.emplace(tick, std::move(screen));
    }
    return run;
}

}  // namespace e2e
