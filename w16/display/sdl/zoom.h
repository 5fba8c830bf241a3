// Integer zoom of a part of the screen: each screen pixel becomes a block of scale × scale pixels.
#pragma once

#include <cstdint>

#include "w16/display/display.h"

namespace w16::display::sdl {

// Copies `rect` (inside `source`) to `target`, whose pixel (0, 0) stands for the source's (rect.left,
// rect.top), each source pixel as a scale × scale block; `targetPitch` counts pixels.
void ZoomRect(const Surface& source, const Rect& rect, int scale, uint32_t* target, int targetPitch);

}  // namespace w16::display::sdl
