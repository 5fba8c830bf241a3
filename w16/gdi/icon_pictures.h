// The pictures of the system's icons (LoadIcon with no instance), as text.
#pragma once

#include <cstdint>

namespace w16::gdi {

inline constexpr int kIconSide = 32;

// The 32 rows of system icon `index` (IDI_APPLICATION's number + index), or null past the last one.
const char* const* SystemIconPicture(int index);

// The screen pixel of a picture character other than ".".
uint32_t PictureColour(char key);

}  // namespace w16::gdi
