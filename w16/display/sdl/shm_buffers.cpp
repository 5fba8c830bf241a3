#include "w16/display/sdl/shm_buffers.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "w16/display/sdl/wayland.h"
#include "w16/kernel/say.h"

namespace w16::display::sdl {

namespace {

// Damage in buffer pixels came with version 4 of the surface; before it, surface coordinates, which are
// the same here (both surfaces keep a buffer scale of 1, as SDL leaves it for a window that does not ask
// for high density).
void Damage(wl_surface* surface, const SDL_Rect& r) {
    if (wl_proxy_get_version(reinterpret_cast<wl_proxy*>(surface)) >= WL_SURFACE_DAMAGE_BUFFER_SINCE_VERSION) {
        wl_surface_damage_buffer(surface, r.x, r.y, r.w, r.h);
    } else {
        wl_surface_damage(surface, r.x, r.y, r.w, r.h);
    }
}

void GlobalRemoved(void*, wl_registry*, uint32_t) {}

}  // namespace

void ShmBuffers::Global(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version) {
    Globals& g = *static_cast<Globals*>(data);
    if (std::strcmp(interface, wl_shm_interface.name) == 0) {
        g.shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
    } else if (std::strcmp(interface, wl_compositor_interface.name) == 0) {
        const uint32_t wanted = std::min<uint32_t>(version, WL_SURFACE_DAMAGE_BUFFER_SINCE_VERSION);
        g.compositor = static_cast<wl_compositor*>(wl_registry_bind(registry, name, &wl_compositor_interface, wanted));
    } else if (std::strcmp(interface, wl_subcompositor_interface.name) == 0) {
        g.subcompositor =
            static_cast<wl_subcompositor*>(wl_registry_bind(registry, name, &wl_subcompositor_interface, 1));
    }
}

void ShmBuffers::Released(void* data, wl_buffer*) { static_cast<Buffer*>(data)->held = false; }

bool ShmBuffers::Open(SDL_Window* window) {
    Close();
    if (!wayland::WindowSurface(window, display_, windowSurface_)) {
        Say("the window has no Wayland surface to draw on: %s", SDL_GetError());
        return false;
    }
    window_ = window;
    // SDL dispatches its own queue in its event pump; the display's events (the buffers' releases) are read
    // into this one and taken when a buffer is wanted.
    queue_ = wl_display_create_queue(display_);
    auto* wrapped = static_cast<wl_display*>(wl_proxy_create_wrapper(display_));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapped), queue_);
    wl_registry* registry = wl_display_get_registry(wrapped);
    wl_proxy_wrapper_destroy(wrapped);
    static const wl_registry_listener kListener = {Global, GlobalRemoved};
    wl_registry_add_listener(registry, &kListener, &globals_);
    wl_display_roundtrip_queue(display_, queue_);
    wl_registry_destroy(registry);
    if (!globals_.shm || !globals_.compositor || !globals_.subcompositor) {
        Say("the Wayland compositor offers no %s to draw with",
            !globals_.shm ? "shared memory (wl_shm)" : "surfaces (wl_compositor, wl_subcompositor)");
        Close();
        return false;
    }
    surface_ = wl_compositor_create_surface(globals_.compositor);
    subsurface_ = wl_subcompositor_get_subsurface(globals_.subcompositor, surface_, windowSurface_);
    wl_subsurface_set_position(subsurface_, 0, 0);
    // Its frames show as they come, not with SDL's surface's next change.
    wl_subsurface_set_desync(subsurface_);
    wl_region* none = wl_compositor_create_region(globals_.compositor);
    wl_surface_set_input_region(surface_, none);
    wl_region_destroy(none);
    // Nothing under it shows through: the compositor need not draw what it covers.
    wl_region* all = wl_compositor_create_region(globals_.compositor);
    wl_region_add(all, 0, 0, INT32_MAX, INT32_MAX);
    wl_surface_set_opaque_region(surface_, all);
    wl_region_destroy(all);
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window, &w, &h);
    if (!Make(w, h)) {
        Close();
        return false;
    }
    return true;
}

void ShmBuffers::Close() {
    Unmake();
    if (subsurface_) wl_subsurface_destroy(subsurface_);
    if (surface_) wl_surface_destroy(surface_);
    subsurface_ = nullptr;
    surface_ = nullptr;
    if (globals_.subcompositor) wl_subcompositor_destroy(globals_.subcompositor);
    if (globals_.compositor) wl_compositor_destroy(globals_.compositor);
    if (globals_.shm) wl_shm_destroy(globals_.shm);
    globals_ = Globals{};
    if (queue_) {
        wl_display_flush(display_);
        wl_event_queue_destroy(queue_);
    }
    queue_ = nullptr;
    window_ = nullptr;
    display_ = nullptr;
    windowSurface_ = nullptr;
}

