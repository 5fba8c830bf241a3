// Decoding of bitmap and icon resources: every supported bit count, both row orders, and the rejection of
// each damaged header field.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "dib_builder.h"
#include "w16/formats/dib.h"
#include "w16/formats/dib_format.h"

namespace {

using support::BuildDib;
using support::DibLayout;
using support::kPalette16;
using w16::dib::DecodeDib;
using w16::dib::DecodeIconDib;
using w16::dib::Image;

// The tests make a bitmap resource in memory, decode it and compare the pixels, which come out as
// 0xRRGGBB with the top row first whatever the stored order. One test lays out its bytes by hand
// on top of Header40; the others describe an image in a DibLayout and let BuildDib write it.
// Damage is done afterwards by Poke, which overwrites a header field at its byte offset, so a
// damaged resource differs from a good one in a known place. Header40 copies the struct as it lies
// in memory, so its fields must have the layout of the stored header.
std::vector<uint8_t> Header40(int32_t width, int32_t height, uint16_t bitCount, uint32_t colorsUsed) {
    w16::dib::InfoHeader h{};
    h.size = 40;
    h.width = static_cast<uint32_t>(width);
    h.height = static_cast<uint32_t>(height);
    h.planes = 1;
    h.bitCount = bitCount;
    h.colorsUsed = colorsUsed;
    std::vector<uint8_t> out(40);
    std::memcpy(out.data(), &h, 40);
    return out;
}

// The sprites' own format written out by hand: 4 bits, the 16-colour table, rows bottom-up, the left pixel
// in the high nibble, rows padded to 4 bytes.
TEST(Dib, FourBitSpriteFormatByteForByte) {
    std::vector<uint8_t> dib = Header40(3, 2, 4, 16);
    for (uint32_t c : kPalette16) {
        // The table stores blue first, then green, red and a zero byte: maroon, 0x800000, becomes
        // 00 00 80 00.
        const uint8_t quad[4] = {uint8_t(c), uint8_t(c >> 8), uint8_t(c >> 16), 0};
        dib.insert(dib.end(), quad, quad + 4);
    }
    // Three pixels of 4 bits fill a byte and a half; the spare half byte and two more bytes pad
    // the row to 4.
    const uint8_t rows[] = {
        0xF0, 0x10, 0x00, 0x00,  // bottom row: white, black, maroon
        0x9A, 0xC0, 0x00, 0x00,  // top row: red, lime, blue
    };
    dib.insert(dib.end(), rows, rows + sizeof rows);

    Image image;
    const char* error = "";
    ASSERT_TRUE(DecodeDib(dib, image, error)) << error;
    EXPECT_EQ(image.width, 3);
    EXPECT_EQ(image.height, 2);
    // The top row leads here although it was stored last.
    EXPECT_EQ(image.pixels, (std::vector<uint32_t>{0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000, 0x800000}));
}

TEST(Dib, EveryBitCountAndRowOrder) {
    // A fixed seed gives the same colours and pixels in each run, so a failure can be repeated.
    std::mt19937 random(1234);
    for (int bitCount : {1, 4, 8, 24}) {
        for (bool topDown : {false, true}) {
            // These widths lie on and around the edges of bytes and of 4-byte rows. At 1 bit a
            // pixel, 8 fill one byte and 9 need a second; 31 fit a row of 4 bytes and 33 need 8.
            for (int width : {1, 7, 8, 9, 31, 33, 48}) {
                SCOPED_TRACE("bits " + std::to_string(bitCount) + (topDown ? " top-down" : " bottom-up") + " width " +
                             std::to_string(width));
                DibLayout layout;
                layout.width = width;
                layout.height = 5;
                layout.bitCount = bitCount;
                layout.topDown = topDown;
                if (bitCount < 24) {
                    const int colours = 1 << bitCount;
                    for (int i = 0; i < colours; ++i) layout.colours.push_back(random() & 0xFFFFFF);
                }
                std::vector<uint32_t> values(static_cast<size_t>(width) * layout.height);
                // Below 24 bits a value is an index into the colour table and must stay under its
                // size, such as 0 to 15 at 4 bits; at 24 bits it is the colour itself.
                for (uint32_t& v : values) v = bitCount == 24 ? random() & 0xFFFFFF : random() % (1u << bitCount);
                // Numbered from the top row whichever way the rows are stored, so the decoded
                // pixels can be compared index by index below.
                layout.pixel = [&](int x, int y) { return values[static_cast<size_t>(y) * width + x]; };

                Image image;
                const char* error = "";
                ASSERT_TRUE(DecodeDib(BuildDib(layout), image, error)) << error;
                ASSERT_EQ(image.width, width);
                ASSERT_EQ(image.height, 5);
                for (size_t i = 0; i < values.size(); ++i) {
                    const uint32_t expected = bitCount == 24 ? values[i] : layout.colours[values[i]];
                    ASSERT_EQ(image.pixels[i], expected) << "pixel " << i;
                }
            }
        }
    }
}

TEST(Dib, ColourTableDefaultsToTheFullSizeWhenTheCountIsZero) {
    DibLayout layout{2, 1, 1, false, {0x112233, 0x445566}, [](int x, int) { return uint32_t(x); }, {}};
    std::vector<uint8_t> dib = BuildDib(layout);
    // Only the count changes; both colours are still in the table. At 1 bit a pixel a count of 0
    // has to be taken as 2, or the pixels would be looked for where the table lies.
    support::Poke<uint32_t>(dib, 32, 0);  // colorsUsed
    Image image;
    const char* error = "";
    ASSERT_TRUE(DecodeDib(dib, image, error)) << error;
    EXPECT_EQ(image.pixels, (std::vector<uint32_t>{0x112233, 0x445566}));
}

TEST(Dib, DamagedFieldsAreRejected) {
    // Rows of four 4-bit pixels take 2 bytes, padded to 4, so the two rows make 8 bytes behind 40
    // of header and 64 of colour table. Several cases below miss these sizes by the least step: an
    // image size of 7, one byte dropped from the end, or a height of 3, which would need 12.
    const DibLayout good{4,
                         2,
                         4,
                         false,
                         std::vector<uint32_t>(kPalette16, kPalette16 + 16),
                         [](int x, int y) { return uint32_t((x + y) % 16); },
                         {}};
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> damage;
    };
    // INT32_MIN is the height that has no positive counterpart, so it cannot simply be negated as
    // a top-down one. The last case leaves a table of two colours, where only the indexes 0 and 1
    // are valid.
    const Case cases[] = {
        {"shorter than the header", [](auto& d) { d.resize(39); }},
        {"header size 12", [](auto& d) { support::Poke<uint32_t>(d, 0, 12); }},
        {"header size 108", [](auto& d) { support::Poke<uint32_t>(d, 0, 108); }},
        {"width 0", [](auto& d) { support::Poke<int32_t>(d, 4, 0); }},
        {"negative width", [](auto& d) { support::Poke<int32_t>(d, 4, -4); }},
        {"huge width", [](auto& d) { support::Poke<int32_t>(d, 4, 1 << 30); }},
        {"height 0", [](auto& d) { support::Poke<int32_t>(d, 8, 0); }},
        {"huge height", [](auto& d) { support::Poke<int32_t>(d, 8, INT32_MIN); }},
        {"two planes", [](auto& d) { support::Poke<uint16_t>(d, 12, 2); }},
        {"bit count 5", [](auto& d) { support::Poke<uint16_t>(d, 14, 5); }},
        {"bit count 16", [](auto& d) { support::Poke<uint16_t>(d, 14, 16); }},
        {"bit count 32", [](auto& d) { support::Poke<uint16_t>(d, 14, 32); }},
        {"run-length compressed", [](auto& d) { support::Poke<uint32_t>(d, 16, 2); }},
        {"image size too small", [](auto& d) { support::Poke<uint32_t>(d, 20, 7); }},
        {"17 colours at 4 bits", [](auto& d) { support::Poke<uint32_t>(d, 32, 17); }},
        {"pixels cut short", [](auto& d) { d.pop_back(); }},
        {"taller than its pixels", [](auto& d) { support::Poke<int32_t>(d, 8, 3); }},
        {"pixel beyond a shortened colour table", [](auto& d) { support::Poke<uint32_t>(d, 32, 2); }},
    };
    std::vector<uint8_t> intact = BuildDib(good);
    Image image;
    const char* error = "";
    // The undamaged bytes have to decode first; otherwise the rejections below could come from
    // something other than the damage.
    ASSERT_TRUE(DecodeDib(intact, image, error)) << error;
    for (const Case& c : cases) {
        std::vector<uint8_t> dib = intact;
        c.damage(dib);
        // Cleared for each case, so that a message left by the one before cannot pass for this
        // one's.
        error = nullptr;
        EXPECT_FALSE(DecodeDib(dib, image, error)) << c.what;
        EXPECT_NE(error, nullptr) << c.what;
    }
}

