/*
 * Turns SDL's key data into virtual-key codes, modifier bits and characters for
 * EventTranslator::Key. The two character functions work on what VirtualKey and Modifiers return,
 * not on SDL's own values. Nothing here keeps state between calls.
 */
#include "w16/display/sdl/keymap.h"

#include <w16/w16.h>

#include "w16/display/display.h"
#include "w16/display/extra_keys.h"
#include "w16/display/headless/keys.h"

namespace w16::display::sdl {

namespace {

struct ScancodeKey {
    SDL_Scancode scancode;
    uint16_t vk;
};

// The keys that VirtualKey's range arithmetic does not cover. Several scancodes may share a code,
// as both Shift keys give VK_SHIFT, so the table cannot be read backwards to find the key. A
// scancode left out of it becomes kUnmappedKey.
constexpr ScancodeKey kScancodeKeys[] = {
    {SDL_SCANCODE_RETURN, VK_RETURN},
    {SDL_SCANCODE_KP_ENTER, VK_RETURN},
    {SDL_SCANCODE_RETURN2, VK_RETURN},
    {SDL_SCANCODE_ESCAPE, VK_ESCAPE},
    {SDL_SCANCODE_BACKSPACE, VK_BACK},
    {SDL_SCANCODE_TAB, VK_TAB},
    {SDL_SCANCODE_SPACE, VK_SPACE},
    {SDL_SCANCODE_MINUS, kKeyMinus},
    {SDL_SCANCODE_EQUALS, kKeyEquals},
    {SDL_SCANCODE_LEFTBRACKET, kKeyOpenBracket},
    {SDL_SCANCODE_RIGHTBRACKET, kKeyCloseBracket},
    {SDL_SCANCODE_BACKSLASH, kKeyBackslash},
    {SDL_SCANCODE_NONUSHASH, kKeyBackslash},
    {SDL_SCANCODE_SEMICOLON, kKeySemicolon},
    {SDL_SCANCODE_APOSTROPHE, kKeyQuote},
    {SDL_SCANCODE_GRAVE, kKeyBackquote},
    {SDL_SCANCODE_COMMA, kKeyComma},
    {SDL_SCANCODE_PERIOD, kKeyPeriod},
    {SDL_SCANCODE_SLASH, kKeySlash},
    {SDL_SCANCODE_NONUSBACKSLASH, kKeyBackslashUnderscore},
    {SDL_SCANCODE_CAPSLOCK, VK_CAPITAL},
    {SDL_SCANCODE_PRINTSCREEN, VK_SNAPSHOT},
    {SDL_SCANCODE_SCROLLLOCK, VK_SCROLL},
    {SDL_SCANCODE_PAUSE, VK_PAUSE},
    {SDL_SCANCODE_INSERT, VK_INSERT},
    {SDL_SCANCODE_HOME, VK_HOME},
    {SDL_SCANCODE_PAGEUP, VK_PRIOR},
    {SDL_SCANCODE_DELETE, VK_DELETE},
    {SDL_SCANCODE_END, VK_END},
    {SDL_SCANCODE_PAGEDOWN, VK_NEXT},
    {SDL_SCANCODE_RIGHT, VK_RIGHT},
    {SDL_SCANCODE_LEFT, VK_LEFT},
    {SDL_SCANCODE_DOWN, VK_DOWN},
    {SDL_SCANCODE_UP, VK_UP},
    {SDL_SCANCODE_NUMLOCKCLEAR, VK_NUMLOCK},
    {SDL_SCANCODE_KP_DIVIDE, VK_DIVIDE},
    {SDL_SCANCODE_KP_MULTIPLY, VK_MULTIPLY},
    {SDL_SCANCODE_KP_MINUS, VK_SUBTRACT},
    {SDL_SCANCODE_KP_PLUS, VK_ADD},
    {SDL_SCANCODE_KP_PERIOD, VK_DECIMAL},
    {SDL_SCANCODE_KP_COMMA, VK_SEPARATOR},
    {SDL_SCANCODE_APPLICATION, kKeyApplications},
    {SDL_SCANCODE_MENU, kKeyApplications},
    {SDL_SCANCODE_HELP, VK_HELP},
    {SDL_SCANCODE_SELECT, VK_SELECT},
    {SDL_SCANCODE_EXECUTE, VK_EXECUTE},
    {SDL_SCANCODE_CLEAR, VK_CLEAR},
    {SDL_SCANCODE_CANCEL, VK_CANCEL},
    {SDL_SCANCODE_LCTRL, VK_CONTROL},
    {SDL_SCANCODE_RCTRL, VK_CONTROL},
    {SDL_SCANCODE_LSHIFT, VK_SHIFT},
    {SDL_SCANCODE_RSHIFT, VK_SHIFT},
    {SDL_SCANCODE_LALT, VK_MENU},
    {SDL_SCANCODE_RALT, VK_MENU},
    {SDL_SCANCODE_LGUI, kKeyLeftWindows},
    {SDL_SCANCODE_RGUI, kKeyRightWindows},
    {SDL_SCANCODE_INTERNATIONAL1, kKeyBackslashUnderscore},
    {SDL_SCANCODE_INTERNATIONAL2, kKeyKana},
    {SDL_SCANCODE_INTERNATIONAL3, kKeyBackslash},
    {SDL_SCANCODE_INTERNATIONAL4, kKeyConvert},
    {SDL_SCANCODE_INTERNATIONAL5, kKeyNonConvert},
    {SDL_SCANCODE_LANG1, kKeyKana},
    {SDL_SCANCODE_LANG2, kKeyKanji},
};

}  // namespace

uint16_t VirtualKey(const SDL_Keysym& key) {
    // The layout goes first: on a French keyboard the key in the US Q place has the symbol SDLK_a
    // and gives 'A'.
    if (key.sym >= SDLK_a && key.sym <= SDLK_z) return static_cast<uint16_t>('A' + (key.sym - SDLK_a));
    const SDL_Scancode s = key.scancode;
    // Where the layout gives no Latin letter, as a Cyrillic one does, the key's place decides, so
    // letter shortcuts still work.
    if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z) return static_cast<uint16_t>('A' + (s - SDL_SCANCODE_A));
    if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9) return static_cast<uint16_t>('1' + (s - SDL_SCANCODE_1));
    // SDL numbers 0 after 9, so the sum above would give '1' + 9, which is ':'.
    if (s == SDL_SCANCODE_0) return '0';
    // SDL's codes for F13 and up do not follow F12, so the range stops here and those keys end as
    // kUnmappedKey.
    if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F12) return static_cast<uint16_t>(VK_F1 + (s - SDL_SCANCODE_F1));
    if (s >= SDL_SCANCODE_KP_1 && s <= SDL_SCANCODE_KP_9) {
        // The keypad too runs from 1 to 9 and then 0: KP_3 gives VK_NUMPAD0 + 1 + 2. Num Lock is
        // not looked at, so the code is the digit's either way.
        return static_cast<uint16_t>(VK_NUMPAD0 + 1 + (s - SDL_SCANCODE_KP_1));
    }
    if (s == SDL_SCANCODE_KP_0) return VK_NUMPAD0;
    for (const ScancodeKey& k : kScancodeKeys) {
        if (k.scancode == s) return k.vk;
    }
    return kUnmappedKey;
}

