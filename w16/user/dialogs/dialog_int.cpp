/*
 * Turns a control's text into a 16-bit number and back; parsing is one left-to-right scan that
 * gives up at the first misfit.
 */
#include "dialog_int.h"

namespace w16::user {

namespace {

constexpr bool IsBlank(char c) { return c == ' ' || c == '\t'; }
constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

DialogInt ParseDialogInt(std::string_view text, bool isSigned) {
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    bool negative = false;
    if (isSigned && i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    const uint32_t largest = !isSigned ? 0xFFFF : negative ? 0x8000 : 0x7FFF;
    const size_t digits = i;
    uint32_t magnitude = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        magnitude = magnitude * 10 + static_cast<uint32_t>(text[i] - '0');
        // Tested after each digit, so magnitude stays at or below 655359 and cannot wrap, however
        // long the text.
        if (magnitude > largest) return {};
    }
    if (i == digits) return {};
    while (i < text.size() && IsBlank(text[i])) ++i;
    if (i != text.size()) return {};
    // "-5" gives 0x10000 - 5 = 0xFFFB; "-0" gives 0x10000, which the cast cuts to 0.
    return {true, static_cast<uint16_t>(negative ? 0x10000 - magnitude : magnitude)};
}

std::string FormatDialogInt(uint16_t value, bool isSigned) {
    return isSigned ? std::to_string(static_cast<int16_t>(value)) : std::to_string(value);
}

}  // namespace w16::user
