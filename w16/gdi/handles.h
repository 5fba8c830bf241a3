// The ranges of handle values that the drawing layer hands out. Each kind has its own range, so that a handle
// of one kind never names an object of another. The window system's handles lie below 0x4000 (windows from
// 0x2000); these run from 0x4000 to 0x7FFF.
#pragma once

#include <cstdint>

namespace w16::gdi {

// Device contexts.
inline constexpr uint16_t kFirstDc = 0x4000;
inline constexpr uint16_t kDcCapacity = 0x1000;

// Drawing objects: the stock objects have fixed handles, kFirstObject + their stock index; objects made by
// the program follow them.
inline constexpr uint16_t kFirstObject = 0x6000;
inline constexpr uint16_t kStockCount = 0x20;
inline constexpr uint16_t kFirstMadeObject = kFirstObject + kStockCount;
inline constexpr uint16_t kMadeObjectCapacity = 0x2000 - kStockCount;

// Icons: the system's icons first, at fixed handles, then the program's.
inline constexpr uint16_t kFirstIcon = 0x5000;
inline constexpr uint16_t kSystemIconCount = 0x10;
inline constexpr uint16_t kFirstLoadedIcon = kFirstIcon + kSystemIconCount;
inline constexpr uint16_t kLoadedIconCapacity = 0x1000 - kSystemIconCount;

}  // namespace w16::gdi