// Each KMOD mask covers the left and the right key, so the side is lost. Caps Lock and Num Lock
// have no bit here and are dropped.
uint8_t Modifiers(uint16_t sdlMod) {
    uint8_t m = 0;
    if (sdlMod & KMOD_SHIFT) m |= kShift;
    if (sdlMod & KMOD_CTRL) m |= kCtrl;
    if (sdlMod & KMOD_ALT) m |= kAlt;
    return m;
}

uint8_t CharacterForKey(uint16_t vk, uint8_t modifiers) {
    if (modifiers & (kCtrl | kAlt)) return 0;
    // Digits and punctuation, shifted or not: the character whose keystroke this is.
    const bool shift = (modifiers & kShift) != 0;
    // Searches backwards: asks for the keystroke of each printable character and takes the first
    // that matches both key and shift. On a US layout, '1' with Shift finds '!'. Letters are
    // skipped and left to KeyCharacter below, as is whatever finds no match.
    for (char c = 0x21; c < 0x7F; ++c) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) continue;
        KeyStroke stroke;
        if (KeyForCharacter(c, stroke) && stroke.vk == vk && stroke.shift == shift) return static_cast<uint8_t>(c);
    }
    return KeyCharacter(vk, modifiers);
}

uint8_t ControlCharacterForKey(uint16_t vk, uint8_t modifiers) {
    const uint8_t c = KeyCharacter(vk, modifiers);
    // Return (0x0D) passes; 'a' (0x61) and space (0x20) give 0, since they come as text.
    return c != 0 && c < 0x20 ? c : 0;
}

}  // namespace w16::display::sdl
