// Device-independent bitmaps as the program's resources hold them: a 40-byte information header, the colour
// table, then the pixel rows, bottom-up unless the height is negative, each padded to a multiple of 4 bytes.
// They are converted once, at load, into the screen's 32-bit 0x00RRGGBB pixels with rows top-down.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace w16::gdi {

struct [[gnu::packed]] DibHeader {
    uint32_t size;         // 40
    int32_t width;         // 1 .. kMaxDibSide
    int32_t height;        // positive: rows bottom-up; negative: top-down
    uint16_t planes;       // 1
    uint16_t bitCount;     // 1, 4, 8 or 24
    uint32_t compression;  // 0: none
    uint32_t sizeImage;    // 0, or at least the pixel bytes
    int32_t xPelsPerMeter;
    int32_t yPelsPerMeter;
    uint32_t colorsUsed;  // 0: all that the bit count allows
    uint32_t colorsImportant;
};
static_assert(sizeof(DibHeader) == 40);

inline constexpr int kMaxDibSide = 16384;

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

}  // namespace w16::gdi
