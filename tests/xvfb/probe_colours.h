// The colours that the display probe paints, which the tests look for in their screenshots.
#pragma once

#include <cstdint>

namespace xvfb {

inline constexpr uint32_t kBackground = 0x000040;  // the probe's screen, all over
inline constexpr uint32_t kRed = 0xFF0000;         // its square

}  // namespace xvfb