bool ShmBuffers::Make(int width, int height) {
    if (width <= 0 || height <= 0) {
        Say("the window has no size to draw at (%d x %d)", width, height);
        return false;
    }
    const int stride = width * 4;
    const size_t one = static_cast<size_t>(stride) * height;
    const size_t drawn = one * kCount;
    // The compositor maps the same memory. The screen buffers' pages are reserved here, where a failure is
    // seen, rather than ending the program with SIGBUS when they are first written. The backdrop after them
    // is never written: its pages stay the kernel's shared zero page, black.
    const int fd = memfd_create("w16-screen", MFD_CLOEXEC);
    int problem = fd < 0 ? errno : posix_fallocate(fd, 0, static_cast<off_t>(drawn));
    if (problem == 0 && ftruncate(fd, static_cast<off_t>(drawn + one)) != 0) problem = errno;
    void* memory = MAP_FAILED;
    if (problem == 0) {
        memory = mmap(nullptr, drawn, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        if (memory == MAP_FAILED) problem = errno;
    }
    if (problem != 0) {
        Say("no shared memory for a %d x %d window: %s", width, height, std::strerror(problem));
        if (fd >= 0) close(fd);
        return false;
    }
    wl_shm_pool* pool = wl_shm_create_pool(globals_.shm, fd, static_cast<int32_t>(drawn + one));
    close(fd);
    memory_ = memory;
    size_ = drawn;
    width_ = width;
    height_ = height;
    static const wl_buffer_listener kListener = {Released};
    for (int i = 0; i < kCount; ++i) {
        Buffer& b = buffers_[i];
        b.buffer = wl_shm_pool_create_buffer(pool, static_cast<int32_t>(one * i), width, height, stride,
                                             WL_SHM_FORMAT_XRGB8888);
        wl_buffer_add_listener(b.buffer, &kListener, &b);
        // XRGB8888 in memory is 0x00RRGGBB in a 32-bit word, as the screen keeps its pixels.
        b.pixels = SDL_CreateRGBSurfaceWithFormatFrom(static_cast<uint8_t*>(memory) + one * i, width, height, 32,
                                                      stride, SDL_PIXELFORMAT_RGB888);
        b.held = false;
    }
    backdrop_ =
        wl_shm_pool_create_buffer(pool, static_cast<int32_t>(drawn), width, height, stride, WL_SHM_FORMAT_XRGB8888);
    wl_shm_pool_destroy(pool);
    // The screen's surface has its first frame (black, as the reserved pages are) before the window's surface
    // shows, so that the two come on the screen together: weston, for one, never shows a subsurface whose
    // first frame comes after its parent's window has been activated.
    Show(0, {SDL_Rect{0, 0, width, height}});
    wl_surface_attach(windowSurface_, backdrop_, 0, 0);
    Damage(windowSurface_, SDL_Rect{0, 0, width, height});
    wl_surface_commit(windowSurface_);
    wl_display_flush(display_);
    return true;
}

void ShmBuffers::Unmake() {
    for (Buffer& b : buffers_) {
        if (b.buffer) wl_buffer_destroy(b.buffer);
        if (b.pixels) SDL_FreeSurface(b.pixels);
        b = Buffer{};
    }
    if (backdrop_) wl_buffer_destroy(backdrop_);
    backdrop_ = nullptr;
    if (memory_) munmap(memory_, size_);
    memory_ = nullptr;
    size_ = 0;
    width_ = height_ = 0;
}

int ShmBuffers::Free(bool& remade) {
    remade = false;
    if (!queue_) return -1;
    wl_display_dispatch_queue_pending(display_, queue_);
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window_, &w, &h);
    if (w > 0 && h > 0 && (w != width_ || h != height_)) {
        // Buffers still held are destroyed all the same: the compositor keeps showing what it has until the
        // next ones come.
        Unmake();
        if (!Make(w, h)) {
            // Said once: the next try is at the next change of size.
            width_ = w;
            height_ = h;
            return -1;
        }
        remade = true;
    }
    for (int i = 0; i < kCount; ++i) {
        if (buffers_[i].buffer && !buffers_[i].held) return i;
    }
    return -1;
}

void ShmBuffers::Show(int i, const std::vector<SDL_Rect>& changed) {
    Buffer& b = buffers_[i];
    wl_surface_attach(surface_, b.buffer, 0, 0);
    for (const SDL_Rect& r : changed) Damage(surface_, r);
    wl_surface_commit(surface_);
    // The window's own surface is committed too, unchanged, so that what its other subsurfaces have drawn since
    // shows with it: the frame that libdecor draws around a window on a compositor that draws none, whose
    // subsurfaces wait for their parent's commit, which SDL makes only when it draws itself.
    wl_surface_commit(windowSurface_);
    b.held = true;
    wl_display_flush(display_);
}

}  // namespace w16::display::sdl
