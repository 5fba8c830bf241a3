#include "cells.h"

#include <iconv.h>

#include <algorithm>
#include <cstdio>
#include <map>

namespace fontconv {

namespace {

// The original platform's Japanese system font drew 0x5C as the yen sign and 0x7E as the overline (JIS X 0201
// Roman), and saver texts written for it mean those; every other printable ASCII code is itself.
char32_t SingleByteCodePoint(uint8_t b) {
    if (b == 0x5C) return 0x00A5;
    if (b == 0x7E) return 0x203E;
    if (b >= 0x20 && b <= 0x7E) return b;
    if (b >= 0xA1 && b <= 0xDF) return 0xFF61 + (b - 0xA1);  // half-width katakana
    return 0;
}

// Code page 932's Unicode mapping gives two of the JIS X 0208 symbols a character whose Unifont glyph is not
// the one the period's fonts drew: 0x8160 maps to the full-width tilde, drawn at the top of its cell, where
// the period drew the wave dash in the middle; 0x817C maps to the full-width hyphen-minus, drawn as a short
// thick hyphen, where the period drew a thin minus sign. Both get the glyph of the character that JIS X 0208
// itself names. The other codes whose two mappings differ (0x815C, 0x815F, 0x8161, 0x8191, 0x8192, 0x81CA)
// keep code page 932's: Unifont draws those as the period did, and their JIS characters only narrower.
char32_t PeriodCodePoint(uint8_t lead, uint8_t trail, char32_t mapped) {
    if (lead == 0x81 && trail == 0x60) return 0x301C;
    if (lead == 0x81 && trail == 0x7C) return 0x2212;
    return mapped;
}

bool IsLeadByte(int b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// A hollow box one pixel inside the cell, so that a run of them stays readable as separate characters.
HalfCell DefaultHalf() {
    HalfCell cell{};
    for (int row = 1; row <= 14; ++row) cell[row] = (row == 1 || row == 14) ? 0x7E : 0x42;
    return cell;
}

FullCell DefaultFull() {
    FullCell cell{};
    for (int row = 1; row <= 14; ++row) {
        const bool edge = row == 1 || row == 14;
        cell[row * 2] = edge ? 0x7F : 0x40;
        cell[row * 2 + 1] = edge ? 0xFE : 0x02;
    }
    return cell;
}

// Unifont draws some full-width characters (Greek, Cyrillic, box drawing, ...) 8 pixels wide; a double-byte
// character always takes a 16-pixel cell, so those are centred in it.
FullCell ToFullCell(const HexGlyph& glyph) {
    FullCell cell{};
    if (glyph.width == 16) return glyph.bits;
    for (int row = 0; row < 16; ++row) {
        cell[row * 2] = static_cast<uint8_t>(glyph.bits[row] >> 4);
        cell[row * 2 + 1] = static_cast<uint8_t>(glyph.bits[row] << 4);
    }
    return cell;
}

std::string CodeName(char32_t code) {
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(code));
    return name;
}

class Cp932Decoder {
public:
    Cp932Decoder() : cd_(iconv_open("UTF-32LE", "CP932")) {}
    ~Cp932Decoder() {
        if (ok()) iconv_close(cd_);
    }
    Cp932Decoder(const Cp932Decoder&) = delete;
    Cp932Decoder& operator=(const Cp932Decoder&) = delete;
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // The one code point a two-byte code stands for, or 0 when it is no valid code.
    char32_t Decode(uint8_t lead, uint8_t trail) {
        char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
        unsigned char out[8];
        char* inPtr = in;
        char* outPtr = reinterpret_cast<char*>(out);
        size_t inLeft = sizeof in;
        size_t outLeft = sizeof out;
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        if (iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1) || inLeft != 0 ||
            sizeof out - outLeft != 4)
            return 0;
        return static_cast<char32_t>(out[0] | out[1] << 8 | out[2] << 16 | static_cast<uint32_t>(out[3]) << 24);
    }

private:
    iconv_t cd_;
};

bool BuildHalf(const HexFont& font, CellTables& tables, std::string& error) {
    tables.halfGlyphs = {DefaultHalf()};
    tables.halfIndex.fill(0);
    for (int b = 0; b < 256; ++b) {
        const char32_t code = SingleByteCodePoint(static_cast<uint8_t>(b));
        if (code == 0) continue;
        const auto it = font.find(code);
        if (it == font.end()) {
            error = "no glyph for " + CodeName(code) + ", which the single-byte code " + std::to_string(b) +
                    " needs; is this the Japanese Unifont?";
            return false;
        }
        if (it->second.width != 8) {
            error = "the glyph for " + CodeName(code) + " is 16 pixels wide; a single-byte cell is 8";
            return false;
        }
        HalfCell cell;
        std::copy_n(it->second.bits.begin(), cell.size(), cell.begin());
        tables.halfIndex[b] = static_cast<uint8_t>(tables.halfGlyphs.size());
        tables.halfGlyphs.push_back(cell);
    }
    return true;
}

bool BuildFull(const HexFont& font, CellTables& tables, std::string& error) {
    Cp932Decoder decoder;
    if (!decoder.ok()) {
        error = "glibc iconv has no CP932 converter";
        return false;
    }
    tables.fullGlyphs = {DefaultFull()};
    tables.leadRow.fill(-1);
    std::map<FullCell, uint16_t> stored;
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        if (!IsLeadByte(lead)) continue;
        std::array<uint16_t, kTrailCount> row{};
        bool any = false;
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            const int slot = TrailSlot(static_cast<uint8_t>(trail));
            if (slot < 0) continue;
            const char32_t mapped = decoder.Decode(static_cast<uint8_t>(lead), static_cast<uint8_t>(trail));
            if (mapped == 0) continue;
            const char32_t code = PeriodCodePoint(static_cast<uint8_t>(lead), static_cast<uint8_t>(trail), mapped);
            ++tables.doubleByteCodes;
            const auto it = font.find(code);
            if (it == font.end()) {
                ++tables.doubleByteWithoutGlyph;
                continue;
            }
            const FullCell cell = ToFullCell(it->second);
            if (tables.fullGlyphs.size() > 0xFFFF) {
                error = "too many distinct double-byte glyphs for 16-bit glyph numbers";
                return false;
            }
            auto [entry, added] = stored.emplace(cell, static_cast<uint16_t>(tables.fullGlyphs.size()));
            if (added) tables.fullGlyphs.push_back(cell);
            row[slot] = entry->second;
            any = true;
        }
        if (any) {
            tables.leadRow[lead] = static_cast<int8_t>(tables.fullIndex.size());
            tables.fullIndex.push_back(row);
        }
    }
    return true;
}

}  // namespace

bool BuildCells(const HexFont& font, CellTables& tables, std::string& error) {
    return BuildHalf(font, tables, error) && BuildFull(font, tables, error);
}

}  // namespace fontconv
