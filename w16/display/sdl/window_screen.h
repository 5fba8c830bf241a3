// The screen on a window's native surface: what the window system draws into and how the changed parts reach
// the window. When the window's pixels are 0x00RRGGBB already and shown unzoomed, the screen is the window
// surface itself; otherwise the screen is a buffer of its own, and each present converts (and zooms) only the
// changed rectangles into the window surface. Either way a present uploads only those rectangles. On Wayland,
// where SDL has no such surface, the window's own shared-memory buffers take its place (shm_buffers.h).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "w16/display/display.h"
#include "w16/display/sdl/damage.h"
#include "w16/display/sdl/shm_buffers.h"

namespace w16::display::sdl {

class WindowScreen {
public:
    // A screen of width × height pixels on `window`, each shown as scale × scale window pixels. False (with
    // a line on stderr) when the window has no surface.
    bool Attach(SDL_Window* window, int width, int height, int scale);

    Surface& Screen() { return screen_; }
    bool Direct() const { return direct_; }

    void Damage(const Rect& rect) { damage_.Add(rect, screen_.width, screen_.height); }
    void DamageAll() { damage_.AddAll(screen_.width, screen_.height); }

    // Uploads the damaged rectangles to the window.
    void Present();

    // The window changed size: its old surface is gone. The screen keeps its size and its pixels (in a
    // buffer of its own from now on) and is shown again on the new surface; what lies beyond it is black.
    void WindowResized();

    // Lets go of the window's surface; before the window is destroyed.
    void Detach();

private:
    void Present(bool retry);
    void PresentShared();
    bool FetchSurface();
    void CopyOut(const Rect& rect);
    // The damaged rectangles in window pixels, cut to the target surface, into rects_.
    void WindowRects(const std::vector<Rect>& damage);

    SDL_Window* window_ = nullptr;
    SDL_Surface* target_ = nullptr;
    int scale_ = 1;
    bool direct_ = false;
    bool fresh_ = false;  // the surface has not been shown whole yet
    Surface screen_;
    std::vector<uint32_t> buffer_;
    std::vector<uint32_t> scratch_;  // a zoomed rectangle on its way to a surface of another pixel format
    DamageList damage_;
    std::vector<SDL_Rect> rects_;
    // On Wayland: the buffers, what each lacks of the screen, and what the compositor has not been shown.
    std::unique_ptr<ShmBuffers> shared_;
    DamageList stale_[ShmBuffers::kCount];
    DamageList unshown_;
};

}  // namespace w16::display::sdl
