// GNU Unifont's ".hex" format: one glyph per line, "XXXX:bits", the code point in hex and the bitmap as 32 hex
// digits (8 x 16, one byte per row) or 64 (16 x 16, two bytes per row), most significant bit leftmost.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace fontconv {

struct HexGlyph {
    int width = 0;                   // 8 or 16
    std::array<uint8_t, 32> bits{};  // 16 rows of width / 8 bytes; the first 16 bytes only when width is 8
};

using HexFont = std::unordered_map<char32_t, HexGlyph>;

// Parses the whole file's text. On a malformed line, a code point given twice or no glyph at all, returns false
// with `error` saying which line and why.
bool ParseHex(std::string_view text, HexFont& font, std::string& error);

}  // namespace fontconv
