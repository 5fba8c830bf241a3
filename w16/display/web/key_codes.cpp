/*
 * Turns a browser's name for a key into a number by its spelling alone. UsageOfCode first tries
 * the families whose numbers follow from their last characters (letters, digits, keypad digits,
 * function keys), and only then searches kPlaces from the top. No state is kept between calls, and
 * a name that no step recognises gives 0.
 */
#include "w16/display/web/key_codes.h"

#include "w16/display/key_positions.h"

namespace w16::display::web {

namespace {

struct NamedPlace {
    std::string_view code;
    uint16_t usage;
};

// The places beyond the letters, the digits and the function keys, which go by number.
constexpr NamedPlace kPlaces[] = {
    {"Enter", 0x28},
    {"Escape", 0x29},
    {"Backspace", 0x2A},
    {"Tab", 0x2B},
    {"Space", 0x2C},
    {"Minus", 0x2D},
    {"Equal", 0x2E},
    {"BracketLeft", 0x2F},
    {"BracketRight", 0x30},
    {"Backslash", 0x31},
    {"Semicolon", 0x33},
    {"Quote", 0x34},
    {"Backquote", 0x35},
    {"Comma", 0x36},
    {"Period", 0x37},
    {"Slash", 0x38},
    {"CapsLock", 0x39},
    {"PrintScreen", 0x46},
    {"ScrollLock", 0x47},
    {"Pause", 0x48},
    {"Insert", 0x49},
    {"Home", 0x4A},
    {"PageUp", 0x4B},
    {"Delete", 0x4C},
    {"End", 0x4D},
    {"PageDown", 0x4E},
    {"ArrowRight", 0x4F},
    {"ArrowLeft", 0x50},
    {"ArrowDown", 0x51},
    {"ArrowUp", 0x52},
    {"NumLock", 0x53},
    {"NumpadDivide", 0x54},
    {"NumpadMultiply", 0x55},
    {"NumpadSubtract", 0x56},
    {"NumpadAdd", 0x57},
    {"NumpadEnter", 0x58},
    {"NumpadDecimal", 0x63},
    {"IntlBackslash", 0x64},
    {"ContextMenu", 0x65},
    {"NumpadEqual", 0x67},
    {"Help", 0x75},
    {"Select", 0x77},
    {"NumpadComma", 0x85},
    {"IntlRo", 0x87},
    {"KanaMode", 0x88},
    {"IntlYen", 0x89},
    {"Convert", 0x8A},
    {"NonConvert", 0x8B},
    {"Lang1", 0x90},
    {"Lang2", 0x91},
    {"ControlLeft", 0xE0},
    {"ShiftLeft", 0xE1},
    {"AltLeft", 0xE2},
    {"MetaLeft", 0xE3},
    {"ControlRight", 0xE4},
    {"ShiftRight", 0xE5},
    {"AltRight", 0xE6},
    {"MetaRight", 0xE7},
    // Older names of the same places.
    {"OSLeft", 0xE3},
    {"OSRight", 0xE7},
};

constexpr uint16_t kUsageDigit1 = 0x1E;   // Digit1 to Digit9, then Digit0
constexpr uint16_t kUsageF1 = 0x3A;       // F1 to F12
constexpr uint16_t kUsageNumpad1 = 0x59;  // Numpad1 to Numpad9, then Numpad0

// The number that `code` holds after `prefix`: one character, within `first` to `last`.
bool Suffix(std::string_view code, std::string_view prefix, char first, char last, char& c) {
    // The exact length keeps longer names out: "NumpadAdd" is no keypad digit and goes on to the
    // table. `c` is written before the range is tested, so it counts only when the result is true.
    if (code.size() != prefix.size() + 1 || code.substr(0, prefix.size()) != prefix) return false;
    c = code.back();
    return c >= first && c <= last;
}

}  // namespace

uint16_t UsageOfCode(std::string_view code) {
    char c = 0;
    if (Suffix(code, "Key", 'A', 'Z', c)) return static_cast<uint16_t>(kUsageA + (c - 'A'));
    if (Suffix(code, "Digit", '0', '9', c)) {
        // Zero comes after nine in the usage IDs, not before one: "Digit3" gives 0x1E + 2 = 0x20,
        // "Digit0" gives 0x1E + 9 = 0x27.
        return static_cast<uint16_t>(c == '0' ? kUsageDigit1 + 9 : kUsageDigit1 + (c - '1'));
    }
    if (Suffix(code, "Numpad", '0', '9', c)) {
        return static_cast<uint16_t>(c == '0' ? kUsageNumpad1 + 9 : kUsageNumpad1 + (c - '1'));
    }
    // Each longer name that begins with F is settled in this branch, so an entry of kPlaces
    // beginning with F would not be found.
    if (code.size() >= 2 && code[0] == 'F') {
        int n = 0;
        for (const char d : code.substr(1)) {
            if (d < '0' || d > '9') return 0;
            n = n * 10 + (d - '0');
            // Leaving as soon as 12 is passed also keeps `n` from overflowing on a long run of
            // digits.
            if (n > 12) return 0;
        }
        // The test of the first digit refuses "F01", which would otherwise count as F1. "F12"
        // gives 0x3A + 11 = 0x45.
        if (n >= 1 && code[1] != '0') return static_cast<uint16_t>(kUsageF1 + n - 1);
        return 0;
    }
    for (const NamedPlace& p : kPlaces) {
        if (p.code == code) return p.usage;
    }
    return 0;
}

}  // namespace w16::display::web
