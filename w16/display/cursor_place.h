// Where the platform's cursor is, apart from where the pointer really is. The two are one place, until the
// screen's layout changes under a hidden cursor: the display server then keeps the pointer on a monitor that
// is still there and may move it, a move that no user made. That move stays out of the cursor: the two stand
// apart by it, and the cursor follows the pointer's later moves from where it was, so that the user's next
// move counts from there as any move does. Once the cursor shows it goes where the pointer is, since the user
// then sees it and clicks with it.
#pragma once

#include "w16/display/surface.h"

namespace w16::display {

class CursorPlace {
public:
    // The cursor stays on a screen of width × height pixels.
    void SetScreen(int width, int height);

    int X() const;
    int Y() const;

    // The pointer is at (x, y), and the cursor with it.
    void Reset(int x, int y);
    // The pointer moved to (x, y): the cursor moves as far.
    void PointerMoved(int x, int y);
    // The layout changed, and the pointer is now at (x, y). True when the cursor went with it (it shows).
    bool LayoutChanged(int x, int y);
    // The program put the cursor at (x, y), and the pointer went to (pointerX, pointerY), as near to it as it
    // could.
    void Warped(int x, int y, int pointerX, int pointerY);
    // Where the pointer must go for the cursor to be at (x, y).
    int PointerX(int x) const { return x - dx_; }
    int PointerY(int y) const { return y - dy_; }
    bool Apart() const { return dx_ != 0 || dy_ != 0; }
    // The cursor shows or hides. True when it went to the pointer as it showed.
    bool Show(bool visible);

private:
    int width_ = 1, height_ = 1;
    int px_ = 0, py_ = 0;  // the pointer
    int dx_ = 0, dy_ = 0;  // the cursor less the pointer
    bool visible_ = true;
};

}  // namespace w16::display
