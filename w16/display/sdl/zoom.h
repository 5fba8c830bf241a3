// Integer zoom of a part of the screen: each screen pixel becomes a block of scale × scale pixels.
#pragma once

#include <cstdint>

#include "w16/display/canvas.h"

namespace w16::display::sdl {

// Copies `rect` (inside `screen`) to `target`, whose pixel (0, 0) stands for the screen's (rect.left,
// rect.top), each screen pixel as a scale × scale block; `targetPitch` counts pixels.
void ZoomRect(const Canvas& screen, const Rect& rect, int scale, uint32_t* target, int targetPitch);

}  // namespace w16::display::sdl
