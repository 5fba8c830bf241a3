// Virtual-key codes that the platform's header has no names for, because the savers never ask for them, but
// that a keyboard gives: the punctuation keys of a US layout and the extra keys of PC and Japanese keyboards.
#pragma once

#include <cstdint>

namespace w16::display {

inline constexpr uint16_t kKeyKana = 0x15;
inline constexpr uint16_t kKeyKanji = 0x19;
inline constexpr uint16_t kKeyConvert = 0x1C;
inline constexpr uint16_t kKeyNonConvert = 0x1D;
inline constexpr uint16_t kKeyLeftWindows = 0x5B;
inline constexpr uint16_t kKeyRightWindows = 0x5C;
inline constexpr uint16_t kKeyApplications = 0x5D;
inline constexpr uint16_t kKeySemicolon = 0xBA;
inline constexpr uint16_t kKeyEquals = 0xBB;
inline constexpr uint16_t kKeyComma = 0xBC;
inline constexpr uint16_t kKeyMinus = 0xBD;
inline constexpr uint16_t kKeyPeriod = 0xBE;
inline constexpr uint16_t kKeySlash = 0xBF;
inline constexpr uint16_t kKeyBackquote = 0xC0;
inline constexpr uint16_t kKeyOpenBracket = 0xDB;
inline constexpr uint16_t kKeyBackslash = 0xDC;
inline constexpr uint16_t kKeyCloseBracket = 0xDD;
inline constexpr uint16_t kKeyQuote = 0xDE;
inline constexpr uint16_t kKeyBackslashUnderscore = 0xE2;  // left of right shift on a Japanese keyboard

}  // namespace w16::display
