// The system font's glyph tables, generated at build time by tools/fontconv from the Japanese GNU Unifont.
#pragma once

#include <cstdint>

namespace w16::font::detail {

inline constexpr int kHalfBytes = 16;   // 8 x 16, one byte per row
inline constexpr int kFullBytes = 32;   // 16 x 16, two bytes per row
inline constexpr int kTrailCount = 188;  // trail bytes 0x40-0x7E and 0x80-0xFC

// Glyph 0 of each glyph table is the default glyph, a hollow box.
extern const uint8_t kHalfGlyphs[];
extern const uint8_t kHalfIndex[256];  // single byte -> kHalfGlyphs entry
extern const uint8_t kFullGlyphs[];
extern const int8_t kLeadRow[256];  // lead byte -> kFullIndex row; -1 when none of its codes has a glyph
extern const uint16_t kFullIndex[][kTrailCount];  // trail slot -> kFullGlyphs entry

}  // namespace w16::font::detail
