// The floor of the SDL display path, for the cost-of-running comparison: a bare SDL2 program that does what
// tovara /s does on the screen and nothing else. A full-screen window on the native window surface, five
// 48 x 48 sprites stepping 3 pixels every 200 ms along five lanes (at one, three, five, seven and nine
// tenths of the height), only the changed rectangles presented, and a wait until the next step or input.
// Ends on a key, a click or SIGTERM. On Wayland, where SDL has no native window surface, it runs only with
// SDL_FRAMEBUFFER_ACCELERATION=1 (SDL's window surface on an OpenGL texture).
#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kSprite = 48;
constexpr int kLanes = 5;
constexpr int kStep = 3;
constexpr uint32_t kTick = 200;

// A figure-like sprite: a white body with a dark outline and a blue band, on black.
uint32_t SpritePixel(int x, int y) {
    const int dx = x - kSprite / 2, dy = y - kSprite / 2;
    if (dx * dx + (dy + 12) * (dy + 12) < 64) return 0xF0D0A0;  // head
    if (std::abs(dx) < 10 && dy > -4 && dy < 14) return dy > 8 ? 0x2040C0 : 0xFFFFFF;
    if (std::abs(dx) < 4 + (dy - 14) / 3 && dy >= 14 && dy < 22) return 0x202060;
    return 0;
}

void Fill(SDL_Surface* s, SDL_Rect r, uint32_t colour) {
    SDL_Rect screen{0, 0, s->w, s->h}, clipped;
    if (!SDL_IntersectRect(&r, &screen, &clipped)) return;
    for (int y = clipped.y; y < clipped.y + clipped.h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        std::fill(row + clipped.x, row + clipped.x + clipped.w, colour);
    }
}

void Draw(SDL_Surface* s, const uint32_t* sprite, int x0, int y0) {
    for (int y = 0; y < kSprite; ++y) {
        const int sy = y0 + y;
        if (sy < 0 || sy >= s->h) continue;
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + sy * s->pitch);
        for (int x = 0; x < kSprite; ++x) {
            const int sx = x0 + x;
            if (sx >= 0 && sx < s->w) row[sx] = sprite[y * kSprite + x];
        }
    }
}

}  // namespace

int main() {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare_sdl: %s\n", SDL_GetError());
        return 1;
    }
    // The same window as the saver's: borderless, on top, at the screen's size; on Wayland, full screen.
    SDL_Rect bounds{0, 0, 640, 480};
    SDL_GetDisplayBounds(0, &bounds);
    const Uint32 flags = std::strcmp(SDL_GetCurrentVideoDriver(), "wayland") == 0
                             ? SDL_WINDOW_FULLSCREEN_DESKTOP
                             : SDL_WINDOW_BORDERLESS | SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_SKIP_TASKBAR;
    SDL_Window* window = SDL_CreateWindow("bare", bounds.x, bounds.y, bounds.w, bounds.h, flags);
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!surface || surface->format->BytesPerPixel != 4) {
        std::fprintf(stderr, "bare_sdl: no 32-bit window surface: %s\n", SDL_GetError());
        return 1;
    }
    SDL_ShowCursor(SDL_DISABLE);
    uint32_t sprite[kSprite * kSprite];
    for (int y = 0; y < kSprite; ++y) {
        for (int x = 0; x < kSprite; ++x) sprite[y * kSprite + x] = SpritePixel(x, y);
    }
    const int w = surface->w, h = surface->h;
    int laneX[kLanes], laneY[kLanes];
    for (int i = 0; i < kLanes; ++i) {
        laneY[i] = (2 * i + 1) * h / 10 - kSprite / 2;
        laneX[i] = i % 2 == 0 ? -kSprite : w;
    }
    Fill(surface, SDL_Rect{0, 0, w, h}, 0);
    SDL_UpdateWindowSurface(window);

    uint32_t next = SDL_GetTicks() + kTick;
    for (;;) {
        const uint32_t now = SDL_GetTicks();
        SDL_Event e;
        if (now < next && SDL_WaitEventTimeout(&e, static_cast<int>(next - now))) {
            if (e.type == SDL_QUIT || e.type == SDL_KEYDOWN || e.type == SDL_MOUSEBUTTONDOWN) break;
            continue;
        }
        if (SDL_GetTicks() < next) continue;
        next += kTick;
        SDL_Rect dirty[kLanes];
        for (int i = 0; i < kLanes; ++i) {
            const int old = laneX[i];
            int x = i % 2 == 0 ? old + kStep : old - kStep;
            if (x > w) x = -kSprite;
            if (x < -kSprite) x = w;
            laneX[i] = x;
            Fill(surface, SDL_Rect{old, laneY[i], kSprite, kSprite}, 0);
            Draw(surface, sprite, x, laneY[i]);
            const int left = std::max(0, std::min(old, x)), right = std::min(w, std::max(old, x) + kSprite);
            dirty[i] = SDL_Rect{left, std::max(0, laneY[i]), std::max(0, right - left), kSprite};
        }
        SDL_UpdateWindowSurfaceRects(window, dirty, kLanes);
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