// One side limit for every bitmap, from the resource to the loaded object: the widest side decodes, one
// more does not.
TEST(Dib, TheWidestSideDecodesAndOneMoreDoesNot) {
    for (const int width : {w16::dib::kMaxSide, w16::dib::kMaxSide + 1}) {
        SCOPED_TRACE(width);
        const DibLayout layout{width, 2, 1, false, {0x000000, 0xFFFFFF}, [](int x, int) { return uint32_t(x % 2); },
                               {}};
        Image image;
        const char* error = "";
        // Kept as a result and not asserted, because one of the two widths is meant to fail.
        const bool decoded = DecodeDib(BuildDib(layout), image, error);
        EXPECT_EQ(decoded, width <= w16::dib::kMaxSide) << error;
        if (decoded) {
            // The last pixel of the top row shows that the row was decoded to its end. Its colour
            // follows from its column: an odd one is white, an even one black.
            EXPECT_EQ(image.pixels[static_cast<size_t>(width) - 1], 0xFFFFFFu * ((width - 1) % 2));
        }
    }
}

TEST(Dib, IconHasItsColoursAndItsMask) {
    DibLayout layout;
    layout.width = 32;
    layout.height = 32;
    layout.bitCount = 4;
    layout.colours.assign(kPalette16, kPalette16 + 16);
    // The left half is colour 0 and transparent; the right half changes from row to row through
    // the colours 9, 10 and 11, so that rows in the wrong order would show.
    layout.pixel = [](int x, int y) { return x < 16 ? 0u : uint32_t(9 + y % 3); };
    layout.transparent = [](int x, int) { return x < 16; };
    Image image, mask;
    const char* error = "";
    ASSERT_TRUE(DecodeIconDib(BuildDib(layout), image, mask, error)) << error;
    ASSERT_EQ(image.width, 32);
    ASSERT_EQ(image.height, 32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const size_t i = static_cast<size_t>(y) * 32 + x;
            // The mask is white where the icon is transparent and black where it covers.
            EXPECT_EQ(mask.pixels[i], x < 16 ? 0xFFFFFFu : 0u) << x << "," << y;
            // In row 4, for example, the right half is colour 9 + 4 % 3 = 10, lime.
            EXPECT_EQ(image.pixels[i], x < 16 ? 0u : kPalette16[9 + y % 3]) << x << "," << y;
        }
    }
}

