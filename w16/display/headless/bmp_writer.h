// The screen as a BMP file (the layout of formats/dib_format.h): 24 bits a pixel, rows bottom-up.
#pragma once

#include <cstdint>
#include <vector>

#include "w16/display/canvas.h"

namespace w16::display {

std::vector<uint8_t> EncodeBmp(const Canvas& screen);

}  // namespace w16::display
