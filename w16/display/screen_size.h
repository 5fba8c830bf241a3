// The screen size that W16_SCREEN gives, which every display reads the same way: the headless screen's
// size, and the windowed desktop's in configure mode.
#pragma once

#include <string_view>

namespace w16::display {

inline constexpr int kDefaultScreenWidth = 640;
inline constexpr int kDefaultScreenHeight = 480;
inline constexpr int kMaxScreenSide = 8192;

// "WxH" (or "WXH"), each side a decimal number from 1 to kMaxScreenSide.
bool ParseScreenSize(std::string_view text, int& width, int& height);

// W16_SCREEN, when it is set: false, with one line on stderr, when it is malformed. Unset, the size is left as
// it is.
bool ScreenSizeFromEnvironment(int& width, int& height);

}  // namespace w16::display
