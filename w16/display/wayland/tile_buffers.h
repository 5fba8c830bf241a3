// The shared memory that the screen's pieces go to the compositor in. The screen is shown tile by tile
// (output_surface.h): a tile that holds pixels goes in a block of the tile's size, and a block is taken only
// while a tile is shown from it, so that what is reserved follows what is drawn and not the screen's size.
// Blocks come in slabs of a few, each slab a memory file of its own whose pages are reserved when it is made
// (where a failure is seen, rather than as SIGBUS at the first write); a slab whose blocks are all free again
// is given back. A tile of one colour throughout goes as a buffer of one pixel, scaled by the compositor.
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

    // A buffer of width × height pixels (at most a block's) whose pixels (0x00RRGGBB, a block's width from one
    // row to the next) the caller fills before it attaches it; it goes back by itself once the compositor
    // lets go of it. Null, with one line on stderr the first time, when no memory can be had.
    struct Piece {
        wl_buffer* buffer = nullptr;
        uint32_t* pixels = nullptr;
        int pitch = kBlockWidth;
    };
    Piece Take(int width, int height);
    // A buffer of one pixel of `colour`, kept for the program's run: it is never written again, so it may be
    // shown on any number of surfaces at once.
    wl_buffer* Colour(uint32_t colour);

    // Slabs and blocks in use, for the benchmarks' and tests' figures.
    size_t Slabs() const { return slabs_.size(); }
    size_t BlocksInUse() const { return inUse_; }

private:
    struct Slab;
    struct Block {
        Slab* slab = nullptr;
        int index = 0;
        wl_buffer* buffer = nullptr;
    };
    struct Slab {
        TileBuffers* owner = nullptr;
        wl_shm_pool* pool = nullptr;
        uint32_t* memory = nullptr;
        Block blocks[kBlocksPerSlab];
        int used = 0;
    };
    static void Released(void* data, wl_buffer* buffer);
    bool AddSlab();
    void Free(Block& block);

    wl_shm* shm_;
    std::vector<std::unique_ptr<Slab>> slabs_;
    std::vector<Block*> free_;
    size_t inUse_ = 0;
    bool told_ = false;
    // The one-pixel buffers: a page of colours, shared by all of them.
    wl_shm_pool* colourPool_ = nullptr;
    uint32_t* colourMemory_ = nullptr;
    std::map<uint32_t, wl_buffer*> colours_;
};

}  // namespace w16::display::wayland