TEST(Dib, IconWithoutRoomForItsMaskIsRejected) {
    DibLayout layout{32,
                     32,
                     4,
                     false,
                     std::vector<uint32_t>(kPalette16, kPalette16 + 16),
                     [](int, int) { return 1u; },
                     [](int, int) { return false; }};
    std::vector<uint8_t> dib = BuildDib(layout);
    Image image, mask;
    const char* error = "";
    std::vector<uint8_t> cut = dib;
    // The mask is stored behind the colours, so dropping the last byte cuts the mask and leaves
    // the colours whole.
    cut.resize(cut.size() - 1);
    EXPECT_FALSE(DecodeIconDib(cut, image, mask, error));
    std::vector<uint8_t> odd = dib;
    // An icon's header counts the rows of colours and mask together, 64 for a side of 32. An odd
    // number cannot be split into two equal halves.
    support::Poke<int32_t>(odd, 8, 63);
    EXPECT_FALSE(DecodeIconDib(odd, image, mask, error));
    std::vector<uint8_t> topDown = dib;
    // The right number of rows, but marked as top-down, which is refused for an icon though
    // DecodeDib takes it for a bitmap.
    support::Poke<int32_t>(topDown, 8, -64);
    EXPECT_FALSE(DecodeIconDib(topDown, image, mask, error));
}

}  // namespace
