/*
 * Turns environment text into a Settings value, stopping with false at the first bad variable. The
 * scale and window id parsers share Number, which accepts a text only when all of it is a number,
 * and they write their result only on success. FittingScale is separate arithmetic on sizes its
 * caller supplies.
 */
#include "w16/display/sdl/settings.h"

#include "w16/kernel/environment.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "w16/display/display.h"

namespace w16::display::sdl {

using environment::Variable;

namespace {

// from_chars skips no spaces and takes no plus sign or 0x, and an unsigned value takes no minus.
// It stops at the first foreign character, so "3x" fails the end test.
bool Number(std::string_view text, uint64_t& value, int base) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value, base);
    return result.ec == std::errc() && result.ptr == end;
}

bool InRange(std::string_view text, int low, int high, int& value) {
    uint64_t n = 0;
    // Compared at 64 bits before narrowing: 4294967297 is refused instead of becoming 1.
    if (!Number(text, n, 10) || n < static_cast<uint64_t>(low) || n > static_cast<uint64_t>(high)) return false;
    value = static_cast<int>(n);
    return true;
}

}  // namespace

bool ParseScale(std::string_view text, int& scale) { return InRange(text, 1, kMaxScale, scale); }

int FittingScale(int width, int height, int usableWidth, int usableHeight) {
    const auto fits = [&](int scale) {
        // A 640 × 480 desktop in a usable 1920 × 1080 gets 2: 9600 <= 9720 in height, but at 3 it
        // is 14400.
        return int64_t{width} * scale * 10 <= int64_t{usableWidth} * 9 &&
               int64_t{height} * scale * 10 <= int64_t{usableHeight} * 9;
    };
    int scale = 1;
    while (scale < kMaxScale && fits(scale + 1)) ++scale;
    return scale;
}

bool ParseWindowId(std::string_view text, uint64_t& id) {
    uint64_t n = 0;
    // A bare "0x" counts as decimal and fails at the x.
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    if (!Number(hex ? text.substr(2) : text, n, hex ? 16 : 10) || n == 0 || n > UINT32_MAX) return false;
    id = n;
    return true;
}

bool SettingsFromEnvironment(Settings& settings) {
    settings = Settings{};
    if (!ScreenSizeFromEnvironment(settings.width, settings.height)) return false;
    if (const char* scale = Variable("W16_SCALE")) {
        if (!ParseScale(scale, settings.scale)) {
            std::fprintf(stderr, "W16_SCALE=%s: expected a whole number from 1 to %d\n", scale, kMaxScale);
            return false;
        }
    }
    if (const char* window = Variable("XSCREENSAVER_WINDOW")) {
        if (!ParseWindowId(window, settings.hostWindow)) {
            std::fprintf(stderr, "%s: expected a window id (for example 0x1a00003)\n", HostWindowAsGiven().c_str());
            return false;
        }
    }
    return true;
}

}  // namespace w16::display::sdl
