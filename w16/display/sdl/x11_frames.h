// The screen in an X11 window, drawn by the X server itself: each changed rectangle goes to it as a fill where
// it is one colour and as an image where it is not, so the window's pixels are the server's alone. (SDL's
// window surface on X11 is a shared-memory image of the whole window, which the program writes and keeps:
// at 7680 × 4320 that is 130 MB.) The images go through a small piece of memory shared with the server where
// it can have one, as SDL's do, else in the requests. For windows whose pixels are 24-bit true colour, as
// the screen's are; SDL's window surface converts for the others.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "w16/display/canvas.h"

struct _XDisplay;
struct _XGC;

namespace w16::display::sdl {

class X11Frames {
public:
    X11Frames();
    ~X11Frames();
    X11Frames(const X11Frames&) = delete;
    X11Frames& operator=(const X11Frames&) = delete;

    // False when `window` is not on X11 or its pixels are of another kind.
    bool Open(SDL_Window* window, int scale);
    void Close();

    // Sends `damage` (rectangles of `screen`), each screen pixel as scale × scale window pixels; with
    // `beyond`, paints black what the window has beyond the screen as well. The requests go out with the
    // display's next flush, before it waits.
    void Show(const Canvas& screen, const std::vector<Rect>& damage, bool beyond);

private:
    struct Fills {
        uint32_t colour;
        std::vector<Rect> rects;
    };
    struct Shared;
    void AddFill(const Rect& rect, uint32_t colour);
    void PutImage(const Canvas& screen, const Rect& rect);
    void SendFills();

    SDL_Window* window_ = nullptr;
    _XDisplay* display_ = nullptr;
    unsigned long xwindow_ = 0;
    _XGC* gc_ = nullptr;
    int scale_ = 1;
    std::vector<Fills> fills_;
    std::unique_ptr<Shared> shared_;  // null where the server cannot share memory with the program
    std::vector<uint32_t> image_;     // an image that goes in its request
};

}  // namespace w16::display::sdl
