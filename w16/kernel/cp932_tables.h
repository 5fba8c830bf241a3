// The tables that code page 932 converts by (cp932.cpp), made at build time by w16cp932 (tools/cp932) from
// the build machine's C library converter, so that text converts alike on every machine and in a web page:
//
//   kSingle     the code point of each byte on its own (kNoCharacter: none; the lead bytes have none)
//   kDouble     the code point of each lead byte with each trail byte, 0x40-0xFC (0: no character)
//   kEncodings  every code point the code page holds, in order, with its one or two bytes
#pragma once

#include <cstddef>
#include <cstdint>

namespace w16::cp932::tables {

inline constexpr uint32_t kNoCharacterValue = 0xFFFFFFFF;
inline constexpr char32_t kNoCharacter = kNoCharacterValue;
inline constexpr int kFirstTrail = 0x40;
inline constexpr int kLastTrail = 0xFC;
inline constexpr int kTrailCount = kLastTrail - kFirstTrail + 1;
inline constexpr int kLeadCount = (0x9F - 0x81 + 1) + (0xFC - 0xE0 + 1);

// The row of kDouble that a lead byte (IsLeadByte) takes.
constexpr int LeadRow(uint8_t lead) { return lead <= 0x9F ? lead - 0x81 : (0x9F - 0x81 + 1) + (lead - 0xE0); }

struct Encoding {
    char32_t code;
    uint16_t bytes;  // one byte, or the lead byte above the trail byte
    uint8_t length;  // 0: the character is left out, as the converter leaves out the tag characters
};

extern const char32_t kSingle[256];
extern const char16_t kDouble[kLeadCount * kTrailCount];
extern const Encoding kEncodings[];
extern const size_t kEncodingCount;

}  // namespace w16::cp932::tables
