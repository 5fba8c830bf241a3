// The system font's glyph tables, generated at build time by tools/fontconv from the Japanese GNU Unifont, in the
// layout of w16/formats/font_layout.h.
#pragma once

#include <cstdint>

#include "w16/formats/font_layout.h"

namespace w16::font::detail {

// Glyph 0 of each glyph table is the default glyph, a hollow box.
extern const uint8_t kHalfGlyphs[];
extern const uint8_t kHalfIndex[256];  // single byte -> kHalfGlyphs entry
extern const uint8_t kFullGlyphs[];
extern const int8_t kLeadRow[256];                // lead byte -> kFullIndex row; -1 when none of its codes has a glyph
extern const uint16_t kFullIndex[][kTrailCount];  // trail slot -> kFullGlyphs entry

}  // namespace w16::font::detail
