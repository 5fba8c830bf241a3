// Runs a real saver program on the headless display: a settings directory of its own with the control.ini
// the test gives, a script that captures the screen after chosen ticks and then presses Esc, and the
// captures read back.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "image.h"

namespace e2e {

struct TickOptions {
    std::string program;          // path of the program
    std::string argument = "/s";  // its command line
    int width = 640;
    int height = 480;
    std::string profile;     // control.ini's bytes; empty: no file
    std::string fail;        // W16_FAIL; empty: nothing fails
    int interval = 200;      // the timer interval the profile sets, to turn ticks into virtual time
    std::vector<int> ticks;  // capture the screen after each of these ticks (ascending, from 1)
};

struct TickCaptures {
    bool started = false;  // the program ran to its end within the time allowed
    int exitCode = -1;
    std::string errors;            // its stderr, and what went wrong in running it
    std::map<int, Image> screens;  // tick -> capture
};

TickCaptures CaptureTicks(const TickOptions& options);

}  // namespace e2e
