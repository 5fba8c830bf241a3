// A browser's names of the keys by their place on the keyboard (KeyboardEvent.code: "KeyA", "Digit1",
// "IntlRo") as the USB usage IDs that name the same places (key_positions.h).
#pragma once

#include <cstdint>
#include <string_view>

namespace w16::display::web {

// The usage ID of the place that `code` names; 0 for a name of no place on a keyboard ("", "Unidentified").
uint16_t UsageOfCode(std::string_view code);

}  // namespace w16::display::web
