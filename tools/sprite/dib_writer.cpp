/*
 * Builds a whole .bmp or .ico file in memory from a Picture. Each encoder first refuses a picture
 * it cannot store, then works out the sizes and offsets its headers need, and finally appends the
 * parts in file order to one byte vector. The information header, colour table and colour rows
 * come from helpers both formats share. Because sizes are written ahead of the data they describe,
 * they must agree with what those helpers append.
 */
#include "dib_writer.h"

#include "palette.h"
#include "w16/formats/dib_format.h"

namespace sprite {
namespace {

namespace dib = w16::dib;

constexpr int kBitsPerPixel = 4;
// AppendColourTable writes one entry per kPalette element, so the palette must have exactly 16 for
// this size to hold.
constexpr std::uint32_t kColourTableBytes = 16 * sizeof(dib::ColourEntry);

// Rows are padded to whole 32-bit words: 9 pixels need 36 bits and take 8 bytes.
std::uint32_t RowBytes(int width) { return static_cast<std::uint32_t>(dib::Stride(width, kBitsPerPixel)); }

// storedHeight is separate from the picture's height because an icon stores twice its height.
// Fields not set here stay zero through the value initialisation.
dib::InfoHeader InfoHeaderFor(int width, int storedHeight, std::uint32_t imageBytes) {
    dib::InfoHeader h{};
    h.size = sizeof(dib::InfoHeader);
    h.width = static_cast<std::uint32_t>(width);
    h.height = static_cast<std::uint32_t>(storedHeight);
    h.planes = 1;
    h.bitCount = kBitsPerPixel;
    h.compression = dib::kUncompressed;
    h.sizeImage = imageBytes;
    h.colorsUsed = 16;
    return h;
}

void AppendColourTable(std::vector<std::uint8_t>& out) {
    for (const auto& e : kPalette) dib::Append(out, dib::ColourEntry{e.b, e.g, e.r, 0});
}

// Colour bits, bottom row first; high nibble is the left pixel. Transparent pixels become colour 0.
void AppendColourRows(std::vector<std::uint8_t>& out, const Picture& pic) {
    const std::uint32_t stride = RowBytes(pic.width);
    for (int y = pic.height - 1; y >= 0; --y) {
        // Starting from zeros lets the nibbles be ORed in, and leaves the padding and the unused
        // half byte of an odd width zero.
        std::vector<std::uint8_t> row(stride, 0);
        for (int x = 0; x < pic.width; ++x) {
            int c = pic.At(x, y);
            // kTransparent is -1; ORed in as it stands, its set bits would spoil the neighbouring
            // pixel too.
            if (c == kTransparent) c = 0;
            // Pixels 10 and 3 side by side become the byte 0xA3.
            row[static_cast<std::size_t>(x / 2)] |= static_cast<std::uint8_t>(x % 2 == 0 ? c << 4 : c);
        }
        out.insert(out.end(), row.begin(), row.end());
    }
}

}  // namespace

std::vector<std::uint8_t> EncodeBmp(const Picture& pic) {
    // Runs before anything is built, top row first, so the error names the topmost offending row.
    for (int y = 0; y < pic.height; ++y)
        for (int x = 0; x < pic.width; ++x)
            if (pic.At(x, y) == kTransparent)
                throw SpriteError(pic.file, pic.rowLines[static_cast<std::size_t>(y)],
                                  "transparent pixel at column " + std::to_string(x + 1) +
                                      ": bitmaps are opaque, only icons may use transparency");

    const std::uint32_t imageBytes = RowBytes(pic.width) * static_cast<std::uint32_t>(pic.height);
    // With the standard 14-byte and 40-byte headers and 4-byte entries this is 14 + 40 + 64 = 118.
    const std::uint32_t offset = sizeof(dib::FileHeader) + sizeof(dib::InfoHeader) + kColourTableBytes;

    dib::FileHeader fh{};
    fh.type = dib::kFileType;
    fh.size = offset + imageBytes;
    fh.bitsOffset = offset;

    std::vector<std::uint8_t> out;
    out.reserve(offset + imageBytes);
    dib::Append(out, fh);
    dib::Append(out, InfoHeaderFor(pic.width, pic.height, imageBytes));
    AppendColourTable(out);
    AppendColourRows(out, pic);
    return out;
}

std::vector<std::uint8_t> EncodeIco(const Picture& pic) {
    constexpr int kSide = 32;
    if (pic.width != kSide || pic.height != kSide)
        throw SpriteError(
            pic.file, pic.sizeLine,
            "an icon must be 32x32, this picture is " + std::to_string(pic.width) + "x" + std::to_string(pic.height));

    const std::uint32_t xorBytes = RowBytes(kSide) * kSide;
    constexpr std::uint32_t maskStride = dib::Stride(kSide, 1);
    constexpr std::uint32_t andBytes = maskStride * kSide;
    constexpr std::uint32_t imageOffset = sizeof(dib::IconDirectory) + sizeof(dib::IconEntry);
    // 40 + 64 + 512 + 128 = 744 bytes: the colour rows take 16 bytes each, the mask rows 4.
    const std::uint32_t resourceBytes = sizeof(dib::InfoHeader) + kColourTableBytes + xorBytes + andBytes;

    dib::IconDirectory dir{};
    dir.type = dib::kIconType;
    dir.count = 1;

    dib::IconEntry entry{};
    entry.width = kSide;
    entry.height = kSide;
    entry.colourCount = 16;
    entry.planes = 1;
    entry.bitCount = kBitsPerPixel;
    entry.bytesInResource = resourceBytes;
    entry.imageOffset = imageOffset;

    std::vector<std::uint8_t> out;
    out.reserve(imageOffset + resourceBytes);
    dib::Append(out, dir);
    dib::Append(out, entry);
    // The stored height counts the colour image and the mask stacked together.
    dib::Append(out, InfoHeaderFor(kSide, 2 * kSide, xorBytes + andBytes));
    AppendColourTable(out);
    AppendColourRows(out, pic);
    for (int y = kSide - 1; y >= 0; --y) {
        std::uint8_t row[maskStride] = {};
        // The mask runs bottom-up like the colour rows, with the leftmost pixel in the highest
        // bit: x = 10 sets 0x20 in row[1].
        for (int x = 0; x < kSide; ++x)
            if (pic.At(x, y) == kTransparent) row[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        out.insert(out.end(), row, row + maskStride);
    }
    return out;
}

}  // namespace sprite
