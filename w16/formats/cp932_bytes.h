// Code page 932 (Shift-JIS): the byte classes of double-byte characters, by which every text of the platform,
// its files and its font is stepped through.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace w16::cp932 {

// First byte of a double-byte character.
constexpr bool IsLeadByte(uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// Second byte of a double-byte character.
constexpr bool IsTrailByte(uint8_t b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); }

// Bytes of the character that starts at text[at] (at < text.size()): 2 for a lead byte with a trail byte after
// it, else 1. Every text rule of the platform and the system font step through a text this way, so a lead
// byte without its trail byte is a character of its own and never swallows the byte after it.
constexpr size_t CharBytes(std::string_view text, size_t at) {
    return at + 1 < text.size() && IsLeadByte(static_cast<uint8_t>(text[at])) &&
                   IsTrailByte(static_cast<uint8_t>(text[at + 1]))
               ? 2
               : 1;
}

// The length of the longest start of `text` that holds at most `limit` bytes and does not end on the first
// byte of a double-byte character: where a text is cut to fit a buffer.
constexpr size_t WholePrefix(std::string_view text, size_t limit) {
    size_t end = 0;
    while (end < text.size()) {
        const size_t next = end + CharBytes(text, end);
        if (next > limit) break;
        end = next;
    }
    return end;
}

}  // namespace w16::cp932
