// The system font's cells for code page 932, built from a Unifont hex font: 8 x 16 cells for the single-byte
// codes and 16 x 16 cells for every double-byte code that glibc's CP932 converter knows.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "hexfont.h"
#include "w16/formats/font_layout.h"

namespace fontconv {

using w16::font::kTrailCount;
using w16::font::TrailSlot;

using HalfCell = std::array<uint8_t, w16::font::kHalfBytes>;  // one byte per row
using FullCell = std::array<uint8_t, w16::font::kFullBytes>;  // two bytes per row

struct CellTables {
    std::vector<HalfCell> halfGlyphs;      // [0] is the default glyph
    std::array<uint8_t, 256> halfIndex{};  // byte -> halfGlyphs entry, 0 = default
    std::vector<FullCell> fullGlyphs;      // [0] is the default glyph; identical bitmaps are stored once
    std::array<int8_t, 256> leadRow{};     // lead byte -> fullIndex row, -1 when no code of the lead has a glyph
    std::vector<std::array<uint16_t, kTrailCount>> fullIndex;  // trail slot -> fullGlyphs entry, 0 = default
    int doubleByteCodes = 0;                                   // valid double-byte codes
    int doubleByteWithoutGlyph = 0;  // valid codes the hex font has no glyph for (drawn as the default)
};

// Single-byte glyphs are required (the file is not a usable font without them); a double-byte code whose
// character the font lacks gets the default glyph. Returns false with `error` set when a single-byte glyph is
// missing or too wide, or glibc has no CP932 converter.
bool BuildCells(const HexFont& font, CellTables& tables, std::string& error);

}  // namespace fontconv
