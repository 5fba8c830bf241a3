// The headless display's settings from the environment.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "w16/display/headless/headless.h"
#include "w16/display/screen_size.h"
#include "w16/kernel/environment.h"

namespace w16::display::headless {

using environment::Variable;

namespace {

bool ReadFile(const char* path, std::string& bytes, std::string& error) {
    std::FILE* file = std::fopen(path, "rb");
    if (!file) {
        error = std::strerror(errno);
        return false;
    }
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, n);
    const bool failed = std::ferror(file);
    if (failed) error = std::strerror(errno);
    std::fclose(file);
    return !failed;
}

}  // namespace

bool SettingsFromEnvironment(Settings& settings) {
    settings = Settings{};
    if (!ScreenSizeFromEnvironment(settings.width, settings.height)) return false;
    // A program's only input is its script: without one it would wait for ever, or run from timer to timer
    // at full speed with nothing to end it.
    const char* path = Variable("W16_SCRIPT");
    if (!path) {
        std::fprintf(stderr,
                     "W16_DISPLAY=headless: set W16_SCRIPT to the script file that gives the program its "
                     "input\n");
        return false;
    }
    std::string error;
    if (!ReadFile(path, settings.script, error)) {
        std::fprintf(stderr, "W16_SCRIPT=%s: cannot read the script: %s\n", path, error.c_str());
        return false;
    }
    settings.hasScript = true;
    settings.scriptName = path;
    if (const char* log = Variable("W16_PEN_LOG")) settings.penLog = log;
    return true;
}

}  // namespace w16::display::headless
