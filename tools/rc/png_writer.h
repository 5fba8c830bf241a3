// A picture as a PNG file: 8-bit RGBA, not interlaced, each row unfiltered, the rows compressed at zlib's
// best. The same pixels always give the same bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rc {

// A pixel: red, green, blue and alpha, in that order.
struct Rgba {
    uint8_t red = 0, green = 0, blue = 0, alpha = 0;
    bool operator==(const Rgba&) const = default;
};

// `pixels` holds width × height pixels, rows top-down.
std::string EncodePng(int width, int height, const std::vector<Rgba>& pixels);

}  // namespace rc
