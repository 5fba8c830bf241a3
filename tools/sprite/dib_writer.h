// Encoding pictures as 16-colour device-independent bitmap and icon files, in the layout of
// w16/formats/dib_format.h.
#pragma once

#include <cstdint>
#include <vector>

#include "picture.h"

namespace sprite {

// A .bmp file: file header, information header, the 16-colour table, rows bottom-up.
// Transparent pixels are refused (SpriteError at the row's line): bitmaps are drawn opaque.
std::vector<std::uint8_t> EncodeBmp(const Picture& pic);

// A .ico file holding one 32x32 16-colour image; transparent pixels get colour 0 and a set mask bit.
// Any other size is refused (SpriteError at the size line).
std::vector<std::uint8_t> EncodeIco(const Picture& pic);

}  // namespace sprite
