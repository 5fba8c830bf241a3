// A Wayland window's pixels. SDL 2.26 gives a window on Wayland no surface of its own to draw into, only an
// OpenGL texture behind SDL_GetWindowSurface (in software here, at many times the cost of a present): the
// display shows the screen in shared-memory buffers of its own instead. They go on a surface of the display's
// own over the window's (a subsurface, which takes no input, so that the keyboard and the pointer stay with
// SDL's surface), since SDL marks the whole of its window's surface changed after each frame the compositor
// shows, which would have the compositor redraw the whole screen at every step. The window's own surface
// shows a black buffer underneath, given once for each size. There are two screen buffers, taken in turn,
// since the compositor may read the one it was last given until it hands it back.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

struct wl_buffer;
struct wl_compositor;
struct wl_display;
struct wl_event_queue;
struct wl_registry;
struct wl_shm;
struct wl_subcompositor;
struct wl_subsurface;
struct wl_surface;

namespace w16::display::sdl {

class ShmBuffers {
public:
    static constexpr int kCount = 2;

    ShmBuffers() = default;
    ~ShmBuffers() { Close(); }
    ShmBuffers(const ShmBuffers&) = delete;
    ShmBuffers& operator=(const ShmBuffers&) = delete;

    // Buffers at the size of `window` (on Wayland) in pixels, black. False, with a line on stderr, when the
    // compositor lacks what it takes or the memory cannot be had.
    bool Open(SDL_Window* window);
    // Gives everything back; before the window and SDL's connection go.
    void Close();

    // A buffer that the compositor does not hold, or -1 when it holds both. The buffers are made anew (black)
    // first when the window's size has changed, and then `remade` is set.
    int Free(bool& remade);
    // Buffer `i` as a surface to copy into (0x00RRGGBB, the window's size).
    SDL_Surface* Pixels(int i) const { return buffers_[i].pixels; }
    // Shows buffer `i`, telling the compositor which of its rectangles differ from what it shows now.
    void Show(int i, const std::vector<SDL_Rect>& changed);

private:
    struct Buffer {
        wl_buffer* buffer = nullptr;
        SDL_Surface* pixels = nullptr;
        bool held = false;  // given to the compositor and not handed back yet
    };
    struct Globals {
        wl_shm* shm = nullptr;
        wl_compositor* compositor = nullptr;
        wl_subcompositor* subcompositor = nullptr;
    };
    static void Global(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version);
    static void Released(void* data, wl_buffer*);
    bool Make(int width, int height);
    void Unmake();

    SDL_Window* window_ = nullptr;
    wl_display* display_ = nullptr;
    wl_surface* windowSurface_ = nullptr;  // SDL's
    wl_event_queue* queue_ = nullptr;      // the display's own events, dispatched here and not in SDL's pump
    Globals globals_;
    wl_surface* surface_ = nullptr;  // the screen's, over SDL's
    wl_subsurface* subsurface_ = nullptr;
    wl_buffer* backdrop_ = nullptr;  // the black under it
    void* memory_ = nullptr;
    size_t size_ = 0;
    int width_ = 0;
    int height_ = 0;
    Buffer buffers_[kCount];
};

}  // namespace w16::display::sdl
