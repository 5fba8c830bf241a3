// A real keyboard's keys as the platform numbers them: SDL's keys to virtual-key codes, SDL's modifier
// state to the input events' Modifier bits, and the character a key types when no input method is on.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace w16::display::sdl {

// A key with no virtual-key code of its own (media keys and the like): still a key press, so that it ends
// a saver like any other key.
constexpr uint16_t kUnmappedKey = 0xFF;

// Letters follow the keyboard layout (the key that types "a" is 'A'); the digit row, punctuation and the
// other keys follow their place on the keyboard.
uint16_t VirtualKey(const SDL_Keysym& key);

uint8_t Modifiers(uint16_t sdlMod);

// The code page 932 byte that the key types while text input is off (a US layout), 0 for none.
uint8_t CharacterForKey(uint16_t vk, uint8_t modifiers);

// The control characters (return, escape, tab, backspace) that a key types; SDL's text input gives the
// printable characters but never these.
uint8_t ControlCharacterForKey(uint16_t vk, uint8_t modifiers);

}  // namespace w16::display::sdl
