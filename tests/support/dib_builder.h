// Builds the bytes of bitmap and icon resources for the tests, field by field, so that a test can damage one
// field at a time.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "w16/formats/dib.h"
#include "w16/formats/dib_format.h"

namespace support {

// The standard 16 colours as screen pixels, in colour-table order.
inline constexpr uint32_t kPalette16[16] = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

struct DibLayout {
    int width = 0;
    int height = 0;  // image rows; stored negated when topDown
    int bitCount = 4;
    bool topDown = false;
    std::vector<uint32_t> colours;  // screen pixels; written as the colour table
    // The value (palette index, or 0x00RRGGBB at 24 bits) of pixel (x, y), y from the top.
    std::function<uint32_t(int x, int y)> pixel;
    // Icons: whether pixel (x, y) is transparent; set makes an icon resource.
    std::function<bool(int x, int y)> transparent;
};

inline size_t StrideOf(int width, int bitCount) { return (static_cast<size_t>(width) * bitCount + 31) / 32 * 4; }

inline std::vector<uint8_t> BuildDib(const DibLayout& layout) {
    const bool icon = static_cast<bool>(layout.transparent);
    w16::dib::InfoHeader h{};
    h.size = 40;
    h.width = static_cast<uint32_t>(layout.width);
    h.height = static_cast<uint32_t>((icon ? 2 : 1) * (layout.topDown ? -layout.height : layout.height));
    h.planes = 1;
    h.bitCount = static_cast<uint16_t>(layout.bitCount);
    h.colorsUsed = static_cast<uint32_t>(layout.colours.size());
    std::vector<uint8_t> out(sizeof h);
    std::memcpy(out.data(), &h, sizeof h);
    for (uint32_t c : layout.colours) {
        const uint8_t quad[4] = {static_cast<uint8_t>(c), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c >> 16),
                                 0};
        out.insert(out.end(), quad, quad + 4);
    }
    const size_t stride = StrideOf(layout.width, layout.bitCount);
    auto storedY = [&](int row) { return layout.topDown ? row : layout.height - 1 - row; };
    for (int row = 0; row < layout.height; ++row) {
        std::vector<uint8_t> bytes(stride, 0);
        const int y = storedY(row);
        for (int x = 0; x < layout.width; ++x) {
            const uint32_t v = layout.pixel(x, y);
            if (layout.bitCount == 24) {
                bytes[3 * x] = static_cast<uint8_t>(v);
                bytes[3 * x + 1] = static_cast<uint8_t>(v >> 8);
                bytes[3 * x + 2] = static_cast<uint8_t>(v >> 16);
            } else {
                const int bit = x * layout.bitCount;
                bytes[bit / 8] |= static_cast<uint8_t>(v << (8 - layout.bitCount - bit % 8));
            }
        }
        out.insert(out.end(), bytes.begin(), bytes.end());
    }
    if (icon) {
        const size_t maskStride = StrideOf(layout.width, 1);
        for (int row = 0; row < layout.height; ++row) {
            std::vector<uint8_t> bytes(maskStride, 0);
            const int y = storedY(row);
            for (int x = 0; x < layout.width; ++x)
                if (layout.transparent(x, y)) bytes[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
            out.insert(out.end(), bytes.begin(), bytes.end());
        }
    }
    return out;
}

// Overwrites the header field at `offset` (bytes into the header) with `value`.
template <typename T>
void Poke(std::vector<uint8_t>& dib, size_t offset, T value) {
    std::memcpy(dib.data() + offset, &value, sizeof value);
}

}  // namespace support
