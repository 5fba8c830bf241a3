// Pictures for checking what a saver drew: the headless display's captures (24-bit BMP), the sprite frames
// the build converted (4-bit BMP), and expected screens composed from them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace e2e {

constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kWhite = 0xFFFFFF;

// Pixels as 0xRRGGBB, rows top-down.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    Image() = default;
    Image(int w, int h, uint32_t fill = kBlack) : width(w), height(h), pixels(static_cast<size_t>(w) * h, fill) {}

    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    uint32_t& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }

    // Copies `source` opaquely with its top-left at (x, y), clipped to this image.
    void Blit(const Image& source, int x, int y);
    // Fills [left, right) x [top, bottom), clipped to this image.
    void Fill(int left, int top, int right, int bottom, uint32_t colour);
    // Whether any pixel of [left, right) x [top, bottom) (clipped) differs from `colour`.
    bool AnyOtherThan(int left, int top, int right, int bottom, uint32_t colour) const;
};

// Reads an uncompressed BMP of 4, 8, 24 or 32 bits a pixel, rows bottom-up or top-down. On failure returns
// an empty image and says why in `error`.
Image ReadBmp(const std::string& path, std::string* error);

// Empty when the two images are equal; otherwise how many pixels differ and where the first few are.
std::string Difference(const Image& got, const Image& want);

}  // namespace e2e
