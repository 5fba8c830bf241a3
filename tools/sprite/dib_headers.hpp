// On-disk layouts of the bitmap and icon file headers. Every field is stored little-endian byte by byte,
// so the structs have the file's exact bytes whatever the host's byte order and alignment.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

namespace sprite {

template <typename T>
struct [[gnu::packed]] Le {
    static_assert(std::is_unsigned_v<T>);
    std::uint8_t bytes[sizeof(T)];

    Le& operator=(T v) {
        for (std::size_t i = 0; i < sizeof(T); ++i) bytes[i] = static_cast<std::uint8_t>(v >> (8 * i));
        return *this;
    }
    T value() const {
        T v = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i) v = static_cast<T>(v | (T(bytes[i]) << (8 * i)));
        return v;
    }
};
using Le16 = Le<std::uint16_t>;
using Le32 = Le<std::uint32_t>;

struct [[gnu::packed]] BitmapFileHeader {
    Le16 bfType;  // "BM"
    Le32 bfSize;
    Le16 bfReserved1;
    Le16 bfReserved2;
    Le32 bfOffBits;
};
static_assert(sizeof(BitmapFileHeader) == 14);

struct [[gnu::packed]] BitmapInfoHeader {
    Le32 biSize;
    Le32 biWidth;   // signed on disk; our pictures are always positive
    Le32 biHeight;  // positive: rows stored bottom-up
    Le16 biPlanes;
    Le16 biBitCount;
    Le32 biCompression;
    Le32 biSizeImage;
    Le32 biXPelsPerMeter;
    Le32 biYPelsPerMeter;
    Le32 biClrUsed;
    Le32 biClrImportant;
};
static_assert(sizeof(BitmapInfoHeader) == 40);

struct [[gnu::packed]] RgbQuad {
    std::uint8_t rgbBlue, rgbGreen, rgbRed, rgbReserved;
};
static_assert(sizeof(RgbQuad) == 4);

struct [[gnu::packed]] IconDir {
    Le16 idReserved;
    Le16 idType;  // 1 = icon
    Le16 idCount;
};
static_assert(sizeof(IconDir) == 6);

struct [[gnu::packed]] IconDirEntry {
    std::uint8_t bWidth;
    std::uint8_t bHeight;
    std::uint8_t bColorCount;
    std::uint8_t bReserved;
    Le16 wPlanes;
    Le16 wBitCount;
    Le32 dwBytesInRes;
    Le32 dwImageOffset;
};
static_assert(sizeof(IconDirEntry) == 16);

template <typename S>
void append_struct(std::vector<std::uint8_t>& out, const S& s) {
    static_assert(std::is_trivially_copyable_v<S> && alignof(S) == 1);
    const std::size_t at = out.size();
    out.resize(at + sizeof(S));
    std::memcpy(out.data() + at, &s, sizeof(S));
}

}  // namespace sprite
