// The layout of the system font's glyph tables, which the font converter (tools/fontconv) writes at build time
// and the drawing layer reads: 8 x 16 cells for the single bytes, 16 x 16 cells for the double-byte codes,
// each row of the double-byte index holding one slot per trail byte of code page 932.
#pragma once

#include <cstdint>

#include "w16/formats/cp932_bytes.h"

namespace w16::font {

inline constexpr int kHalfBytes = 16;    // 8 x 16, one byte per row
inline constexpr int kFullBytes = 32;    // 16 x 16, two bytes per row
inline constexpr int kTrailCount = 188;  // trail bytes 0x40-0x7E and 0x80-0xFC

// The trail byte's slot in a lead byte's row of the double-byte index, or -1 when it is no trail byte.
constexpr int TrailSlot(uint8_t trail) {
    if (!cp932::IsTrailByte(trail)) return -1;
    return trail < 0x80 ? trail - 0x40 : trail - 0x41;
}
static_assert(TrailSlot(0xFC) == kTrailCount - 1);

}  // namespace w16::font
