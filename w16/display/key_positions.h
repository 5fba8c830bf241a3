// A real keyboard's keys as the platform numbers them, whatever tells of them: a key by its place on the
// keyboard, as USB numbers the places (the usage IDs of the keyboard page, which SDL's scancodes are and a
// browser's key codes name), and the characters a key types when no input method is on.
#pragma once

#include <cstdint>

namespace w16::display {

// A key with no virtual-key code of its own (media keys and the like): still a key press, so that it ends
// a saver like any other key.
inline constexpr uint16_t kUnmappedKey = 0xFF;

// USB's usage IDs of the places that the letters A-Z (0x04-0x1D) take on a US keyboard.
inline constexpr uint16_t kUsageA = 0x04;
inline constexpr uint16_t kUsageZ = 0x1D;

// The virtual-key code of the key at USB usage `usage`. Letters follow their place here; a backend that knows
// the keyboard layout gives the letter a key types instead (the key that types "a" is 'A').
uint16_t VirtualKeyAtUsage(uint16_t usage);

// The virtual-key code of an ASCII letter, 0 for any other character.
uint16_t VirtualKeyOfLetter(char32_t c);

// The code page 932 byte that the key types while text input is off (a US layout), 0 for none.
uint8_t CharacterForKey(uint16_t vk, uint8_t modifiers);

// The control characters (return, escape, tab, backspace) that a key types; committed text gives the printable
// characters but never these.
uint8_t ControlCharacterForKey(uint16_t vk, uint8_t modifiers);

}  // namespace w16::display
