/*
 * Decodes uncompressed bitmaps and icon images into top-down arrays of 0x00RRGGBB pixels.
 * ReadLayout checks the header and all sizes first and leaves a Layout, from which DecodeColours
 * and the mask loop step through the rows without measuring the data again. A failure sets `error`
 * to a fixed text, and may leave the image partly filled when a pixel's colour index is the cause.
 */
#include "w16/formats/dib.h"

#include "w16/formats/dib_format.h"

namespace w16::dib {

namespace {

// What the decoders need of a checked header. `bits` points into the caller's data and owns
// nothing.
struct Layout {
    int bitCount = 0;
    int width = 0;
    int height = 0;  // rows of the colour image
    bool bottomUp = true;
    uint32_t colours[256] = {};
    uint32_t colourCount = 0;
    size_t stride = 0;
    const uint8_t* bits = nullptr;  // the colour image's first stored row
};

// Reads and checks the header and colour table. `storedRows` is how many rows the header's height stands for
// per image row (2 for an icon, whose height also counts the mask).
bool ReadLayout(std::span<const uint8_t> data, int storedRows, Layout& out, const char*& error) {
    InfoHeader h;
    // The comma stores the reason and then yields false, the value returned.
    if (!ReadAt(data, 0, h)) return error = "shorter than its 40-byte header", false;
    const int32_t width = h.width.Signed();
    const int32_t height = h.height.Signed();
    const uint32_t bitCount = h.bitCount.Value();
    const uint32_t colorsUsed = h.colorsUsed.Value();
    const uint32_t sizeImage = h.sizeImage.Value();
    if (h.size.Value() != sizeof(InfoHeader)) return error = "header size is not 40", false;
    // Both sides are bounded before the strides and byte totals are worked out from them.
    if (width < 1 || width > kMaxSide) return error = "width out of range", false;
    if (height == 0 || height < -kMaxSide * storedRows || height > kMaxSide * storedRows)
        return error = "height out of range", false;
    // An icon of 32 rows states 64. Negative heights are refused, so an icon's image and mask are
    // both bottom-up.
    if (storedRows > 1 && (height < 0 || height % storedRows != 0))
        return error = "icon height is not twice the image height", false;
    if (h.planes.Value() != 1) return error = "plane count is not 1", false;
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24)
        return error = "bit count is not 1, 4, 8 or 24", false;
    if (h.compression.Value() != kUncompressed) return error = "compressed", false;

    const uint32_t tableMax = bitCount == 24 ? 256 : 1u << bitCount;
    if (colorsUsed > tableMax) return error = "colour count too large for the bit count", false;
    // A stated count of 0 means the full table, 16 entries at 4 bits, but no table at 24 bits. A
    // 24-bit image may still carry one: tableEntries counts it so that the pixels are found behind
    // it, while colourCount stays 0.
    const uint32_t tableEntries = colorsUsed ? colorsUsed : (bitCount == 24 ? 0 : tableMax);
    out.colourCount = bitCount == 24 ? 0 : tableEntries;

    out.bitCount = static_cast<int>(bitCount);
    out.width = width;
    out.bottomUp = height > 0;
    const int storedHeight = height > 0 ? height : -height;
    out.height = storedHeight / storedRows;
    out.stride = Stride(out.width, out.bitCount);
    const size_t tableBytes = static_cast<size_t>(tableEntries) * sizeof(ColourEntry);
    const size_t colourBytes = out.stride * out.height;
    const size_t maskBytes = storedRows > 1 ? Stride(out.width, 1) * out.height : 0;
    if (sizeImage != 0 && sizeImage < colourBytes + maskBytes) return error = "image size too small", false;
    // A 32 x 32 icon at 4 bits with a full table needs 40 + 64 + 512 + 128 = 744 bytes. The reads
    // of the table, pixels and mask all rest on this check.
    if (data.size() < sizeof(InfoHeader) + tableBytes + colourBytes + maskBytes)
        return error = "shorter than its colour table and pixels", false;

    for (uint32_t i = 0; i < out.colourCount; ++i) {
        ColourEntry q;
        ReadAt(data, sizeof(InfoHeader) + i * sizeof q, q);
        out.colours[i] = static_cast<uint32_t>(q.red) << 16 | static_cast<uint32_t>(q.green) << 8 | q.blue;
    }
    const uint8_t* table = data.data() + sizeof(InfoHeader);
    out.bits = table + tableBytes;
    return true;
}

// Here y counts from the top of the picture: in a bottom-up image of 32 rows, y = 0 is stored row
// 31. `first` selects the colour image or the mask.
const uint8_t* StoredRow(const Layout& layout, const uint8_t* first, size_t stride, int y) {
    const int stored = layout.bottomUp ? layout.height - 1 - y : y;
    return first + stride * stored;
}

bool DecodeColours(const Layout& layout, Image& image, const char*& error) {
    image.width = layout.width;
    image.height = layout.height;
    image.pixels.assign(static_cast<size_t>(layout.width) * layout.height, 0);
    const int bitCount = layout.bitCount;
    for (int y = 0; y < layout.height; ++y) {
        const uint8_t* row = StoredRow(layout, layout.bits, layout.stride, y);
        uint32_t* out = image.pixels.data() + static_cast<size_t>(y) * layout.width;
        for (int x = 0; x < layout.width; ++x) {
            if (bitCount == 24) {
                const uint8_t* p = row + 3 * x;  // blue, green, red
                out[x] = static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[0];
                continue;
            }
            // The leftmost pixel sits in the most significant bits of its byte.
            const int bit = x * bitCount;
            // At 4 bits, pixel 0 is shifted by 4 and pixel 1 by 0; at 1 bit, pixel 10 lies in byte
            // 1, shifted by 5. Depths of 1, 4 and 8 divide a byte evenly, so no pixel spans two.
            const int shift = 8 - bitCount - bit % 8;
            const uint32_t index = (row[bit / 8] >> shift) & ((1u << bitCount) - 1);
            // A table may be shorter than the depth allows: with 10 colours at 4 bits, index 12
            // ends the decoding.
            if (index >= layout.colourCount) return error = "pixel names a colour beyond the colour table", false;
            out[x] = layout.colours[index];
        }
    }
    return true;
}

}  // namespace

bool DecodeDib(std::span<const uint8_t> data, Image& image, const char*& error) {
    Layout layout;
    return ReadLayout(data, 1, layout, error) && DecodeColours(layout, image, error);
}

bool DecodeIconDib(std::span<const uint8_t> data, Image& image, Image& mask, const char*& error) {
    Layout layout;
    if (!ReadLayout(data, 2, layout, error) || !DecodeColours(layout, image, error)) return false;
    // The mask follows the last colour row directly; passing 2 to ReadLayout made it count these
    // bytes.
    const uint8_t* maskBits = layout.bits + layout.stride * layout.height;
    const size_t maskStride = Stride(layout.width, 1);
    mask.width = layout.width;
    mask.height = layout.height;
    // Clear bits stay black and set bits become white; in an icon, a set bit marks where the
    // background shows.
    mask.pixels.assign(static_cast<size_t>(layout.width) * layout.height, 0);
    for (int y = 0; y < layout.height; ++y) {
        const uint8_t* row = StoredRow(layout, maskBits, maskStride, y);
        for (int x = 0; x < layout.width; ++x)
            if ((row[x / 8] >> (7 - x % 8)) & 1) mask.pixels[static_cast<size_t>(y) * layout.width + x] = 0x00FFFFFF;
    }
    return true;
}

}  // namespace w16::dib
