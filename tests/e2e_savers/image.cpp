/*
 * Decodes BMP files into 0xRRGGBB pixels, composes expected screens from such images, and reports
 * where two images differ. ReadBmp loads the whole file into memory, checks its headers and sizes,
 * then converts each stored row into a top-down Image. Blit and Fill build on that pixel layout
 * and clip to the target, so callers may pass positions partly or wholly outside it. Difference
 * turns a pixel comparison into text that a test can print.
 */
#include "image.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace e2e {

namespace {

uint32_t Le16(const std::string& b, size_t at) {
    // The casts keep bytes of 0x80 and above from being sign-extended where char is signed, which
    // would set the upper bits of the result.
    return static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8;
}

uint32_t Le32(const std::string& b, size_t at) { return Le16(b, at) | Le16(b, at + 2) << 16; }

std::string Hex(uint32_t colour) {
    char text[16];
    std::snprintf(text, sizeof(text), "%06X", colour);
    return text;
}

}  // namespace

void Image::Blit(const Image& source, int x, int y) {
    // With x = -3, a 328 wide source and a 321 wide target, columns 0 to 320 are written from
    // source columns 3 to 323. Wholly outside, left is not below right and nothing is copied.
    const int left = std::max(0, x), right = std::min(width, x + source.width);
    const int top = std::max(0, y), bottom = std::min(height, y + source.height);
    for (int row = top; row < bottom; ++row)
        for (int column = left; column < right; ++column) At(column, row) = source.At(column - x, row - y);
}

void Image::Fill(int left, int top, int right, int bottom, uint32_t colour) {
    left = std::max(0, left), right = std::min(width, right);
    top = std::max(0, top), bottom = std::min(height, bottom);
    for (int row = top; row < bottom; ++row)
        for (int column = left; column < right; ++column) At(column, row) = colour;
}

// An area that clips to nothing gives false.
bool Image::AnyOtherThan(int left, int top, int right, int bottom, uint32_t colour) const {
    left = std::max(0, left), right = std::min(width, right);
    top = std::max(0, top), bottom = std::min(height, bottom);
    for (int row = top; row < bottom; ++row)
        for (int column = left; column < right; ++column)
            if (At(column, row) != colour) return true;
    return false;
}

Image ReadBmp(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    const std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto fail = [&](const std::string& why) {
        // Written only on failure, so a caller that tests for an empty string must pass one in.
        if (error) *error = path + ": " + why;
        return Image();
    };
    if (!in && !in.eof()) return fail("cannot be read");
    // 54 bytes cover the 14-byte file header and a 40-byte info header, which keeps the
    // fixed-offset reads below in bounds.
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return fail("not a BMP file");
    const uint32_t offset = Le32(b, 10);
    const uint32_t infoSize = Le32(b, 14);
    const int width = static_cast<int32_t>(Le32(b, 18));
    const int rawHeight = static_cast<int32_t>(Le32(b, 22));
    const uint32_t bits = Le16(b, 28);
    if (infoSize < 40 || Le32(b, 30) != 0) return fail("not an uncompressed BMP");
    if (width <= 0 || rawHeight == 0) return fail("empty picture");
    if (bits != 4 && bits != 8 && bits != 24 && bits != 32) return fail("unsupported bit depth");
    const bool topDown = rawHeight < 0;
    const int height = topDown ? -rawHeight : rawHeight;
    // Rows are padded to four bytes: 321 pixels of 24 bits take 963 bytes, stored as 964.
    const size_t stride = (static_cast<size_t>(width) * bits + 31) / 32 * 4;
    if (offset + stride * height > b.size()) return fail("truncated pixels");

    std::vector<uint32_t> palette;
    if (bits <= 8) {
        uint32_t colours = Le32(b, 46);
        // A count of zero means the full table, 16 entries at 4 bits.
        if (colours == 0) colours = 1u << bits;
        const size_t table = 14 + infoSize;
        if (table + 4 * colours > offset) return fail("truncated colour table");
        // Entries are stored blue, green, red, reserved, so the little-endian value is 0xRRGGBB
        // once the top byte is masked off.
        for (uint32_t i = 0; i < colours; ++i) palette.push_back(Le32(b, table + 4 * i) & 0xFFFFFF);
    }

    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        const size_t row = offset + stride * static_cast<size_t>(topDown ? y : height - 1 - y);
        for (int x = 0; x < width; ++x) {
            uint32_t colour = 0;
            if (bits == 4 || bits == 8) {
                const uint8_t byte = static_cast<uint8_t>(b[row + (bits == 4 ? x / 2 : x)]);
                // At 4 bits the high half is the left pixel: 0x1F gives index 1, then 15.
                const uint32_t index = bits == 8 ? byte : (x % 2 == 0 ? byte >> 4 : byte & 0x0F);
                if (index >= palette.size()) return fail("colour index outside the table");
                colour = palette[index];
            } else {
                const size_t at = row + static_cast<size_t>(x) * (bits / 8);
                colour = static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8 |
                         static_cast<uint8_t>(b[at + 2]) << 16;
            }
            image.At(x, y) = colour;
        }
    }
    return image;
}

std::string Difference(const Image& got, const Image& want) {
    if (got.width != want.width || got.height != want.height)
        return "size " + std::to_string(got.width) + "x" + std::to_string(got.height) + ", expected " +
               std::to_string(want.width) + "x" + std::to_string(want.height);
    size_t count = 0;
    std::string where;
    // The bounds start inverted so that the first differing pixel sets all four.
    int minX = got.width, minY = got.height, maxX = -1, maxY = -1;
    for (int y = 0; y < got.height; ++y) {
        for (int x = 0; x < got.width; ++x) {
            if (got.At(x, y) == want.At(x, y)) continue;
            if (++count <= 4)
                where += " (" + std::to_string(x) + "," + std::to_string(y) + ") is " + Hex(got.At(x, y)) + " not " +
                         Hex(want.At(x, y)) + ";";
            minX = std::min(minX, x), maxX = std::max(maxX, x);
            minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
    }
    if (count == 0) return {};
    return std::to_string(count) + " pixels differ within x " + std::to_string(minX) + ".." + std::to_string(maxX) +
           ", y " + std::to_string(minY) + ".." + std::to_string(maxY) + ":" + where;
}

}  // namespace e2e
