// The device-independent bitmap as files and resources lay it out: the bitmap file's header, the 40-byte
// information header, the colour table's entries, the icon file's directory, and the rows, bottom-up unless
// the height is negative, each padded to a multiple of 4 bytes. Every field is little-endian and stored
// byte by byte, so that these structs are the bytes themselves on any host. The resource compiler and the
// picture converter write and check these files; the drawing layer reads the resources made of them; the
// headless display writes its captures in them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>
#include <vector>

namespace w16::dib {

template <typename T>
struct [[gnu::packed]] Le {
    static_assert(std::is_unsigned_v<T>);
    uint8_t bytes[sizeof(T)];

    Le& operator=(T value) {
        for (size_t i = 0; i < sizeof(T); ++i) bytes[i] = static_cast<uint8_t>(value >> (8 * i));
        return *this;
    }
    T Value() const {
        T value = 0;
        for (size_t i = 0; i < sizeof(T); ++i) value = static_cast<T>(value | T{bytes[i]} << (8 * i));
        return value;
    }
    // The stored bits as a signed number, for the fields that are signed (width, height).
    std::make_signed_t<T> Signed() const { return static_cast<std::make_signed_t<T>>(Value()); }
};
using Le16 = Le<uint16_t>;
using Le32 = Le<uint32_t>;

struct [[gnu::packed]] FileHeader {
    Le16 type;  // kFileType
    Le32 size;  // of the whole file
    Le16 reserved1;
    Le16 reserved2;
    Le32 bitsOffset;  // where the rows start
};
static_assert(sizeof(FileHeader) == 14);
inline constexpr uint16_t kFileType = 0x4D42;  // "BM"

struct [[gnu::packed]] InfoHeader {
    Le32 size;         // sizeof(InfoHeader)
    Le32 width;        // signed
    Le32 height;       // signed: positive, rows bottom-up; negative, top-down; an icon's counts its mask too
    Le16 planes;       // 1
    Le16 bitCount;     // 1, 4, 8 or 24
    Le32 compression;  // kUncompressed
    Le32 sizeImage;    // 0, or the rows' bytes
    Le32 xPelsPerMeter;
    Le32 yPelsPerMeter;
    Le32 colorsUsed;  // 0: all that the bit count allows
    Le32 colorsImportant;
};
static_assert(sizeof(InfoHeader) == 40);
inline constexpr uint32_t kUncompressed = 0;

struct [[gnu::packed]] ColourEntry {
    uint8_t blue, green, red, reserved;
};
static_assert(sizeof(ColourEntry) == 4);

struct [[gnu::packed]] IconDirectory {
    Le16 reserved;
    Le16 type;  // kIconType
    Le16 count;
};
static_assert(sizeof(IconDirectory) == 6);
inline constexpr uint16_t kIconType = 1;

struct [[gnu::packed]] IconEntry {
    uint8_t width;   // 0 stands for 256
    uint8_t height;  // of the image alone, 0 for 256
    uint8_t colourCount;
    uint8_t reserved;
    Le16 planes;
    Le16 bitCount;
    Le32 bytesInResource;  // the image: information header, colour table, colour rows, mask rows
    Le32 imageOffset;
};
static_assert(sizeof(IconEntry) == 16);

// A bitmap's side is at most this many pixels. The platform keeps every bitmap at 32 bits a pixel and
// GetObject reports a row's length in bytes as a 16-bit number (8191 x 4 = 32764); the height is held to
// the same bound, so that one limit serves every bitmap from the script's file to the loaded object.
inline constexpr int kMaxSide = 8191;

// Bytes in one stored row: `bitCount` bits a pixel, padded to whole 32-bit words.
constexpr size_t Stride(int width, int bitCount) { return (static_cast<size_t>(width) * bitCount + 31) / 32 * 4; }

// A header read from `bytes` at `offset`; false when the bytes end before it does.
template <typename S>
bool ReadAt(std::span<const uint8_t> bytes, size_t offset, S& header) {
    static_assert(std::is_trivially_copyable_v<S> && alignof(S) == 1);
    if (offset > bytes.size() || bytes.size() - offset < sizeof(S)) return false;
    std::memcpy(&header, bytes.data() + offset, sizeof(S));
    return true;
}

// Appends a header's bytes.
template <typename S>
void Append(std::vector<uint8_t>& out, const S& header) {
    static_assert(std::is_trivially_copyable_v<S> && alignof(S) == 1);
    const size_t at = out.size();
    out.resize(at + sizeof(S));
    std::memcpy(out.data() + at, &header, sizeof(S));
}

}  // namespace w16::dib
