#include "dib_writer.hpp"

#include "dib_headers.hpp"
#include "palette.hpp"

namespace sprite {
namespace {

constexpr std::uint32_t kColourTableBytes = 16 * sizeof(RgbQuad);

BitmapInfoHeader info_header(int width, int stored_height, std::uint32_t image_bytes) {
    BitmapInfoHeader h{};
    h.biSize = sizeof(BitmapInfoHeader);
    h.biWidth = static_cast<std::uint32_t>(width);
    h.biHeight = static_cast<std::uint32_t>(stored_height);
    h.biPlanes = 1;
    h.biBitCount = 4;
    h.biCompression = 0;
    h.biSizeImage = image_bytes;
    h.biXPelsPerMeter = 0;
    h.biYPelsPerMeter = 0;
    h.biClrUsed = 16;
    h.biClrImportant = 0;
    return h;
}

void append_colour_table(std::vector<std::uint8_t>& out) {
    for (const auto& e : kPalette) append_struct(out, RgbQuad{e.b, e.g, e.r, 0});
}

// Colour bits, bottom row first; high nibble is the left pixel. Transparent pixels become colour 0.
void append_colour_rows(std::vector<std::uint8_t>& out, const Picture& pic) {
    const int stride = dib4_stride(pic.width);
    for (int y = pic.height - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(static_cast<std::size_t>(stride), 0);
        for (int x = 0; x < pic.width; ++x) {
            int c = pic.at(x, y);
            if (c == kTransparent) c = 0;
            row[static_cast<std::size_t>(x / 2)] |= static_cast<std::uint8_t>(x % 2 == 0 ? c << 4 : c);
        }
        out.insert(out.end(), row.begin(), row.end());
    }
}

}  // namespace

std::vector<std::uint8_t> encode_bmp(const Picture& pic) {
    for (int y = 0; y < pic.height; ++y)
        for (int x = 0; x < pic.width; ++x)
            if (pic.at(x, y) == kTransparent)
                throw SpriteError(pic.file, pic.row_lines[static_cast<std::size_t>(y)],
                                  "transparent pixel at column " + std::to_string(x + 1) +
                                      ": bitmaps are opaque, only icons may use transparency");

    const auto image_bytes = static_cast<std::uint32_t>(dib4_stride(pic.width) * pic.height);
    const std::uint32_t offset = sizeof(BitmapFileHeader) + sizeof(BitmapInfoHeader) + kColourTableBytes;

    BitmapFileHeader fh{};
    fh.bfType = 0x4D42;  // "BM"
    fh.bfSize = offset + image_bytes;
    fh.bfReserved1 = 0;
    fh.bfReserved2 = 0;
    fh.bfOffBits = offset;

    std::vector<std::uint8_t> out;
    out.reserve(offset + image_bytes);
    append_struct(out, fh);
    append_struct(out, info_header(pic.width, pic.height, image_bytes));
    append_colour_table(out);
    append_colour_rows(out, pic);
    return out;
}

std::vector<std::uint8_t> encode_ico(const Picture& pic) {
    constexpr int kSide = 32;
    if (pic.width != kSide || pic.height != kSide)
        throw SpriteError(pic.file, pic.size_line,
                          "an icon must be 32x32, this picture is " + std::to_string(pic.width) + "x" +
                              std::to_string(pic.height));

    constexpr std::uint32_t xor_bytes = dib4_stride(kSide) * kSide;
    constexpr std::uint32_t mask_stride = (kSide + 31) / 32 * 4;
    constexpr std::uint32_t and_bytes = mask_stride * kSide;
    constexpr std::uint32_t image_offset = sizeof(IconDir) + sizeof(IconDirEntry);
    constexpr std::uint32_t resource_bytes = sizeof(BitmapInfoHeader) + kColourTableBytes + xor_bytes + and_bytes;

    IconDir dir{};
    dir.idReserved = 0;
    dir.idType = 1;
    dir.idCount = 1;

    IconDirEntry entry{};
    entry.bWidth = kSide;
    entry.bHeight = kSide;
    entry.bColorCount = 16;
    entry.bReserved = 0;
    entry.wPlanes = 1;
    entry.wBitCount = 4;
    entry.dwBytesInRes = resource_bytes;
    entry.dwImageOffset = image_offset;

    std::vector<std::uint8_t> out;
    out.reserve(image_offset + resource_bytes);
    append_struct(out, dir);
    append_struct(out, entry);
    // The stored height counts the colour image and the mask stacked together.
    append_struct(out, info_header(kSide, 2 * kSide, xor_bytes + and_bytes));
    append_colour_table(out);
    append_colour_rows(out, pic);
    for (int y = kSide - 1; y >= 0; --y) {
        std::uint8_t row[mask_stride] = {};
        for (int x = 0; x < kSide; ++x)
            if (pic.at(x, y) == kTransparent) row[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        out.insert(out.end(), row, row + mask_stride);
    }
    return out;
}

}  // namespace sprite
