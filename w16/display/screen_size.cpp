/*
 * Reads a screen size such as 800x600 from text or from W16_SCREEN. The caller's width and height
 * change only when both sides are valid, so values set beforehand survive an unset or malformed
 * variable.
 */
#include "w16/display/screen_size.h"

#include "w16/kernel/environment.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace w16::display {

namespace {

// May write `side` even when it returns false, as for 9000, so ParseScreenSize passes locals.
// "640x480x2" fails because its second part, "480x2", is not read to the end.
bool Side(std::string_view text, int& side) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, side);
    return !text.empty() && text[0] != '-' && result.ec == std::errc() && result.ptr == end && side >= 1 &&
           side <= kMaxScreenSide;
}

}  // namespace

bool ParseScreenSize(std::string_view text, int& width, int& height) {
    const size_t x = text.find_first_of("xX");
    int w = 0, h = 0;
    if (x == std::string_view::npos || !Side(text.substr(0, x), w) || !Side(text.substr(x + 1), h)) return false;
    width = w;
    height = h;
    return true;
}

bool ScreenSizeFromEnvironment(int& width, int& height) {
    const char* size = environment::Variable("W16_SCREEN");
    if (!size) return true;
    if (ParseScreenSize(size, width, height)) return true;
    std::fprintf(stderr, "W16_SCREEN=%s: expected WIDTHxHEIGHT, each from 1 to %d (for example 640x480)\n", size,
                 kMaxScreenSide);
    return false;
}

}  // namespace w16::display
