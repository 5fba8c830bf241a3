// Icons: the system's pictures and the program's icon resources, behind their own handles, drawn over what
// lies beneath them through their masks.
#pragma once

#include <cstdint>

#include "w16/formats/dib.h"

namespace w16::gdi {

struct Icon {
    dib::Image image;  // screen pixels, 0 where the icon is transparent
    dib::Image mask;   // 0x00FFFFFF where the icon is transparent, else 0
};

// The icon of a live handle, or null.
const Icon* FindIcon(uint16_t handle);

}  // namespace w16::gdi
