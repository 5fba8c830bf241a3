/*
 * Formats a message twice, first to measure it and then into a string of that size, and sends it
 * to stderr with a single fwrite; if measuring fails, nothing is printed.
 */
#include "w16/kernel/say.h"

#include <cstdarg>
#include <cstdio>
#include <string>

namespace w16 {

namespace {

constexpr char kPrefix[] = "w16: ";

}  // namespace

void Say(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    std::va_list measure;
    va_copy(measure, args);
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (length < 0) {
        va_end(args);
        return;
    }
    std::string line(kPrefix);
    const size_t start = line.size();
    line.resize(start + static_cast<size_t>(length) + 1);
    std::vsnprintf(line.data() + start, static_cast<size_t>(length) + 1, format, args);
    va_end(args);
    // The newline takes the place of vsnprintf's NUL.
    line.back() = '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace w16
