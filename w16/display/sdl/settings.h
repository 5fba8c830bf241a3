// The SDL display's settings from the environment: the windowed desktop's size and zoom, and the window
// that xscreensaver hands over.
#pragma once

#include <cstdint>
#include <string_view>

#include "w16/display/screen_size.h"

namespace w16::display::sdl {

using display::ParseScreenSize;

constexpr int kMaxScale = 8;

struct Settings {
    int width = kDefaultScreenWidth;  // the windowed desktop (configure mode)
    int height = kDefaultScreenHeight;
    int scale = 0;            // each desktop pixel shown as scale × scale window pixels; 0: FittingScale's
    uint64_t hostWindow = 0;  // XSCREENSAVER_WINDOW: the window to draw into in saver mode; 0 for none
};

// An integer from 1 to kMaxScale.
bool ParseScale(std::string_view text, int& scale);

// The zoom of a windowed desktop of width × height when W16_SCALE does not set one: the largest whole zoom, up
// to kMaxScale, at which the window takes at most nine tenths of the display's usable area each way (room
// left for its frame and the desktop's panels); 1 when not even that fits.
int FittingScale(int width, int height, int usableWidth, int usableHeight);
// A window id as xscreensaver writes it: hexadecimal with 0x, or decimal; never 0.
bool ParseWindowId(std::string_view text, uint64_t& id);

// W16_SCREEN, W16_SCALE and XSCREENSAVER_WINDOW. On a bad value writes one line to stderr and returns false.
bool SettingsFromEnvironment(Settings& settings);

}  // namespace w16::display::sdl
