// Drawing objects (bitmaps, brushes, pens, the font) behind their 16-bit handles, and the stock objects.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "w16/display/display.h"

namespace w16::gdi {

enum class ObjectKind : uint8_t { Bitmap, Brush, Pen, Font };

struct Object {
    ObjectKind kind = ObjectKind::Brush;
    bool stock = false;
    bool hollow = false;  // a null brush or a null pen draws nothing
    uint32_t colour = 0;  // brushes and pens, as a screen pixel
    // Pens: the width in logical units, which the mapping stretches; 0 is one pixel at any mapping, as the
    // stock pens are.
    int penWidth = 0;
    uint32_t selections = 0;  // the device contexts that hold it selected
    uint16_t heldBy = 0;      // bitmaps: the memory device context that holds it, 0 when none

    // Bitmaps, in the screen's pixel format.
    int width = 0;
    int height = 0;
    uint8_t bitsPixel = 32;  // what GetObject reports
    std::vector<uint32_t> pixels;

    display::Surface Pixels() { return {pixels.data(), width, height, width}; }
};

// The object of a live handle, stock or made, or null.
Object* FindObject(uint16_t handle);
// Stores a made object; 0 when the table is full.
uint16_t AddObject(std::unique_ptr<Object> object);
// How many made objects (brushes, pens, bitmaps, fonts) are live, for leak checks.
size_t LiveObjectCount();

// The 1 x 1 monochrome bitmap that every new memory device context holds; it cannot be deleted, and any
// number of device contexts may hold it.
uint16_t DefaultBitmap();
uint16_t StockHandle(int index);

// Colour references are 0x00BBGGRR, screen pixels 0x00RRGGBB.
inline uint32_t ToPixel(uint32_t colorRef) {
    return (colorRef & 0xFF) << 16 | (colorRef & 0xFF00) | (colorRef >> 16 & 0xFF);
}
inline uint32_t ToColorRef(uint32_t pixel) { return ToPixel(pixel); }

// A bitmap's pixels at most, besides the side that every bitmap keeps to (dib::kMaxSide), so that a wild
// size fails instead of exhausting memory.
inline constexpr long kMaxBitmapPixels = 32L * 1024 * 1024;

// A bitmap object of the given size, cleared to black; null when the size is out of range or memory ran out.
std::unique_ptr<Object> MakeBitmap(int width, int height);

}  // namespace w16::gdi
