// The system font: a 16-dot Japanese bitmap font for code page 932, 8 x 16 cells for single-byte characters
// and 16 x 16 cells for double-byte ones, linked into the program.
#pragma once

#include <cstdint>
#include <string_view>

namespace w16::font {

inline constexpr int kCellHeight = 16;  // every cell is 16 rows
inline constexpr int kHalfWidth = 8;    // a single-byte character's cell, and a lead byte without its trail
inline constexpr int kFullWidth = 16;   // a double-byte character's cell

struct Glyph {
    const uint8_t* rows;  // 16 rows of width / 8 bytes, most significant bit leftmost
    int width;            // kHalfWidth or kFullWidth
};

// The glyph of the character that starts at text[0], given `left` bytes remain (left >= 1). Returns the
// number of bytes the character takes (1 or 2). A lead byte without a trail byte after it is one half-width
// default glyph; a lead and trail byte that form no code (or one the font lacks) are one full-width default
// glyph, so a double-byte character is never split.
int Next(const uint8_t* text, int left, Glyph& glyph);

// Width in pixels of the first `count` bytes of text.
int TextWidth(const uint8_t* text, int count);
inline int TextWidth(std::string_view text) {
    return TextWidth(reinterpret_cast<const uint8_t*>(text.data()), static_cast<int>(text.size()));
}

// Draws `count` bytes of text with its top-left at (x, y) on a 32-bit surface of `pitch` pixels per row: glyph
// pixels become `fg` and, when `opaque`, the cells' other pixels `bg`. Only pixels inside
// [clipLeft, clipRight) x [clipTop, clipBottom) are touched; that rectangle must lie inside the surface.
// Returns the x after the last cell.
int Draw(uint32_t* pixels, int pitch, int x, int y, const uint8_t* text, int count, uint32_t fg, uint32_t bg,
         bool opaque, int clipLeft, int clipTop, int clipRight, int clipBottom);

}  // namespace w16::font
