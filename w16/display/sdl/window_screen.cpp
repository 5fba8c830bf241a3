#include "w16/display/sdl/window_screen.h"

#include <algorithm>
#include <cstring>

#include "w16/display/sdl/wayland.h"
#include "w16/display/sdl/zoom.h"
#include "w16/kernel/say.h"

namespace w16::display::sdl {

namespace {

// The screen's own pixel layout, as SDL names it.
constexpr uint32_t kScreenFormat = SDL_PIXELFORMAT_RGB888;

void ClearSurface(SDL_Surface* surface) {
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; ++y) {
        std::memset(static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch, 0,
                    static_cast<size_t>(surface->w) * surface->format->BytesPerPixel);
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
}

}  // namespace

bool WindowScreen::FetchSurface() {
    target_ = SDL_GetWindowSurface(window_);
    if (!target_) {
        Say("the window has no surface to draw on: %s", SDL_GetError());
        return false;
    }
    // A fresh window surface may hold anything (a shared-memory one is zeroed, a plain one is not); where it
    // is larger than the screen, the black reaches the window only if it is shown whole once.
    ClearSurface(target_);
    fresh_ = true;
    return true;
}

bool WindowScreen::Attach(SDL_Window* window, int width, int height, int scale) {
    window_ = window;
    scale_ = scale;
    screen_.Reset(width, height);
    damage_.Clear();
    wl_display* display;
    wl_surface* surface;
    if (wayland::WindowSurface(window, display, surface)) {
        // The compositor may still read a buffer it was given while the next frame is drawn, so there are two.
        shared_ = std::make_unique<ShmBuffers>();
        if (!shared_->Open(window)) return false;
        for (bool& blank : blank_) blank = true;
    } else {
        frames_ = std::make_unique<X11Frames>();
        if (!frames_->Open(window, scale)) {
            frames_.reset();
            if (!FetchSurface()) return false;
        }
    }
    Exposed();
    return true;
}

void WindowScreen::Exposed() {
    damage_.AddAll(screen_.Width(), screen_.Height());
    beyond_ = true;
}

void WindowScreen::Detach() {
    frames_.reset();
    shared_.reset();
    target_ = nullptr;
}

void WindowScreen::WindowResized() {
    // The buffers follow the window's size when the next one is wanted; the X server has the window's
    // pixels already. SDL's window surface for the old size is gone.
    if (!shared_ && !frames_ && !FetchSurface()) return;
    Exposed();
}

void WindowScreen::CopyOut(const Rect& rect, bool blank) {
    if (blank) {
        screen_.ForEachPiece(rect, [&](const Rect& piece, const Surface* pixels, uint32_t colour) {
            if (pixels || colour != 0) CopyOut(piece, false);
        });
        return;
    }
    // The part of the zoomed rectangle that lies on the surface.
    Rect r = rect;
    r.right = std::min(r.right, target_->w / scale_);
    r.bottom = std::min(r.bottom, target_->h / scale_);
    if (r.Empty()) return;
    const int w = (r.right - r.left) * scale_;
    const int h = (r.bottom - r.top) * scale_;
    uint8_t* out = static_cast<uint8_t*>(target_->pixels) + static_cast<ptrdiff_t>(r.top) * scale_ * target_->pitch +
                   static_cast<ptrdiff_t>(r.left) * scale_ * target_->format->BytesPerPixel;
    if (SDL_MUSTLOCK(target_)) SDL_LockSurface(target_);
    if (target_->format->format == kScreenFormat) {
        ZoomRect(screen_, r, scale_, reinterpret_cast<uint32_t*>(out), target_->pitch / 4);
    } else {
        scratch_.resize(static_cast<size_t>(w) * h);
        ZoomRect(screen_, r, scale_, scratch_.data(), w);
        SDL_ConvertPixels(w, h, kScreenFormat, scratch_.data(), w * 4, target_->format->format, out, target_->pitch);
    }
    if (SDL_MUSTLOCK(target_)) SDL_UnlockSurface(target_);
}

void WindowScreen::WindowRects(const std::vector<Rect>& damage) {
    rects_.clear();
    for (const Rect& r : damage) {
        SDL_Rect s{r.left * scale_, r.top * scale_, (r.right - r.left) * scale_, (r.bottom - r.top) * scale_};
        s.w = std::min(s.w, target_->w - s.x);
        s.h = std::min(s.h, target_->h - s.y);
        if (s.w > 0 && s.h > 0) rects_.push_back(s);
    }
}

void WindowScreen::Present() {
    if (frames_) {
        if (damage_.Empty() && !beyond_) return;
        frames_->Show(screen_, damage_.Rects(), beyond_);
        damage_.Clear();
        beyond_ = false;
    } else if (shared_) {
        PresentShared();
    } else {
        Present(true);
    }
}

void WindowScreen::PresentShared() {
    const int w = screen_.Width(), h = screen_.Height();
    for (const Rect& r : damage_.Rects()) {
        for (DamageList& stale : stale_) stale.Add(r, w, h);
        unshown_.Add(r, w, h);
    }
    damage_.Clear();
    if (unshown_.Empty()) return;
    bool remade = false;
    const int i = shared_->Free(remade);
    if (remade) {
        for (DamageList& stale : stale_) stale.AddAll(w, h);
        for (bool& blank : blank_) blank = true;
        unshown_.AddAll(w, h);
    }
    // With both buffers held the changes wait for the next present.
    if (i < 0) return;
    target_ = shared_->Pixels(i);
    for (const Rect& r : stale_[i].Rects()) CopyOut(r, blank_[i]);
    stale_[i].Clear();
    blank_[i] = false;
    WindowRects(unshown_.Rects());
    unshown_.Clear();
    // New buffers are new everywhere, the black beyond the screen too.
    if (remade) rects_.assign(1, SDL_Rect{0, 0, target_->w, target_->h});
    shared_->Show(i, rects_);
}

void WindowScreen::Present(bool retry) {
    if (damage_.Empty() || !target_) return;
    for (const Rect& r : damage_.Rects()) CopyOut(r, fresh_);
    WindowRects(damage_.Rects());
    damage_.Clear();
    if (fresh_) {
        rects_.assign(1, SDL_Rect{0, 0, target_->w, target_->h});
        fresh_ = false;
    }
    if (rects_.empty()) return;
    if (SDL_UpdateWindowSurfaceRects(window_, rects_.data(), static_cast<int>(rects_.size())) != 0) {
        // The window changed size and SDL has not told us yet: show everything on its new surface.
        if (!retry) return;
        WindowResized();
        Present(false);
    }
}

}  // namespace w16::display::sdl
