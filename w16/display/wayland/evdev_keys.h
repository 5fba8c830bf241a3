// The keys of a Linux input device (the codes that a Wayland compositor sends, as <linux/input-event-codes.h>
// numbers them) as SDL's scancodes, so that the keyboard's keys reach the virtual-key table of the SDL
// display (sdl/keymap.h) and come out as the same virtual keys on every window system.
#pragma once

#include <SDL.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdint>

namespace w16::display::wayland {

// xkbcommon numbers keys as the X server does: the kernel's code plus 8.
inline constexpr uint32_t kXkbKeyOffset = 8;

// SDL_SCANCODE_UNKNOWN for a code that has no scancode.
SDL_Scancode ScancodeForEvdev(uint32_t code);

// The key `code` as SDL names it: its scancode, and for a key that types a letter on the keyboard's layout in
// `state` (its first level), that letter's key code ('a' to 'z'), as SDL gives it, so that letters follow the
// layout; 0 for any other key. No modifiers.
SDL_Keysym KeysymForEvdev(xkb_state* state, uint32_t code);

}  // namespace w16::display::wayland
