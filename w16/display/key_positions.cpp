#include "w16/display/key_positions.h"

#include <w16/w16.h>

#include "w16/display/display.h"
#include "w16/display/extra_keys.h"
#include "w16/display/headless/keys.h"

namespace w16::display {

namespace {

struct UsageKey {
    uint16_t usage;
    uint16_t vk;
};

// USB's keyboard page, the places beyond the letters, the digit row, F1-F12 and the keypad's digits.
constexpr UsageKey kUsageKeys[] = {
    {0x28, VK_RETURN},
    {0x58, VK_RETURN},  // the keypad's Enter
    {0x9E, VK_RETURN},  // Return, beside Enter on some keyboards
    {0x29, VK_ESCAPE},
    {0x2A, VK_BACK},
    {0x2B, VK_TAB},
    {0x2C, VK_SPACE},
    {0x2D, kKeyMinus},
    {0x2E, kKeyEquals},
    {0x2F, kKeyOpenBracket},
    {0x30, kKeyCloseBracket},
    {0x31, kKeyBackslash},
    {0x32, kKeyBackslash},  // the key left of Return on ISO keyboards
    {0x33, kKeySemicolon},
    {0x34, kKeyQuote},
    {0x35, kKeyBackquote},
    {0x36, kKeyComma},
    {0x37, kKeyPeriod},
    {0x38, kKeySlash},
    {0x64, kKeyBackslashUnderscore},  // the key right of left shift on ISO keyboards
    {0x39, VK_CAPITAL},
    {0x46, VK_SNAPSHOT},
    {0x47, VK_SCROLL},
    {0x48, VK_PAUSE},
    {0x49, VK_INSERT},
    {0x4A, VK_HOME},
    {0x4B, VK_PRIOR},
    {0x4C, VK_DELETE},
    {0x4D, VK_END},
    {0x4E, VK_NEXT},
    {0x4F, VK_RIGHT},
    {0x50, VK_LEFT},
    {0x51, VK_DOWN},
    {0x52, VK_UP},
    {0x53, VK_NUMLOCK},
    {0x54, VK_DIVIDE},
    {0x55, VK_MULTIPLY},
    {0x56, VK_SUBTRACT},
    {0x57, VK_ADD},
    {0x63, VK_DECIMAL},
    {0x85, VK_SEPARATOR},  // the keypad's comma
    {0x65, kKeyApplications},
    {0x76, kKeyApplications},  // Menu
    {0x75, VK_HELP},
    {0x77, VK_SELECT},
    {0x74, VK_EXECUTE},
    {0x9C, VK_CLEAR},
    {0x9B, VK_CANCEL},
    {0xE0, VK_CONTROL},
    {0xE4, VK_CONTROL},
    {0xE1, VK_SHIFT},
    {0xE5, VK_SHIFT},
    {0xE2, VK_MENU},
    {0xE6, VK_MENU},
    {0xE3, kKeyLeftWindows},
    {0xE7, kKeyRightWindows},
    {0x87, kKeyBackslashUnderscore},  // International1: ろ on a Japanese keyboard
    {0x88, kKeyKana},                 // International2: katakana/hiragana
    {0x89, kKeyBackslash},            // International3: yen
    {0x8A, kKeyConvert},              // International4: henkan
    {0x8B, kKeyNonConvert},           // International5: muhenkan
    {0x90, kKeyKana},                 // Lang1
    {0x91, kKeyKanji},                // Lang2
};

constexpr uint16_t kUsage1 = 0x1E;  // the digit row, 1 to 9, then 0
constexpr uint16_t kUsage9 = 0x26;
constexpr uint16_t kUsage0 = 0x27;
constexpr uint16_t kUsageF1 = 0x3A;
constexpr uint16_t kUsageF12 = 0x45;
constexpr uint16_t kUsageKeypad1 = 0x59;  // the keypad's digits, 1 to 9, then 0
constexpr uint16_t kUsageKeypad9 = 0x61;
constexpr uint16_t kUsageKeypad0 = 0x62;

}  // namespace

uint16_t VirtualKeyAtUsage(uint16_t u) {
    if (u >= kUsageA && u <= kUsageZ) return static_cast<uint16_t>('A' + (u - kUsageA));
    if (u >= kUsage1 && u <= kUsage9) return static_cast<uint16_t>('1' + (u - kUsage1));
    if (u == kUsage0) return '0';
    if (u >= kUsageF1 && u <= kUsageF12) return static_cast<uint16_t>(VK_F1 + (u - kUsageF1));
    if (u >= kUsageKeypad1 && u <= kUsageKeypad9) return static_cast<uint16_t>(VK_NUMPAD0 + 1 + (u - kUsageKeypad1));
    if (u == kUsageKeypad0) return VK_NUMPAD0;
    for (const UsageKey& k : kUsageKeys) {
        if (k.usage == u) return k.vk;
    }
    return kUnmappedKey;
}

uint16_t VirtualKeyOfLetter(char32_t c) {
    if (c >= 'a' && c <= 'z') return static_cast<uint16_t>('A' + (c - 'a'));
    if (c >= 'A' && c <= 'Z') return static_cast<uint16_t>(c);
    return 0;
}

uint8_t CharacterForKey(uint16_t vk, uint8_t modifiers) {
    if (modifiers & (kCtrl | kAlt)) return 0;
    // Digits and punctuation, shifted or not: the character whose keystroke this is.
    const bool shift = (modifiers & kShift) != 0;
    for (char c = 0x21; c < 0x7F; ++c) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) continue;
        KeyStroke stroke;
        if (KeyForCharacter(c, stroke) && stroke.vk == vk && stroke.shift == shift) return static_cast<uint8_t>(c);
    }
    return KeyCharacter(vk, modifiers);
}

uint8_t ControlCharacterForKey(uint16_t vk, uint8_t modifiers) {
    const uint8_t c = KeyCharacter(vk, modifiers);
    return c != 0 && c < 0x20 ? c : 0;
}

}  // namespace w16::display
