/*
 * Turns the text of a .hex font into a map from code point to glyph, one line at a time. ParseHex
 * cuts each line at its first colon and hands the left part to ParseCodePoint and the right part
 * to ParseBits; if either refuses, the parse ends with the line's number in the error. Glyphs go
 * into the caller's map as they are read, so after a failure it still holds those from the lines
 * before.
 */
#include "hexfont.h"

#include <cstdio>

namespace fontconv {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Six digits at most keep value within 24 bits, so it cannot overflow before the range check; code
// is written only on success.
bool ParseCodePoint(std::string_view digits, char32_t& code) {
    if (digits.size() < 4 || digits.size() > 6) return false;
    uint32_t value = 0;
    for (char c : digits) {
        const int d = HexDigit(c);
        if (d < 0) return false;
        value = value * 16 + static_cast<uint32_t>(d);
    }
    if (value > 0x10FFFF) return false;
    code = value;
    return true;
}

bool ParseBits(std::string_view digits, HexGlyph& glyph) {
    if (digits.size() != 32 && digits.size() != 64) return false;
    glyph.width = digits.size() == 32 ? 8 : 16;
    // Both accepted lengths are even, so digits[i + 1] exists. Digits 30 and 31 fill bits[15], so
    // an 8-pixel glyph leaves bits[16] to bits[31] as they were, zero in a fresh HexGlyph.
    for (size_t i = 0; i < digits.size(); i += 2) {
        const int high = HexDigit(digits[i]);
        const int low = HexDigit(digits[i + 1]);
        if (high < 0 || low < 0) return false;
        glyph.bits[i / 2] = static_cast<uint8_t>(high * 16 + low);
    }
    return true;
}

std::string LineError(size_t line, const std::string& what) { return "line " + std::to_string(line) + ": " + what; }

}  // namespace

bool ParseHex(std::string_view text, HexFont& font, std::string& error) {
    std::unordered_map<char32_t, size_t> lineOf;
    size_t lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // line views the caller's buffer, so shortening text does not disturb it. A last line
        // without a newline takes all that is left, which ends the loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;

        const size_t colon = line.find(':');
        char32_t code = 0;
        HexGlyph glyph;
        if (colon == std::string_view::npos || !ParseCodePoint(line.substr(0, colon), code) ||
            !ParseBits(line.substr(colon + 1), glyph)) {
            error = LineError(lineNumber,
                              "malformed glyph line (expected 4 to 6 hex digits, ':', then 32 or 64 hex digits)");
            return false;
        }
        const auto [it, added] = lineOf.emplace(code, lineNumber);
        if (!added) {
            char name[16];
            std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(code));
            error =
                LineError(lineNumber, std::string(name) + " is already defined on line " + std::to_string(it->second));
            return false;
        }
        font.emplace(code, glyph);
    }
    if (font.empty()) {
        error = "no glyphs";
        return false;
    }
    return true;
}

}  // namespace fontconv
