// The headless display's settings from the environment.
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "w16/display/headless/headless.h"

namespace w16::display::headless {

namespace {

const char* Variable(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

bool Side(std::string_view text, int& side) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, side);
    return !text.empty() && text[0] != '-' && result.ec == std::errc() && result.ptr == end && side >= 1 &&
           side <= kMaxScreenSide;
}

bool ScreenSize(std::string_view text, int& width, int& height) {
    const size_t x = text.find_first_of("xX");
    return x != std::string_view::npos && Side(text.substr(0, x), width) && Side(text.substr(x + 1), height);
}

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
    if (const char* size = Variable("W16_SCREEN")) {
        if (!ScreenSize(size, settings.width, settings.height)) {
            std::fprintf(stderr, "W16_SCREEN=%s: expected WIDTHxHEIGHT, each from 1 to %d (for example 640x480)\n",
                         size, kMaxScreenSide);
            return false;
        }
    }
    if (const char* path = Variable("W16_SCRIPT")) {
        std::string error;
        if (!ReadFile(path, settings.script, error)) {
            std::fprintf(stderr, "W16_SCRIPT=%s: cannot read the script: %s\n", path, error.c_str());
            return false;
        }
        settings.hasScript = true;
        settings.scriptName = path;
    }
    if (const char* log = Variable("W16_PEN_LOG")) settings.penLog = log;
    return true;
}

}  // namespace w16::display::headless
