// SDL's keys as the platform numbers them: SDL's keys to virtual-key codes and SDL's modifier state to the
// input events' Modifier bits. The keyboard's own rules (key_positions.h) are every backend's.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "w16/display/key_positions.h"

namespace w16::display::sdl {

// Letters follow the keyboard layout (the key that types "a" is 'A'); the digit row, punctuation and the
// other keys follow their place on the keyboard.
uint16_t VirtualKey(const SDL_Keysym& key);

uint8_t Modifiers(uint16_t sdlMod);

}  // namespace w16::display::sdl
