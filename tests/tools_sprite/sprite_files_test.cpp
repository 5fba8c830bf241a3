// The bytes spriteconv writes, checked field by field against the bitmap and icon file layouts.
#include <array>

#include "sprite_test_files.h"

namespace sprite_test {
namespace {

// Every palette colour keyed by its hex digit, so a row of text spells its own nibbles.
const std::string kHexKeys =
    "key 0 0\nkey 1 1\nkey 2 2\nkey 3 3\nkey 4 4\nkey 5 5\nkey 6 6\nkey 7 7\n"
    "key 8 8\nkey 9 9\nkey a 10\nkey b 11\nkey c 12\nkey d 13\nkey e 14\nkey f 15\n";

constexpr std::array<std::array<int, 3>, 16> kExpectedRgb{{
    {0, 0, 0},
    {128, 0, 0},
    {0, 128, 0},
    {128, 128, 0},
    {0, 0, 128},
    {128, 0, 128},
    {0, 128, 128},
    {192, 192, 192},
    {128, 128, 128},
    {255, 0, 0},
    {0, 255, 0},
    {255, 255, 0},
    {0, 0, 255},
    {255, 0, 255},
    {0, 255, 255},
    {255, 255, 255},
}};

void ExpectColourTable(const std::vector<std::uint8_t>& b, std::size_t at) {
    for (std::size_t i = 0; i < 16; ++i) {
        SCOPED_TRACE("colour " + std::to_string(i));
        EXPECT_EQ(b.at(at + 4 * i + 0), kExpectedRgb[i][2]);  // blue
        EXPECT_EQ(b.at(at + 4 * i + 1), kExpectedRgb[i][1]);  // green
        EXPECT_EQ(b.at(at + 4 * i + 2), kExpectedRgb[i][0]);  // red
        EXPECT_EQ(b.at(at + 4 * i + 3), 0);
    }
}

void ExpectInfoHeader(const std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t width, std::uint32_t height,
                      std::uint32_t imageBytes) {
    EXPECT_EQ(Le32(b, at + 0), 40u);  // biSize
    EXPECT_EQ(Le32(b, at + 4), width);
    EXPECT_EQ(Le32(b, at + 8), height);
    EXPECT_EQ(Le16(b, at + 12), 1u);  // planes
    EXPECT_EQ(Le16(b, at + 14), 4u);  // bits per pixel
    EXPECT_EQ(Le32(b, at + 16), 0u);  // uncompressed
    EXPECT_EQ(Le32(b, at + 20), imageBytes);
    EXPECT_EQ(Le32(b, at + 32), 16u);  // colours used
}

using SpriteFiles = ScratchDir;

TEST_F(SpriteFiles, BitmapHeaderTableAndBottomUpNibbleRows) {
    const auto in = WriteText(
        "p.txt", "# five wide: each row needs padding\nsize 5 3\n" + kHexKeys + "rows\n01234\n56789\nabcde\n");
    ASSERT_EQ(Run("bmp", in, Path("p.bmp")), 0) << err_;
    EXPECT_EQ(err_, "");
    const auto b = ReadBytes(Path("p.bmp"));

    constexpr std::uint32_t kStride = 4, kOffset = 14 + 40 + 64;
    ASSERT_EQ(b.size(), kOffset + 3 * kStride);
    EXPECT_EQ(b[0], 'B');
    EXPECT_EQ(b[1], 'M');
    EXPECT_EQ(Le32(b, 2), b.size());
    EXPECT_EQ(Le32(b, 6), 0u);  // reserved
    EXPECT_EQ(Le32(b, 10), kOffset);
    ExpectInfoHeader(b, 14, 5, 3, 3 * kStride);
    ExpectColourTable(b, 54);

    // Bottom row first, left pixel in the high nibble, the unused nibble and pad bytes zero.
    const std::vector<std::uint8_t> pixels(b.begin() + kOffset, b.end());
    const std::vector<std::uint8_t> expected = {
        0xAB, 0xCD, 0xE0, 0x00,  // abcde
        0x56, 0x78, 0x90, 0x00,  // 56789
        0x01, 0x23, 0x40, 0x00,  // 01234
    };
    EXPECT_EQ(pixels, expected);
}

TEST_F(SpriteFiles, BitmapRowStridePadsToWholeWords) {
    struct Case {
        int width;
        std::uint32_t stride;
    };
    for (const Case c : {Case{1, 4}, Case{8, 4}, Case{9, 8}, Case{32, 16}, Case{48, 24}}) {
        SCOPED_TRACE("width " + std::to_string(c.width));
        const std::string row(static_cast<std::size_t>(c.width), 'f');
        const auto in =
            WriteText("w.txt", "size " + std::to_string(c.width) + " 2\nkey f 15\nrows\n" + row + "\n" + row + "\n");
        ASSERT_EQ(Run("bmp", in, Path("w.bmp")), 0) << err_;
        const auto b = ReadBytes(Path("w.bmp"));
        ASSERT_EQ(b.size(), 118 + 2 * c.stride);
        EXPECT_EQ(Le32(b, 34), 2 * c.stride);  // biSizeImage
        for (std::uint32_t i = 0; i < c.stride; ++i) {
            const std::uint32_t px = 2 * i;  // first pixel held by byte i
            const std::uint8_t want = px + 1 < static_cast<std::uint32_t>(c.width) ? 0xFF
                                      : px < static_cast<std::uint32_t>(c.width)   ? 0xF0
                                                                                   : 0x00;
            EXPECT_EQ(b[118 + i], want) << "byte " << i;
        }
    }
}

TEST_F(SpriteFiles, TextFormDetails) {
    // Names and numbers for colours, '#' as a pixel key, CRLF endings, trailing blanks, comments in the head.
    const auto in = WriteText("d.txt",
                              "# comment\r\n\r\nkey # black outline\r\nsize 4 2\r\nkey W white  robe\r\n"
                              "key g gray\r\nkey s 7\r\nrows\r\n#Wgs  \r\nsgW#\r\n\r\n");
    ASSERT_EQ(Run("bmp", in, Path("d.bmp")), 0) << err_;
    const auto b = ReadBytes(Path("d.bmp"));
    ASSERT_EQ(b.size(), 118u + 2 * 4);
    EXPECT_EQ(b[118], 0x78);  // bottom row "sgW#"
    EXPECT_EQ(b[119], 0xF0);
    EXPECT_EQ(b[122], 0x0F);  // top row "#Wgs"
    EXPECT_EQ(b[123], 0x87);
}

TEST_F(SpriteFiles, IconWithMaskFromTransparentKey) {
    // Transparent everywhere except three marked pixels on the top and bottom rows.
    std::string rows;
    for (int y = 0; y < 32; ++y) {
        std::string row(32, '_');
        if (y == 0) row[0] = 'W', row[7] = 'r';
        if (y == 31) row[31] = 'r';
        rows += row + "\n";
    }
    const auto in = WriteText("i.txt", "size 32 32\nkey _ transparent\nkey W white\nkey r red\nrows\n" + rows);
    ASSERT_EQ(Run("ico", in, Path("i.ico")), 0) << err_;
    const auto b = ReadBytes(Path("i.ico"));

    constexpr std::uint32_t kImage = 40 + 64 + 32 * 16 + 32 * 4;
    ASSERT_EQ(b.size(), 6 + 16 + kImage);
    EXPECT_EQ(Le16(b, 0), 0u);
    EXPECT_EQ(Le16(b, 2), 1u);  // icon
    EXPECT_EQ(Le16(b, 4), 1u);  // one image
    EXPECT_EQ(b[6], 32);        // width
    EXPECT_EQ(b[7], 32);        // height
    EXPECT_EQ(b[8], 16);        // colours
    EXPECT_EQ(b[9], 0);
    EXPECT_EQ(Le16(b, 10), 1u);
    EXPECT_EQ(Le16(b, 12), 4u);
    EXPECT_EQ(Le32(b, 14), kImage);
    EXPECT_EQ(Le32(b, 18), 22u);
    ExpectInfoHeader(b, 22, 32, 64, 32 * 16 + 32 * 4);
    ExpectColourTable(b, 62);

    constexpr std::size_t kXor = 126, kAnd = kXor + 32 * 16;
    const std::size_t topXor = kXor + 31 * 16, topAnd = kAnd + 31 * 4;
    EXPECT_EQ(b[topXor + 0], 0xF0);  // white, then transparent as colour 0
    EXPECT_EQ(b[topXor + 3], 0x09);  // pixel 7 red
    EXPECT_EQ(b[kXor + 15], 0x09);   // bottom row, pixel 31 red
    EXPECT_EQ(b[topAnd + 0], 0x7E);  // pixels 0 and 7 opaque
    EXPECT_EQ(b[topAnd + 1], 0xFF);
    EXPECT_EQ(b[kAnd + 3], 0xFE);  // bottom row, pixel 31 opaque
    for (std::size_t i = kXor; i < topXor; ++i) {
        if (i == kXor + 15) continue;
        EXPECT_EQ(b[i], 0) << "colour byte " << i - kXor;
    }
}

}  // namespace
}  // namespace sprite_test
