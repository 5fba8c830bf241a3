// The keys of a Linux input device (the codes that a Wayland compositor sends, as <linux/input-event-codes.h>
// numbers them) as SDL's scancodes, so that the keyboard's keys reach the virtual-key table of the SDL
// display (sdl/keymap.h) and come out as the same virtual keys on every window system.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace w16::display::wayland {

// SDL_SCANCODE_UNKNOWN for a code that has no scancode.
SDL_Scancode ScancodeForEvdev(uint32_t code);

}  // namespace w16::display::wayland
