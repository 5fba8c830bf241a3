// The 16-colour palette every picture is drawn in, in colour-table order.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace sprite {

struct PaletteEntry {
    std::string_view name;
    std::uint8_t r, g, b;
};

// The position of an entry is its colour number, both in picture keys and in the written colour
// table, so reordering would recolour pictures whose keys use numbers. Names are matched exactly,
// in lower case.
inline constexpr std::array<PaletteEntry, 16> kPalette{{
    {"black", 0, 0, 0},
    {"maroon", 128, 0, 0},
    {"green", 0, 128, 0},
    {"olive", 128, 128, 0},
    {"navy", 0, 0, 128},
    {"purple", 128, 0, 128},
    {"teal", 0, 128, 128},
    {"silver", 192, 192, 192},
    {"grey", 128, 128, 128},
    {"red", 255, 0, 0},
    {"lime", 0, 255, 0},
    {"yellow", 255, 255, 0},
    {"blue", 0, 0, 255},
    {"fuchsia", 255, 0, 255},
    {"aqua", 0, 255, 255},
    {"white", 255, 255, 255},
}};

}  // namespace sprite
