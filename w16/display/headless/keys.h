// Keys by name and the characters they type: what a keyboard gives, independent of where the keystrokes come
// from (a script, a real keyboard).
#pragma once

#include <cstdint>
#include <string_view>

namespace w16::display {

// The virtual-key code named `name` (case-insensitive): the letters A-Z and digits 0-9 (their ASCII capital
// codes), F1-F12, RETURN (ENTER), ESCAPE (ESC), TAB, SPACE, BACK (BACKSPACE), DELETE, INSERT, HOME, END,
// PRIOR (PAGEUP), NEXT (PAGEDOWN), LEFT, RIGHT, UP, DOWN, SHIFT, CONTROL (CTRL), MENU (ALT). 0 when unknown.
uint16_t VirtualKeyByName(std::string_view name);

// The code page 932 byte that pressing `vk` with `modifiers` (Modifier bits) types, or 0 when it types none:
// letters (capital with shift), digits, space, return, escape, tab and backspace; nothing while ctrl or alt
// is held.
uint8_t KeyCharacter(uint16_t vk, uint8_t modifiers);

// The key of a keyboard that types the printable ASCII character `c` (0x20-0x7E) or a tab, and whether
// shift is held for it. Punctuation follows the US layout.
struct KeyStroke {
    uint16_t vk = 0;
    bool shift = false;
};
bool KeyForCharacter(char c, KeyStroke& stroke);

}  // namespace w16::display
