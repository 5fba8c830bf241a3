// Device-independent bitmaps as the program's resources hold them (the layout of dib_format.h): the
// information header, the colour table, then the pixel rows. They are converted once, at load, into the
// screen's 32-bit 0x00RRGGBB pixels with rows top-down.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace w16::dib {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // width * height, rows top-down
};

// Decodes a bitmap resource. On failure answers false with `error` naming the field that is wrong.
bool DecodeDib(std::span<const uint8_t> data, Image& image, const char*& error);

// Decodes an icon resource: the header's height counts the colour image and the 1-bit mask below it. The
// mask comes out as 0x00FFFFFF where the icon is transparent and 0 where its colour image shows.
bool DecodeIconDib(std::span<const uint8_t> data, Image& image, Image& mask, const char*& error);

}  // namespace w16::dib
