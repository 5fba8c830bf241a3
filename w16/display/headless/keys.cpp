/*
 * Turns a key's name into its virtual-key code, a key press into the byte it types, and a
 * character into the key press that types it. The three functions keep no state: they work from
 * constant tables and from ASCII arithmetic, because the codes of letters and digits are their
 * ASCII capitals. The script parser's Chord calls VirtualKeyByName and takes its 0 for an unknown
 * key.
 */
#include "w16/display/headless/keys.h"

#include <w16/w16.h>

#include <cstring>

#include "w16/display/display.h"
#include "w16/display/extra_keys.h"

namespace w16::display {

namespace {

struct NamedKey {
    const char* name;
    uint16_t vk;
};

// The names must be in capitals, because EqualsIgnoringCase raises only the text it is given and
// compares it with the name as it stands. Several names may share one code.
constexpr NamedKey kNamedKeys[] = {
    {"RETURN", VK_RETURN}, {"ENTER", VK_RETURN},    {"ESCAPE", VK_ESCAPE}, {"ESC", VK_ESCAPE},
    {"TAB", VK_TAB},       {"SPACE", VK_SPACE},     {"BACK", VK_BACK},     {"BACKSPACE", VK_BACK},
    {"DELETE", VK_DELETE}, {"INSERT", VK_INSERT},   {"HOME", VK_HOME},     {"END", VK_END},
    {"PRIOR", VK_PRIOR},   {"PAGEUP", VK_PRIOR},    {"NEXT", VK_NEXT},     {"PAGEDOWN", VK_NEXT},
    {"LEFT", VK_LEFT},     {"RIGHT", VK_RIGHT},     {"UP", VK_UP},         {"DOWN", VK_DOWN},
    {"SHIFT", VK_SHIFT},   {"CONTROL", VK_CONTROL}, {"CTRL", VK_CONTROL},  {"MENU", VK_MENU},
    {"ALT", VK_MENU},
};

struct Punctuation {
    char plain;
    char shifted;
    uint16_t vk;
};

constexpr Punctuation kPunctuation[] = {
    {';', ':', kKeySemicolon},  {'=', '+', kKeyEquals},       {',', '<', kKeyComma},     {'-', '_', kKeyMinus},
    {'.', '>', kKeyPeriod},     {'/', '?', kKeySlash},        {'`', '~', kKeyBackquote}, {'[', '{', kKeyOpenBracket},
    {'\\', '|', kKeyBackslash}, {']', '}', kKeyCloseBracket}, {'\'', '"', kKeyQuote},
};

// Shift with the digit row, from 1 to 0.
constexpr char kShiftedDigits[] = "!@#$%^&*()";

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool EqualsIgnoringCase(std::string_view a, const char* b) {
    const size_t n = std::strlen(b);
    if (a.size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        if (Upper(a[i]) != b[i]) return false;
    }
    return true;
}

}  // namespace

uint16_t VirtualKeyByName(std::string_view name) {
    if (name.size() == 1) {
        const char c = Upper(name[0]);
        if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return static_cast<uint16_t>(c);
    }
    // No name in kNamedKeys starts with F, so a word of two or three characters that does is
    // settled here. A lone F has already returned as a letter.
    if ((name.size() == 2 || name.size() == 3) && Upper(name[0]) == 'F') {
        int n = 0;
        for (char c : name.substr(1)) {
            if (c < '0' || c > '9') return 0;
            n = n * 10 + (c - '0');
        }
        // Testing name[1] refuses a leading zero, so F01 is unknown, while F12 gives VK_F1 + 11.
        if (name[1] != '0' && n >= 1 && n <= 12) return static_cast<uint16_t>(VK_F1 + n - 1);
        return 0;
    }
    for (const NamedKey& key : kNamedKeys) {
        if (EqualsIgnoringCase(name, key.name)) return key.vk;
    }
    return 0;
}

uint8_t KeyCharacter(uint16_t vk, uint8_t modifiers) {
    if (modifiers & (kCtrl | kAlt)) return 0;
    if (vk >= 'A' && vk <= 'Z') return static_cast<uint8_t>((modifiers & kShift) ? vk : vk - 'A' + 'a');
    if (vk >= '0' && vk <= '9') return static_cast<uint8_t>(vk);
    switch (vk) {
        case VK_SPACE: return ' ';
        case VK_RETURN: return 0x0D;
        case VK_ESCAPE: return 0x1B;
        case VK_TAB: return 0x09;
        case VK_BACK: return 0x08;
        default: return 0;
    }
}

bool KeyForCharacter(char c, KeyStroke& stroke) {
    if (c >= 'a' && c <= 'z') {
        stroke = {static_cast<uint16_t>(Upper(c)), false};
        return true;
    }
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
        // Digits sort below 'A' in ASCII, so c >= 'A' asks for shift with the capitals only.
        stroke = {static_cast<uint16_t>(c), c >= 'A'};
        return true;
    }
    if (c == ' ' || c == '\t') {
        stroke = {static_cast<uint16_t>(c == ' ' ? VK_SPACE : VK_TAB), false};
        return true;
    }
    for (int i = 0; kShiftedDigits[i]; ++i) {
        if (c == kShiftedDigits[i]) {
            // The row runs from 1 to 0: '!' at index 0 gives '1', '(' at 8 gives '9', and ')' at 9
            // needs its own case, as '1' + 9 is no digit.
            stroke = {static_cast<uint16_t>(i == 9 ? '0' : '1' + i), true};
            return true;
        }
    }
    for (const Punctuation& p : kPunctuation) {
        if (c == p.plain || c == p.shifted) {
            stroke = {p.vk, c == p.shifted};
            return true;
        }
    }
    return false;
}

}  // namespace w16::display
