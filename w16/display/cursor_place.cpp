/*
 * Holds the pointer and the cursor's offset from it, and clamps their sum to the screen only when
 * X() or Y() is read, so plain moves leave the offset alone.
 */
#include "w16/display/cursor_place.h"

#include <algorithm>

namespace w16::display {

void CursorPlace::SetScreen(int width, int height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
}

int CursorPlace::X() const { return std::clamp(px_ + dx_, 0, width_ - 1); }
int CursorPlace::Y() const { return std::clamp(py_ + dy_, 0, height_ - 1); }

void CursorPlace::Reset(int x, int y) {
    px_ = x;
    py_ = y;
    dx_ = dy_ = 0;
}

void CursorPlace::PointerMoved(int x, int y) {
    px_ = x;
    py_ = y;
}

bool CursorPlace::LayoutChanged(int x, int y) {
    const int cx = X(), cy = Y();
    Reset(x, y);
    if (visible_) return X() != cx || Y() != cy;
    // When a hidden cursor at 700 on an 800-wide screen sees its pointer put at 639, dx_ becomes
    // 61 and X() still answers 700.
    dx_ = cx - x;
    dy_ = cy - y;
    return false;
}

void CursorPlace::Warped(int x, int y, int pointerX, int pointerY) {
    Reset(pointerX, pointerY);
    dx_ = std::clamp(x, 0, width_ - 1) - pointerX;
    dy_ = std::clamp(y, 0, height_ - 1) - pointerY;
}

bool CursorPlace::Show(bool visible) {
    const bool shows = visible && !visible_;
    visible_ = visible;
    if (!shows || !Apart()) return false;
    const int cx = X(), cy = Y();
    dx_ = dy_ = 0;
    return X() != cx || Y() != cy;
}

}  // namespace w16::display
