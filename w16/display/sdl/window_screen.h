// The screen on a window: the canvas that the window system draws on (canvas.h, which holds pixels only
// where something is drawn), and how its changed parts reach the window. Where the window's pixels are
// 24-bit true colour on X11 the X server draws them itself, from fills and images (x11_frames.h); on Wayland
// the window's own shared-memory buffers take them (shm_buffers.h); elsewhere SDL's window surface, into
// which each present converts (and zooms) the changed rectangles. Either way a present sends only those.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "w16/display/canvas.h"
#include "w16/display/damage.h"
#include "w16/display/sdl/shm_buffers.h"
#include "w16/display/sdl/x11_frames.h"

namespace w16::display::sdl {

class WindowScreen {
public:
    // A screen of width × height pixels on `window`, each shown as scale × scale window pixels, all black.
    // False (with a line on stderr) when the window has nothing to draw on.
    bool Attach(SDL_Window* window, int width, int height, int scale);

    Canvas& Screen() { return screen_; }

    void Damage(const Rect& rect) { damage_.Add(rect, screen_.Width(), screen_.Height()); }
    // The window lost what it showed (uncovered, or shown anew): all of it is shown again.
    void Exposed();

    // Sends the damaged rectangles to the window.
    void Present();

    // The window changed size. The screen keeps its size and is shown again; what lies beyond it is black.
    void WindowResized();
    // The screen grows to width × height (never shrinking), keeping what it shows.
    void Grow(int width, int height) { screen_.Grow(width, height); }

    // Lets go of what it holds of the window; before the window is destroyed.
    void Detach();

private:
    void Present(bool retry);
    void PresentShared();
    bool FetchSurface();
    // Copies `rect` (zoomed, converted) into target_. Into a target that is black throughout (`blank`), what
    // is black is left out.
    void CopyOut(const Rect& rect, bool blank);
    // The damaged rectangles in window pixels, cut to the target surface, into rects_.
    void WindowRects(const std::vector<Rect>& damage);

    SDL_Window* window_ = nullptr;
    int scale_ = 1;
    Canvas screen_;
    DamageList damage_;
    // On X11: what the server is sent; `beyond_`: the window beyond the screen is to be painted black.
    std::unique_ptr<X11Frames> frames_;
    bool beyond_ = false;
    // Elsewhere: a surface to copy into (SDL's window surface, or a Wayland buffer).
    SDL_Surface* target_ = nullptr;
    bool fresh_ = false;             // SDL's window surface is new and black, and has not been shown whole yet
    std::vector<uint32_t> scratch_;  // a zoomed rectangle on its way to a surface of another pixel format
    std::vector<SDL_Rect> rects_;
    // On Wayland: the buffers, what each lacks of the screen, which are black throughout, and what the
    // compositor has not been shown.
    std::unique_ptr<ShmBuffers> shared_;
    DamageList stale_[ShmBuffers::kCount];
    bool blank_[ShmBuffers::kCount] = {};
    DamageList unshown_;
};

}  // namespace w16::display::sdl
