// Every kind of handle the platform hands out and the values it may take: one list, so that a new kind
// takes a range of its own here and no handle of one kind ever names an object of another. Handles are
// 16-bit; 0 is no handle.
#pragma once

#include <cstdint>

namespace w16::handles {

struct Range {
    uint16_t first;
    uint16_t count;
    constexpr uint32_t End() const { return uint32_t{first} + count; }  // one past the last
    constexpr bool Holds(uint16_t handle) const { return handle >= first && handle < End(); }
};

// Brushes that stand for a system colour: the colour's index plus one, as a window class background
// names one (COLOR_BTNHIGHLIGHT + 1 is the highest).
inline constexpr Range kSystemColourBrushes{0x0001, 0x0020};

// The system's cursors (arrow, I-beam, hourglass, cross), at fixed handles.
inline constexpr Range kSystemCursors{0x0300, 0x0010};

// Instances: the program's own, which is also its module, and the previous instance that WinMain is told
// of while another instance of the program runs. The platform runs one program per process.
inline constexpr Range kInstances{0x0400, 0x0010};
inline constexpr uint16_t kProgramInstance = kInstances.first;
inline constexpr uint16_t kPreviousInstance = kInstances.first + 8;

// Modules other than the program's, which GetProcAddress finds procedures in: the pen services.
inline constexpr Range kModules{0x0500, 0x0010};
inline constexpr uint16_t kPenModule = kModules.first;

inline constexpr Range kWindows{0x2000, 0x1000};
inline constexpr Range kDeviceContexts{0x4000, 0x1000};

// Icons: the system's, at fixed handles, then the program's as it loads them.
inline constexpr Range kSystemIcons{0x5000, 0x0010};
inline constexpr Range kLoadedIcons{0x5010, 0x0FF0};

// Drawing objects: the stock objects at kStockObjects.first + their stock index, then the program's.
inline constexpr Range kStockObjects{0x6000, 0x0020};
inline constexpr Range kMadeObjects{0x6020, 0x1FE0};

// Menus: the copies of system menus that GetSystemMenu makes for the program to change.
inline constexpr Range kMenus{0x8000, 0x0400};

inline constexpr Range kAll[] = {
    kSystemColourBrushes, kSystemCursors, kInstances,    kModules,     kWindows, kDeviceContexts,
    kSystemIcons,         kLoadedIcons,   kStockObjects, kMadeObjects, kMenus};

constexpr bool NoneOverlap() {
    for (const Range& a : kAll) {
        if (a.first == 0 || a.End() > 0x10000) return false;
        for (const Range& b : kAll)
            if (&a != &b && a.first < b.End() && b.first < a.End()) return false;
    }
    return true;
}
static_assert(NoneOverlap(), "each kind of handle has a range of its own, and 0 stays the null handle");

}  // namespace w16::handles

namespace w16 {

using handles::kProgramInstance;

}  // namespace w16
