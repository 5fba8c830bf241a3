// Encoding pictures as 16-colour device-independent bitmap and icon files.
#pragma once

#include <cstdint>
#include <vector>

#include "picture.hpp"

namespace sprite {

// Bytes per row of a 4-bit bitmap `width` pixels wide: two pixels a byte, padded to whole 32-bit words.
constexpr int dib4_stride(int width) { return (width * 4 + 31) / 32 * 4; }

// A .bmp file: file header, BITMAPINFOHEADER, the 16-colour table, rows bottom-up.
// Transparent pixels are refused (SpriteError at the row's line): bitmaps are drawn opaque.
std::vector<std::uint8_t> encode_bmp(const Picture& pic);

// A .ico file holding one 32x32 16-colour image; transparent pixels get colour 0 and a set mask bit.
// Any other size is refused (SpriteError at the size line).
std::vector<std::uint8_t> encode_ico(const Picture& pic);

}  // namespace sprite
