// The cursor: which cursor shows (none hides it), where it is, and moving it, which the platform reports as a
// mouse move like any other.
#include <algorithm>

#include "w16/kernel/handle_ranges.h"
#include "w16/user/core/cursor.h"
#include "w16/user/core/desktop.h"

namespace w16::user {

namespace {

// The system's cursors: arrow, I-beam, hourglass, cross.
constexpr uint16_t kFirstSystemCursor = handles::kSystemCursors.first;
constexpr uint16_t kSystemCursorCount = 4;
static_assert(kSystemCursorCount <= handles::kSystemCursors.count);

HCURSOR current = kFirstSystemCursor;  // the arrow

}  // namespace

HCURSOR CurrentCursor() { return current; }

}  // namespace w16::user

using namespace w16::user;

HCURSOR SetCursor(HCURSOR cursor) {
    const HCURSOR previous = current;
    current = cursor;
    if (HasDisplay()) TheDisplay().ShowCursor(cursor != 0);
    return previous;
}

void GetCursorPos(LPPOINT point) {
    if (!point) return;
    int x = 0, y = 0;
    if (HasDisplay()) TheDisplay().CursorPos(x, y);
    point->x = static_cast<int16_t>(x);
    point->y = static_cast<int16_t>(y);
}

void SetCursorPos(int16_t x, int16_t y) {
    if (!HasDisplay()) return;
    const Rect screen = ScreenBounds();
    const int cx = std::clamp<int>(x, 0, std::max(0, screen.right - 1));
    const int cy = std::clamp<int>(y, 0, std::max(0, screen.bottom - 1));
    TheDisplay().WarpCursor(cx, cy);
}

HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name) {
    if (instance || !IS_INTRESOURCE(name)) return 0;  // programs here carry no cursors of their own
    const auto id = static_cast<uint16_t>(reinterpret_cast<uintptr_t>(name));
    const uint16_t first = static_cast<uint16_t>(reinterpret_cast<uintptr_t>(IDC_ARROW));
    if (id < first || id >= first + kSystemCursorCount) return 0;
    return static_cast<HCURSOR>(kFirstSystemCursor + (id - first));
}
