#include "w16/display/headless/bmp_writer.h"

#include <cstring>
#include <type_traits>

namespace w16::display {

namespace {

// A little-endian field stored byte by byte, so that the structs below are the file's bytes on any host.
template <typename T>
struct [[gnu::packed]] LittleEndian {
    static_assert(std::is_unsigned_v<T>);
    uint8_t bytes[sizeof(T)];
    void operator=(T value) {
        for (size_t i = 0; i < sizeof(T); ++i) bytes[i] = static_cast<uint8_t>(value >> (8 * i));
    }
};
using Le16 = LittleEndian<uint16_t>;
using Le32 = LittleEndian<uint32_t>;

struct [[gnu::packed]] FileHeader {
    Le16 type;
    Le32 size;
    Le16 reserved1;
    Le16 reserved2;
    Le32 offBits;
};
static_assert(sizeof(FileHeader) == 14);

struct [[gnu::packed]] InfoHeader {
    Le32 size;
    Le32 width;
    Le32 height;  // positive: the rows are stored bottom-up
    Le16 planes;
    Le16 bitCount;
    Le32 compression;
    Le32 sizeImage;
    Le32 xPelsPerMeter;
    Le32 yPelsPerMeter;
    Le32 clrUsed;
    Le32 clrImportant;
};
static_assert(sizeof(InfoHeader) == 40);

constexpr uint16_t kBmpMagic = 0x4D42;  // "BM"
constexpr uint32_t kUncompressed = 0;
constexpr int kBytesPerPixel = 3;

}  // namespace

std::vector<uint8_t> EncodeBmp(const Surface& surface) {
    const int width = surface.width > 0 ? surface.width : 0;
    const int height = surface.height > 0 ? surface.height : 0;
    const size_t rowBytes = (static_cast<size_t>(width) * kBytesPerPixel + 3) & ~size_t{3};
    const size_t imageBytes = rowBytes * static_cast<size_t>(height);
    const size_t offset = sizeof(FileHeader) + sizeof(InfoHeader);

    FileHeader file{};
    file.type = kBmpMagic;
    file.size = static_cast<uint32_t>(offset + imageBytes);
    file.reserved1 = 0;
    file.reserved2 = 0;
    file.offBits = static_cast<uint32_t>(offset);

    InfoHeader info{};
    info.size = sizeof(InfoHeader);
    info.width = static_cast<uint32_t>(width);
    info.height = static_cast<uint32_t>(height);
    info.planes = 1;
    info.bitCount = kBytesPerPixel * 8;
    info.compression = kUncompressed;
    info.sizeImage = static_cast<uint32_t>(imageBytes);
    info.xPelsPerMeter = 0;
    info.yPelsPerMeter = 0;
    info.clrUsed = 0;
    info.clrImportant = 0;

    std::vector<uint8_t> out(offset + imageBytes, 0);
    std::memcpy(out.data(), &file, sizeof file);
    std::memcpy(out.data() + sizeof file, &info, sizeof info);
    for (int y = 0; y < height; ++y) {
        const uint32_t* row = surface.pixels + static_cast<size_t>(surface.height - 1 - y) * surface.pitch;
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
