/*
 * Builds a PNG in memory: the signature, then the header, the compressed rows and the empty end
 * chunk, each wrapped by Chunk with its length and checksum. Rows are first laid out as one filter
 * byte and four bytes per pixel, then compressed in one piece. Bad sizes and zlib failures throw
 * standard exceptions, not RcError.
 */
#include "png_writer.h"

#include <zlib.h>

#include <stdexcept>

namespace rc {

namespace {

void Put32(std::string& out, uint32_t value) {
    // PNG numbers have the high byte first: 13 becomes 00 00 00 0D.
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>(value >> shift);
}

// A chunk: its length, its type and data, and the CRC of the type and data.
void Chunk(std::string& out, const char (&type)[5], const std::string& data) {
    Put32(out, static_cast<uint32_t>(data.size()));
    const std::string body = std::string(type, 4) + data;
    out += body;
    Put32(out,
          static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}

}  // namespace

std::string EncodePng(int width, int height, const std::vector<Rgba>& pixels) {
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * height)
        throw std::invalid_argument("EncodePng: the pixels do not fill the picture");
    std::string header;
    Put32(header, static_cast<uint32_t>(width));
    Put32(header, static_cast<uint32_t>(height));
    // The explicit length keeps the zero bytes, at which a plain C string would end.
    header += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits a channel, RGBA, deflate, no filter set, no interlace

    std::string rows;
    for (int y = 0; y < height; ++y) {
        rows += '\0';  // the row's filter: none
        for (int x = 0; x < width; ++x) {
            const Rgba& p = pixels[static_cast<size_t>(y) * width + x];
            rows += {static_cast<char>(p.red), static_cast<char>(p.green), static_cast<char>(p.blue),
                     static_cast<char>(p.alpha)};
        }
    }
    // compressBound gives room for the worst case; compress2 then sets size to the bytes it used,
    // and the string is cut to that.
    uLongf size = compressBound(static_cast<uLong>(rows.size()));
    std::string compressed(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(compressed.data()), &size, reinterpret_cast<const Bytef*>(rows.data()),
                  static_cast<uLong>(rows.size()), Z_BEST_COMPRESSION) != Z_OK)
        throw std::runtime_error("EncodePng: zlib cannot compress the rows");
    compressed.resize(size);

    std::string png("\x89PNG\r\n\x1a\n", 8);
    Chunk(png, "IHDR", header);
    Chunk(png, "IDAT", compressed);
    Chunk(png, "IEND", "");
    return png;
}

}  // namespace rc
