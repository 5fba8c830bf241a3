// The saver's full-screen surface on one output, and the part of the screen that lies on that output shown on
// it. The surface itself is black (one black pixel that the compositor scales to the whole output), and each
// tile of the screen that is not black throughout is a subsurface of it: a tile that holds pixels shows a
// buffer of its own, a tile of another colour throughout one pixel of that colour, scaled. So what the
// compositor holds of the program follows what is drawn, not the size of the screen (8K or 1080p alike).
// The subsurfaces are synchronized: each frame comes on the screen whole, with the surface's commit.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "w16/display/canvas.h"
#include "w16/display/wayland/globals.h"
#include "w16/display/wayland/outputs.h"
#include "w16/display/wayland/tile_buffers.h"

namespace w16::display::wayland {

class OutputSurface {
public:
    // A full-screen toplevel on `output` with the given title and app id; it shows once the compositor has
    // configured it. `place` is the output's rectangle in screen coordinates.
    OutputSurface(const Globals& globals, wl_seat* seat, TileBuffers& buffers, Output& output, const Rect& place,
                  const std::string& title, const std::string& appId);
    ~OutputSurface();
    OutputSurface(const OutputSurface&) = delete;
    OutputSurface& operator=(const OutputSurface&) = delete;

    const Output& Of() const { return *output_; }
    wl_surface* Surface() const { return surface_; }
    // Where the output lies in screen coordinates (its size the compositor's configured size once it came).
    Rect Place() const;
    // The output moved on the desktop: everything is shown again at the new place. False when it had not.
    bool Move(const Rect& place);
    bool Configured() const { return configured_; }
    // The compositor asks to close it (the desktop's close): the program is asked to end.
    bool CloseAsked() const { return closeAsked_; }

    // Shows what changed of `screen` inside `damage` (screen coordinates); everything after the first
    // configure or a change of size. Then commits.
    void Show(const Canvas& screen, const std::vector<Rect>& damage);
    // Asks again to be the full screen of its output, on top of what the compositor shows there.
    void Refullscreen() { xdg_toplevel_set_fullscreen(toplevel_, output_->output); }
    // The seat came after the surface: the compositor's shortcuts are asked for again with it.
    void Inhibit(wl_seat* seat);

private:
    // A tile's subsurface and what it shows: one colour, scaled, or its own buffers, one of which the compositor
    // reads while the next is drawn; each buffer knows what it lacks, so that only that is copied into it.
    struct TileView {
        wl_surface* surface = nullptr;
        wl_subsurface* subsurface = nullptr;
        wp_viewport* viewport = nullptr;
        Rect piece;           // screen coordinates
        bool pixels = false;  // shows one of `buffers` now
        std::vector<TileBuffers::Piece*> buffers;
    };
    static void Configure(void* data, xdg_surface*, uint32_t serial);
    static void ToplevelConfigure(void* data, xdg_toplevel*, int32_t width, int32_t height, wl_array*);
    static void ToplevelClose(void* data, xdg_toplevel*);
    void ShowBackdrop();
    // Shows the tile anew, `changed` (screen coordinates) being what changed of it since it was last shown.
    void ShowTile(const Canvas& screen, int column, int row, const Rect& changed);
    TileView& View(int key, const Rect& piece);
    void GiveBuffers(TileView& view);
    void Hide(int key);

    const Globals& globals_;
    TileBuffers& buffers_;
    Output* output_;
    Rect place_;
    wl_surface* surface_ = nullptr;
    xdg_surface* xdgSurface_ = nullptr;
    xdg_toplevel* toplevel_ = nullptr;
    wp_viewport* viewport_ = nullptr;
    zwp_keyboard_shortcuts_inhibitor_v1* inhibitor_ = nullptr;
    wl_buffer* backdrop_ = nullptr;  // without a viewporter: black at the whole size
    int width_ = 0;                  // as the compositor configured it; 0: the output's size
    int height_ = 0;
    int pendingWidth_ = 0;
    int pendingHeight_ = 0;
    bool configured_ = false;
    bool whole_ = true;  // everything is to be shown again
    bool closeAsked_ = false;
    std::unordered_map<int, TileView> tiles_;  // by row * columns + column: the tiles shown, not black
    std::vector<TileView> idle_;               // subsurfaces hidden, kept for other tiles
    std::vector<int> waiting_;                 // tiles whose buffers were all busy: shown at the next present
};

}  // namespace w16::display::wayland
