/*
 * Builds the whole file in one buffer, two headers and then the pixels, reading the canvas a row
 * at a time so that tiles without pixels need no special case here.
 */
#include "w16/display/headless/bmp_writer.h"

#include "w16/formats/dib_format.h"

namespace w16::display {

namespace {

constexpr int kBitsPerPixel = 24;

}  // namespace

std::vector<uint8_t> EncodeBmp(const Canvas& screen) {
    const int width = screen.Width();
    const int height = screen.Height();
    // A BMP row is padded to a multiple of four bytes: 3 pixels take 9 bytes and fill 12.
    const size_t rowBytes = dib::Stride(width, kBitsPerPixel);
    const size_t imageBytes = rowBytes * static_cast<size_t>(height);
    const size_t offset = sizeof(dib::FileHeader) + sizeof(dib::InfoHeader);

    dib::FileHeader file{};
    file.type = dib::kFileType;
    file.size = static_cast<uint32_t>(offset + imageBytes);
    file.bitsOffset = static_cast<uint32_t>(offset);

    dib::InfoHeader info{};
    info.size = sizeof(dib::InfoHeader);
    info.width = static_cast<uint32_t>(width);
    info.height = static_cast<uint32_t>(height);  // positive: the rows are stored bottom-up
    info.planes = 1;
    info.bitCount = kBitsPerPixel;
    info.compression = dib::kUncompressed;
    info.sizeImage = static_cast<uint32_t>(imageBytes);

    std::vector<uint8_t> out;
    out.reserve(offset + imageBytes);
    dib::Append(out, file);
    dib::Append(out, info);
    // The zeros matter at the end of each row, where the loop below writes no padding bytes.
    out.resize(offset + imageBytes, 0);
    std::vector<uint32_t> row(static_cast<size_t>(width));
    for (int y = 0; y < height; ++y) {
        // The file's first row is the screen's last: with a height of 480, y = 0 reads row 479.
        screen.Read(Rect{0, height - 1 - y, width, height - y}, row.data(), width);
        uint8_t* dst = out.data() + offset + static_cast<size_t>(y) * rowBytes;
        for (int x = 0; x < width; ++x) {
            const uint32_t rgb = row[x];
            *dst++ = static_cast<uint8_t>(rgb);        // blue
            *dst++ = static_cast<uint8_t>(rgb >> 8);   // green
            *dst++ = static_cast<uint8_t>(rgb >> 16);  // red
        }
    }
    return out;
}

}  // namespace w16::display
