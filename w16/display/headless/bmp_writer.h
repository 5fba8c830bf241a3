// The screen as a BMP file: 24 bits a pixel, rows bottom-up, each row padded to a multiple of four bytes.
#pragma once

#include <cstdint>
#include <vector>

#include "w16/display/display.h"

namespace w16::display {

std::vector<uint8_t> EncodeBmp(const Surface& surface);

}  // namespace w16::display
