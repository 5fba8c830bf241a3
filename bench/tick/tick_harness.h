// What the tick benchmarks share: a 1920 x 1080 headless screen with a full-screen window on it, the sprites
// of the program's resources, and one figure's step done two ways, with plain row copies into a plain
// buffer (the floor) and through the drawing calls as a saver makes them.
//
// Each saver has its own benchmark program, linked with that saver's resources, so that the saver's real
// tick (its window procedure on WM_TIMER) can be measured beside these in the same program.
#pragma once

#include <w16/w16.h>

#include <cstdint>
#include <vector>

#include "w16/display/headless/headless.h"
#include "w16/kernel/handle_ranges.h"

namespace tick_bench {

inline constexpr int kScreenWidth = 1920;
inline constexpr int kScreenHeight = 1080;
inline constexpr int kStep = 3;  // pixels a figure moves per tick, the savers' default

// The headless screen, opened and attached once for the program as the start-up would do it.
w16::display::headless::Headless& Screen();

// Shows what was damaged, as the message loop does before it waits for the next timer.
void Present();

// A visible popup window covering the whole screen, without frame or background.
HWND FullScreenWindow();

// A sprite of the program's resources, decoded once into screen pixels, for the floor.
struct Sprite {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};
Sprite DecodedSprite(const char* name);

// The floor's screen: a plain 32-bit buffer of the screen's size.
struct PlainScreen {
    std::vector<uint32_t> pixels = std::vector<uint32_t>(static_cast<size_t>(kScreenWidth) * kScreenHeight);
};

// The floor's step: the sprite's rows copied to (x, y) and the strip filled black, both wholly on the screen.
void PlainStep(PlainScreen& screen, const Sprite& sprite, int x, int y, const RECT& strip);

// A saver's step: window context, memory context, bitmap size, selection, copy, selection back, strip,
// memory context deleted, window context released. False when a call failed.
bool GdiStep(HWND window, HBITMAP bitmap, int16_t x, int16_t y, const RECT& strip);

}  // namespace tick_bench
