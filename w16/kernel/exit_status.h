// The statuses with which the platform itself ends a program, beside the program's own (WinMain's result): a
// script, a host screen saver or a test tells by them how a run ended without reading what it said on stderr.
#pragma once

namespace w16 {

// The headless display stopped the program: its script was played to the end while the program still waited
// for input, a line of the script was wrong, or the pen log could not be written.
inline constexpr int kExitStopped = 2;

// No display could be opened: none is named, or the one named cannot be reached.
inline constexpr int kExitNoDisplay = 3;

// The display (the X server, the Wayland compositor) went away while the program ran.
inline constexpr int kExitDisplayGone = 4;

}  // namespace w16
