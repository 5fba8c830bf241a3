// Code page 932 (Shift-JIS): the byte classes of double-byte characters and conversion to and from UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace w16::cp932 {

// First byte of a double-byte character.
constexpr bool IsLeadByte(uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// Second byte of a double-byte character.
constexpr bool IsTrailByte(uint8_t b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); }

// Each character that has no counterpart in the other encoding (or is malformed) becomes one "?"; the
// conversion never fails. A lead byte followed by a trail byte counts as one character even when the pair is
// not a valid code.
std::string ToUtf8(std::string_view cp932);
std::string FromUtf8(std::string_view utf8);

}  // namespace w16::cp932
