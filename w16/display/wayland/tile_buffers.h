// The shared memory that the screen's tiles go to the compositor in (output_surface.h). A tile that holds
// pixels is shown from pieces of its own, each a buffer in a block of a tile's size, taken while the tile is
// shown and given back when it goes black again, so that what is reserved follows what is drawn and not the
// screen's size. Blocks come in slabs of a few, each slab a memory file of its own whose pages are reserved when
// it is made (where a failure is seen, rather than as SIGBUS at the first write); a slab whose blocks are all
// free again is given back. A tile of one colour throughout goes as a buffer of one pixel, scaled by the
// compositor.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "w16/display/canvas.h"
#include "w16/display/wayland/globals.h"

namespace w16::display::wayland {

class TileBuffers {
public:
    static constexpr int kBlockWidth = Canvas::kTileWidth;
    static constexpr int kBlockHeight = Canvas::kTileHeight;
    static constexpr int kBlocksPerSlab = 16;
    static constexpr size_t kBlockBytes = size_t{kBlockWidth} * kBlockHeight * 4;

    explicit TileBuffers(wl_shm* shm) : shm_(shm) {}
    ~TileBuffers();
    TileBuffers(const TileBuffers&) = delete;
    TileBuffers& operator=(const TileBuffers&) = delete;

    // Where a piece's pixels are: a block of a slab (the allocator's own).
    struct Slab;
    struct Block {
        Slab* slab = nullptr;
        int index = 0;
    };
    struct Slab {
        wl_shm_pool* pool = nullptr;
        uint32_t* memory = nullptr;
        Block blocks[kBlocksPerSlab];
        int used = 0;
    };
    // A buffer of width × height pixels (0x00RRGGBB, a block's width from one row to the next), the caller's
    // until it gives it back. The compositor may read it from an attach until it releases it.
    struct Piece {
        wl_buffer* buffer = nullptr;
        uint32_t* pixels = nullptr;
        int width = 0;
        int height = 0;
        bool busy = false;  // attached, and not released yet
        Rect stale;         // what it lacks of what it shows, in the caller's coordinates
        Block* block = nullptr;
        TileBuffers* owner = nullptr;
        bool given = false;  // given back while busy: it goes when released
    };
    static constexpr int kPitch = kBlockWidth;

    // Null, with one line on stderr the first time, when no memory can be had.
    Piece* Take(int width, int height);
    // The piece goes back now, or when the compositor releases it.
    void Give(Piece* piece);
    // Attaches `piece` to `surface`; it is busy until released.
    static void Attach(wl_surface* surface, Piece* piece);

    // A buffer of one pixel of `colour`, kept for the program's run: it is never written again, so it may be
    // shown on any number of surfaces at once. Null when no more colours can be had.
    wl_buffer* Colour(uint32_t colour);

private:
    static void Released(void* data, wl_buffer* buffer);
    bool AddSlab();
    void Free(Piece* piece);

    wl_shm* shm_;
    std::vector<std::unique_ptr<Slab>> slabs_;
    std::vector<Block*> free_;
    std::vector<std::unique_ptr<Piece>> pieces_;
    bool told_ = false;
    // The one-pixel buffers: a page of colours, shared by all of them.
    wl_shm_pool* colourPool_ = nullptr;
    uint32_t* colourMemory_ = nullptr;
    std::map<uint32_t, wl_buffer*> colours_;
};

}  // namespace w16::display::wayland
