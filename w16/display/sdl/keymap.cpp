/*
 * Turns SDL key symbols and scancodes into virtual-key codes, and SDL modifier masks into event
 * bits.
 */
#include "w16/display/sdl/keymap.h"

#include "w16/display/display.h"

namespace w16::display::sdl {

// SDL numbers the keys by their place as USB does.
static_assert(SDL_SCANCODE_A == kUsageA && SDL_SCANCODE_Z == kUsageZ && SDL_SCANCODE_RETURN == 0x28 &&
              SDL_SCANCODE_LGUI == 0xE3 && SDL_SCANCODE_LANG2 == 0x91);

uint16_t VirtualKey(const SDL_Keysym& key) {
    // On a French layout the key in the Q place has the sym 'a', so the letter is asked for before
    // the place.
    if (const uint16_t letter = VirtualKeyOfLetter(key.sym >= SDLK_a && key.sym <= SDLK_z ? key.sym : 0)) return letter;
    return VirtualKeyAtUsage(static_cast<uint16_t>(key.scancode));
}

uint8_t Modifiers(uint16_t sdlMod) {
    uint8_t m = 0;
    if (sdlMod & KMOD_SHIFT) m |= kShift;
    if (sdlMod & KMOD_CTRL) m |= kCtrl;
    if (sdlMod & KMOD_ALT) m |= kAlt;
    return m;
}

}  // namespace w16::display::sdl
