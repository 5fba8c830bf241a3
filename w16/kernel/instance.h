// The one program instance of a process and its previous instance, as the start-up hands them to WinMain.
#pragma once

#include <cstdint>

namespace w16 {

// The handle of the program's own instance (and module): the platform runs one program per process.
inline constexpr uint16_t kProgramInstance = 0x0400;

}  // namespace w16
