// The system font's glyphs: which glyph each code page 932 byte sequence gets, compared with the Unifont hex
// file the font is built from.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "w16/gdi/font.h"

namespace {

using w16::font::Glyph;

const uint8_t* Bytes(const std::string& s) { return reinterpret_cast<const uint8_t*>(s.data()); }

// Code point -> hex digits, for the few code points the tests ask for.
const std::unordered_map<char32_t, std::string>& HexFont() {
    static const std::unordered_map<char32_t, std::string> font = [] {
        std::unordered_map<char32_t, std::string> glyphs;
        std::ifstream in(W16_UNIFONT_HEX_PATH);
        std::string line;
        while (std::getline(in, line)) {
            const size_t colon = line.find(':');
            if (colon != std::string::npos)
                glyphs[std::stoul(line.substr(0, colon), nullptr, 16)] = line.substr(colon + 1);
        }
        return glyphs;
    }();
    return font;
}

// The cell a code point should get: its Unifont bitmap, an 8-pixel one centred when the cell is 16 wide.
std::vector<uint8_t> ExpectedCell(char32_t code, int cellWidth) {
    const auto it = HexFont().find(code);
    EXPECT_NE(it, HexFont().end()) << std::hex << static_cast<unsigned>(code);
    if (it == HexFont().end()) return {};
    std::vector<uint8_t> bits;
    for (size_t i = 0; i + 1 < it->second.size(); i += 2)
        bits.push_back(std::stoul(it->second.substr(i, 2), nullptr, 16));
    if (cellWidth == 16 && bits.size() == 16) {
        std::vector<uint8_t> centred;
        for (uint8_t b : bits) {
            centred.push_back(b >> 4);
            centred.push_back(static_cast<uint8_t>(b << 4));
        }
        return centred;
    }
    return bits;
}

bool Pixel(const Glyph& glyph, int column, int row) {
    return (glyph.rows[row * (glyph.width / 8) + column / 8] >> (7 - column % 8)) & 1;
}

// The default glyph: an outline one pixel inside the cell, nothing else.
bool IsHollowBox(const Glyph& glyph) {
    for (int row = 0; row < w16::font::kCellHeight; ++row) {
        for (int column = 0; column < glyph.width; ++column) {
            const bool inside = row >= 1 && row <= 14 && column >= 1 && column <= glyph.width - 2;
            const bool edge = inside && (row == 1 || row == 14 || column == 1 || column == glyph.width - 2);
            if (Pixel(glyph, column, row) != edge) return false;
        }
    }
    return true;
}

TEST(FontGlyphs, CodesGetTheirUnifontGlyph) {
    struct Case {
        const char* text;
        char32_t code;
        int width;
    };
    const Case cases[] = {
        {"A", 0x0041, 8},         {" ", 0x0020, 8},         {"\x5C", 0x00A5, 8},  // yen sign, as the platform shows it
        {"\x7E", 0x203E, 8},                                                      // overline
        {"\xA1", 0xFF61, 8},      {"\xB1", 0xFF71, 8},      {"\xDF", 0xFF9F, 8},  // half-width katakana
        {"\x82\xA0", 0x3042, 16},                                                 // あ
        {"\x81\x60", 0x301C, 16}, {"\x81\x7C", 0x2212, 16},                       // ～ －: the period's glyphs
        {"\x81\x61", 0x2225, 16}, {"\x81\x91", 0xFFE0, 16}, {"\x81\xCA", 0xFFE2, 16},  // ∥ ￠ ￢: the code page's
        {"\x88\x9F", 0x4E9C, 16}, {"\xEA\xA4", 0x7199, 16},                            // first and last kanji
        {"\x83\x9F", 0x0391, 16},                                                      // Α: 8 wide in Unifont
        {"\x84\xAA", 0x2501, 16},                                                      // box drawing
        {"\x87\x40", 0x2460, 16},                                                      // NEC row 13: ①
        {"\xED\x40", 0x7E8A, 16}, {"\xFA\x5C", 0x7E8A, 16},                            // NEC-selected and IBM kanji
        {"\xFA\x40", 0x2170, 16},                                                      // IBM ⅰ
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string text = c.text;
        Glyph glyph{};
        ASSERT_EQ(w16::font::Next(Bytes(text), static_cast<int>(text.size()), glyph), static_cast<int>(text.size()));
        ASSERT_EQ(glyph.width, c.width);
        const std::vector<uint8_t> expected = ExpectedCell(c.code, c.width);
        ASSERT_EQ(expected.size(), static_cast<size_t>(c.width * 2));
        EXPECT_EQ(std::vector<uint8_t>(glyph.rows, glyph.rows + expected.size()), expected);
        EXPECT_FALSE(IsHollowBox(glyph));
    }
}

TEST(FontGlyphs, BytesWithoutAGlyphGetTheDefaultBox) {
    struct Case {
        std::string text;
        int bytes;
        int width;
    };
    // clang-format off
    const Case cases[] = {
        {"\x82", 1, 8},            // lead byte at the end
        {"\x82" "1", 1, 8},        // lead byte before a byte that cannot follow it
        {"\xFC\x7F", 1, 8},        // 0x7F is no trail byte
        {"\x85\x40", 2, 16},       // unassigned row
        {"\x82\xF2", 2, 16},       // past the last hiragana
        {"\x82\x40", 2, 16},       // a trail byte that is ASCII '@' still belongs to its lead
        {"\xF0\x40", 2, 16},       // user-defined characters: valid codes, no glyph
        {"\x80", 1, 8},  {"\xA0", 1, 8}, {"\xFD", 1, 8}, {"\x7F", 1, 8}, {std::string(1, '\0'), 1, 8},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        Glyph glyph{};
        EXPECT_EQ(w16::font::Next(Bytes(c.text), static_cast<int>(c.text.size()), glyph), c.bytes);
        EXPECT_EQ(glyph.width, c.width);
        EXPECT_TRUE(IsHollowBox(glyph));
    }
}

TEST(FontGlyphs, WalkingMixedTextNeverSplitsADoubleByteCharacter) {
    // A, 亜, ｱ, あ, a lead byte whose trail is a lead-byte value (0x82 0x82 is "ｂ"), then a stray lead.
    const std::string text = "A\x88\x9F\xB1\x82\xA0\x82\x82\x82";
    const int expectedSteps[] = {1, 2, 1, 2, 2, 1};
    const int expectedWidths[] = {8, 16, 8, 16, 16, 8};
    int offset = 0;
    for (size_t i = 0; i < std::size(expectedSteps); ++i) {
        Glyph glyph{};
        const int step = w16::font::Next(Bytes(text) + offset, static_cast<int>(text.size()) - offset, glyph);
        EXPECT_EQ(step, expectedSteps[i]) << "character " << i;
        EXPECT_EQ(glyph.width, expectedWidths[i]) << "character " << i;
        offset += step;
    }
    EXPECT_EQ(offset, static_cast<int>(text.size()));
}

TEST(FontGlyphs, TextWidthSumsTheCells) {
    struct Case {
        std::string text;
        int count;
        int width;
    };
    // clang-format off
    const Case cases[] = {
        {"", 0, 0},
        {"A", 1, 8},
        {"\x82\xA0", 2, 16},
        {"\x82\xA0", 1, 8},                    // only the lead byte is counted: one default half cell
        {"A\x82\xA0\xB1", 4, 32},
        {"\x83\x70\x83\x58\x83\x8F\x81\x5B\x83\x68", 10, 80},  // パスワード
        {"\xB7\xAC\xDD\xBE\xD9", 5, 40},                      // ｷｬﾝｾﾙ
        {"OK\x81\x60!", 5, 40},
        {"AB\x82", 3, 24},
        {"\x85\x40" "A", 3, 24},
        {"ABCDEF", 3, 24},                     // only count bytes are measured
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(w16::font::TextWidth(Bytes(c.text), c.count), c.width) << testing::PrintToString(c.text);
    }
}

}  // namespace
