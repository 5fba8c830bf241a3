#include "w16/display/wayland/output_surface.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <map>

namespace w16::display::wayland {

namespace {

constexpr int kTileWidth = Canvas::kTileWidth;
constexpr int kTileHeight = Canvas::kTileHeight;

void Whole(wl_surface* surface) { wl_surface_damage(surface, 0, 0, INT32_MAX, INT32_MAX); }

// An empty region: a surface with it takes no input, which then goes to the surface under it.
void TakeNoInput(const Globals& globals, wl_surface* surface) {
    wl_region* none = wl_compositor_create_region(globals.compositor);
    wl_surface_set_input_region(surface, none);
    wl_region_destroy(none);
}

// Nothing under the surface shows through it: the compositor need not draw what it covers.
void Opaque(const Globals& globals, wl_surface* surface) {
    wl_region* all = wl_compositor_create_region(globals.compositor);
    wl_region_add(all, 0, 0, INT32_MAX, INT32_MAX);
    wl_surface_set_opaque_region(surface, all);
    wl_region_destroy(all);
}

// A black buffer of width × height whose pages the program never touches: the memory is the compositor's to
// read, and the program holds none of it. Only where the compositor cannot scale one black pixel.
wl_buffer* BlackBuffer(wl_shm* shm, int width, int height) {
    const int fd = memfd_create("w16-black", MFD_CLOEXEC);
    if (fd < 0) return nullptr;
    const size_t size = static_cast<size_t>(width) * height * 4;
    if (ftruncate(fd, static_cast<off_t>(size)) != 0) {
        close(fd);
        return nullptr;
    }
    wl_shm_pool* pool = wl_shm_create_pool(shm, fd, static_cast<int32_t>(size));
    close(fd);
    wl_buffer* buffer = wl_shm_pool_create_buffer(pool, 0, width, height, width * 4, WL_SHM_FORMAT_XRGB8888);
    wl_shm_pool_destroy(pool);
    return buffer;
}

}  // namespace

OutputSurface::OutputSurface(const Globals& globals, wl_seat* seat, TileBuffers& buffers, Output& output,
                             const Rect& place, const std::string& title, const std::string& appId)
    : globals_(globals), buffers_(buffers), output_(&output), place_(place) {
    surface_ = wl_compositor_create_surface(globals.compositor);
    Opaque(globals, surface_);
    xdgSurface_ = xdg_wm_base_get_xdg_surface(globals.shell, surface_);
    static const xdg_surface_listener kSurfaceListener = {Configure};
    xdg_surface_add_listener(xdgSurface_, &kSurfaceListener, this);
    toplevel_ = xdg_surface_get_toplevel(xdgSurface_);
    static const xdg_toplevel_listener kToplevelListener = [] {
        xdg_toplevel_listener l{};
        l.configure = ToplevelConfigure;
        l.close = ToplevelClose;
        return l;
    }();
    xdg_toplevel_add_listener(toplevel_, &kToplevelListener, this);
    xdg_toplevel_set_title(toplevel_, title.c_str());
    xdg_toplevel_set_app_id(toplevel_, appId.c_str());
    xdg_toplevel_set_fullscreen(toplevel_, output.output);
    if (globals.viewporter) viewport_ = wp_viewporter_get_viewport(globals.viewporter, surface_);
    Inhibit(seat);
    // The first commit, without a buffer, asks the compositor for the surface's configuration.
    wl_surface_commit(surface_);
}

OutputSurface::~OutputSurface() {
    auto destroy = [&](TileView& v) {
        GiveBuffers(v);
        if (v.viewport) wp_viewport_destroy(v.viewport);
        wl_subsurface_destroy(v.subsurface);
        wl_surface_destroy(v.surface);
    };
    for (auto& [key, view] : tiles_) destroy(view);
    for (TileView& view : idle_) destroy(view);
    if (inhibitor_) zwp_keyboard_shortcuts_inhibitor_v1_destroy(inhibitor_);
    if (viewport_) wp_viewport_destroy(viewport_);
    xdg_toplevel_destroy(toplevel_);
    xdg_surface_destroy(xdgSurface_);
    wl_surface_destroy(surface_);
    if (backdrop_) wl_buffer_destroy(backdrop_);
}

void OutputSurface::Inhibit(wl_seat* seat) {
    // The compositor's own shortcuts come to the saver while it has the keyboard, where the compositor offers
    // that and grants it.
    if (inhibitor_ || !seat || !globals_.shortcuts) return;
    inhibitor_ = zwp_keyboard_shortcuts_inhibit_manager_v1_inhibit_shortcuts(globals_.shortcuts, surface_, seat);
}

Rect OutputSurface::Place() const {
    if (width_ <= 0 || height_ <= 0) return place_;
    return Rect{place_.left, place_.top, place_.left + width_, place_.top + height_};
}

bool OutputSurface::Move(const Rect& place) {
    if (place == place_) return false;
    place_ = place;
    whole_ = true;
    // Each tile's subsurface is placed anew.
    for (auto& [key, view] : tiles_) view.piece = Rect{INT_MIN, INT_MIN, INT_MIN, INT_MIN};
    return true;
}

void OutputSurface::ToplevelConfigure(void* data, xdg_toplevel*, int32_t width, int32_t height, wl_array*) {
    auto& self = *static_cast<OutputSurface*>(data);
    self.pendingWidth_ = width;
    self.pendingHeight_ = height;
}

void OutputSurface::ToplevelClose(void* data, xdg_toplevel*) { static_cast<OutputSurface*>(data)->closeAsked_ = true; }

void OutputSurface::Configure(void* data, xdg_surface* surface, uint32_t serial) {
    auto& self = *static_cast<OutputSurface*>(data);
    xdg_surface_ack_configure(surface, serial);
    // 0 leaves the size to the client: the output's.
    const Rect output = self.place_;
    const int w = self.pendingWidth_ > 0 ? self.pendingWidth_ : output.right - output.left;
    const int h = self.pendingHeight_ > 0 ? self.pendingHeight_ : output.bottom - output.top;
    if (!self.configured_ || w != self.width_ || h != self.height_) self.whole_ = true;
    self.width_ = w;
    self.height_ = h;
    self.configured_ = true;
}

void OutputSurface::ShowBackdrop() {
    wl_buffer* black = viewport_ ? buffers_.Colour(0) : nullptr;
    if (black) {
        wl_surface_attach(surface_, black, 0, 0);
        wp_viewport_set_destination(viewport_, width_, height_);
    } else {
        if (backdrop_) wl_buffer_destroy(backdrop_);
        backdrop_ = BlackBuffer(globals_.shm, width_, height_);
        wl_surface_attach(surface_, backdrop_, 0, 0);
    }
    Whole(surface_);
}

OutputSurface::TileView& OutputSurface::View(int key, const Rect& piece) {
    const auto found = tiles_.find(key);
    TileView* v = found != tiles_.end() ? &found->second : nullptr;
    if (!v) {
        TileView made;
        if (!idle_.empty()) {
            made = idle_.back();
            idle_.pop_back();
        } else {
            made.surface = wl_compositor_create_surface(globals_.compositor);
            made.subsurface = wl_subcompositor_get_subsurface(globals_.subcompositor, made.surface, surface_);
            TakeNoInput(globals_, made.surface);
            Opaque(globals_, made.surface);
            if (globals_.viewporter) made.viewport = wp_viewporter_get_viewport(globals_.viewporter, made.surface);
        }
        made.piece = Rect{};
        v = &tiles_.emplace(key, made).first->second;
    }
    const bool sized = v->piece.right - v->piece.left == piece.right - piece.left &&
                       v->piece.bottom - v->piece.top == piece.bottom - piece.top;
    // Buffers of another size (the output's edge moved across the tile) are of no more use.
    if (!sized) GiveBuffers(*v);
    if (v->piece.left != piece.left || v->piece.top != piece.top) {
        const Rect out = Place();
        wl_subsurface_set_position(v->subsurface, piece.left - out.left, piece.top - out.top);
        // What its buffers hold is of another place of the screen.
        for (TileBuffers::Piece* b : v->buffers) b->stale = piece;
        v->pixels = false;
    }
    v->piece = piece;
    return *v;
}

void OutputSurface::GiveBuffers(TileView& view) {
    for (TileBuffers::Piece* b : view.buffers) buffers_.Give(b);
    view.buffers.clear();
    view.pixels = false;
}

void OutputSurface::Hide(int key) {
    const auto found = tiles_.find(key);
    if (found == tiles_.end()) return;
    wl_surface_attach(found->second.surface, nullptr, 0, 0);
    wl_surface_commit(found->second.surface);
    GiveBuffers(found->second);
    idle_.push_back(found->second);
    tiles_.erase(found);
}

void OutputSurface::ShowTile(const Canvas& screen, int column, int row, const Rect& changed) {
    const int columns = (screen.Width() + kTileWidth - 1) / kTileWidth;
    const int key = row * columns + column;
    const Rect tile{column * kTileWidth, row * kTileHeight, (column + 1) * kTileWidth, (row + 1) * kTileHeight};
    const Rect piece = Intersect(Intersect(tile, screen.Bounds()), Place());
    if (piece.Empty()) {
        Hide(key);
        return;
    }
    const display::Surface* pixels = nullptr;
    uint32_t colour = 0;
    display::Surface held;
    screen.ForEachPiece(piece, [&](const Rect&, const display::Surface* p, uint32_t c) {
        if (p) {
            held = *p;
            pixels = &held;
        }
        colour = c;
    });
    if (!pixels && colour == 0) {
        Hide(key);
        return;
    }
    const int w = piece.right - piece.left, h = piece.bottom - piece.top;
    TileView& v = View(key, piece);
    wl_buffer* one = !pixels && v.viewport ? buffers_.Colour(colour) : nullptr;
    if (one) {
        // One colour needs no buffers of the tile's own.
        GiveBuffers(v);
        wl_surface_attach(v.surface, one, 0, 0);
        wp_viewport_set_destination(v.viewport, w, h);
        Whole(v.surface);
        wl_surface_commit(v.surface);
        return;
    }
    const Rect change = Intersect(changed, piece);
    for (TileBuffers::Piece* b : v.buffers) b->stale = Union(b->stale, change);
    TileBuffers::Piece* out = nullptr;
    for (TileBuffers::Piece* b : v.buffers) {
        if (!b->busy) out = b;
    }
    // A third buffer only while the compositor holds two: it lets go of one as soon as it shows the next.
    constexpr size_t kMostBuffers = 3;
    if (!out && v.buffers.size() < kMostBuffers) {
        out = buffers_.Take(w, h);
        if (out) {
            out->stale = piece;
            v.buffers.push_back(out);
        }
    }
    if (!out) {
        waiting_.push_back(key);
        return;
    }
    const Rect& r = out->stale;
    for (int y = r.top; y < r.bottom; ++y) {
        uint32_t* to = out->pixels + static_cast<size_t>(y - piece.top) * TileBuffers::kPitch + (r.left - piece.left);
        if (pixels) {
            const uint32_t* from =
                pixels->pixels + static_cast<ptrdiff_t>(y - pixels->top) * pixels->pitch + (r.left - pixels->left);
            std::memcpy(to, from, static_cast<size_t>(r.right - r.left) * 4);
        } else {
            std::fill(to, to + (r.right - r.left), colour);
        }
    }
    out->stale = Rect{};
    TileBuffers::Attach(v.surface, out);
    if (v.viewport) wp_viewport_set_destination(v.viewport, -1, -1);
    // The compositor shows what the tile showed before: only what changed since is new, unless it showed
    // something else.
    if (v.pixels && !change.Empty()) {
        wl_surface_damage(v.surface, change.left - piece.left, change.top - piece.top, change.right - change.left,
                          change.bottom - change.top);
    } else if (!v.pixels) {
        Whole(v.surface);
    }
    v.pixels = true;
    wl_surface_commit(v.surface);
}

void OutputSurface::Show(const Canvas& screen, const std::vector<Rect>& damage) {
    if (!configured_) return;
    const Rect shown = Intersect(Place(), screen.Bounds());
    const int columns = (screen.Width() + kTileWidth - 1) / kTileWidth;
    // Each tile once, with what changed of it, whatever number of rectangles touch it.
    std::map<int, Rect> changes;
    auto touched = [&](const Rect& r) {
        const Rect on = Intersect(r, shown);
        if (on.Empty()) return;
        for (int row = on.top / kTileHeight; row <= (on.bottom - 1) / kTileHeight; ++row) {
            for (int column = on.left / kTileWidth; column <= (on.right - 1) / kTileWidth; ++column) {
                const Rect tile{column * kTileWidth, row * kTileHeight, (column + 1) * kTileWidth,
                                (row + 1) * kTileHeight};
                Rect& change = changes[row * columns + column];
                change = Union(change, Intersect(on, tile));
            }
        }
    };
    if (whole_) {
        ShowBackdrop();
        // Every tile shown so far is looked at again (the output may have moved off it), and every tile on it.
        for (auto& [key, view] : tiles_) {
            view.pixels = false;
            changes[key] = view.piece;
        }
        touched(shown);
    } else {
        for (const Rect& r : damage) touched(r);
    }
    for (const int key : waiting_) changes.emplace(key, Rect{});
    waiting_.clear();
    if (changes.empty() && !whole_) return;
    for (const auto& [key, change] : changes) ShowTile(screen, key % columns, key / columns, change);
    whole_ = false;
    wl_surface_commit(surface_);
}

}  // namespace w16::display::wayland
