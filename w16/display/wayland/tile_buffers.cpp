/*
 * Hands out shared-memory pixel buffers for Wayland surfaces, cut from slabs of equal blocks, and
 * one-pixel buffers of a single colour. A piece goes through Take, Attach and Give; between Attach
 * and the compositor's release it is busy, and a piece given back meanwhile is freed only in
 * Released. Free returns the block to free_ and may unmap its whole slab. Colour's buffers are
 * shared by colour and stay until the destructor.
 */
#include "w16/display/wayland/tile_buffers.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "w16/kernel/say.h"

namespace w16::display::wayland {

namespace {

constexpr size_t kSlabBytes = TileBuffers::kBlockBytes * TileBuffers::kBlocksPerSlab;
// One page of one-pixel buffers: more colours than the platform's screens show at once.
constexpr size_t kColourBytes = 4096;
// Four bytes a pixel: 4096 / 4 = 1024 colours.
constexpr size_t kMaxColours = kColourBytes / 4;

// A memory file of `size` bytes, its pages reserved, mapped; -1 (and `problem`) when it cannot be had.
int SharedMemory(size_t size, void*& memory, int& problem) {
    const int fd = memfd_create("w16-screen", MFD_CLOEXEC);
    // posix_fallocate returns its error and does not set errno. Reserving the pages now makes a
    // shortage of memory fail here, and not as a SIGBUS when a pixel is first written.
    problem = fd < 0 ? errno : posix_fallocate(fd, 0, static_cast<off_t>(size));
    memory = MAP_FAILED;
    if (problem == 0) {
        memory = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        if (memory == MAP_FAILED) problem = errno;
    }
    if (problem == 0) return fd;
    if (fd >= 0) close(fd);
    return -1;
}

}  // namespace

// Pieces still held by callers end here too, busy or not, so their pointers are dead afterwards.
TileBuffers::~TileBuffers() {
    for (const auto& piece : pieces_) wl_buffer_destroy(piece->buffer);
    for (const auto& slab : slabs_) {
        wl_shm_pool_destroy(slab->pool);
        munmap(slab->memory, kSlabBytes);
    }
    for (const auto& [colour, buffer] : colours_) wl_buffer_destroy(buffer);
    if (colourPool_) wl_shm_pool_destroy(colourPool_);
    if (colourMemory_) munmap(colourMemory_, kColourBytes);
}

bool TileBuffers::AddSlab() {
    void* memory = nullptr;
    int problem = 0;
    const int fd = SharedMemory(kSlabBytes, memory, problem);
    if (fd < 0) {
        // Said once only, as Take tries for a slab again at each call that finds no free block.
        if (!told_) Say("no shared memory for the screen: %s", std::strerror(problem));
        told_ = true;
        return false;
    }
    auto slab = std::make_unique<Slab>();
    slab->pool = wl_shm_create_pool(shm_, fd, static_cast<int32_t>(kSlabBytes));
    // The pool request carries its own duplicate of the descriptor, and the mapping does not need
    // it.
    close(fd);
    slab->memory = static_cast<uint32_t*>(memory);
    for (int i = 0; i < kBlocksPerSlab; ++i) {
        // free_ and the pieces point into the slab, which therefore lives on the heap and stays
        // put when slabs_ grows.
        slab->blocks[i].slab = slab.get();
        slab->blocks[i].index = i;
        free_.push_back(&slab->blocks[i]);
    }
    slabs_.push_back(std::move(slab));
    return true;
}

// Null for a size that is empty or larger than a block, or when no slab can be had. A smaller
// piece still takes a whole block, with the same pitch. Its pixels are not cleared: they may hold
// what the block's last user drew.
TileBuffers::Piece* TileBuffers::Take(int width, int height) {
    if (width <= 0 || height <= 0 || width > kBlockWidth || height > kBlockHeight) return nullptr;
    if (free_.empty() && !AddSlab()) return nullptr;
    Block* b = free_.back();
    free_.pop_back();
    ++b->slab->used;
    auto piece = std::make_unique<Piece>();
    piece->block = b;
    piece->owner = this;
    piece->width = width;
    piece->height = height;
    const int32_t offset = static_cast<int32_t>(kBlockBytes * b->index);
    piece->buffer = wl_shm_pool_create_buffer(b->slab->pool, offset, width, height, kPitch * 4, WL_SHM_FORMAT_XRGB8888);
    static const wl_buffer_listener kListener = {Released};
    wl_buffer_add_listener(piece->buffer, &kListener, piece.get());
    // The same place as offset, counted in four-byte pixels instead of bytes.
    piece->pixels = b->slab->memory + kBlockBytes / 4 * b->index;
    pieces_.push_back(std::move(piece));
    return pieces_.back().get();
}

void TileBuffers::Attach(wl_surface* surface, Piece* piece) {
    wl_surface_attach(surface, piece->buffer, 0, 0);
    // Until Released the compositor may read the pixels, so they should not be redrawn. The commit
    // is left to the caller.
    piece->busy = true;
}

void TileBuffers::Released(void* data, wl_buffer*) {
    Piece* piece = static_cast<Piece*>(data);
    piece->busy = false;
    // The piece is destroyed by this call and must not be touched after it.
    if (piece->given) piece->owner->Free(piece);
}

// The caller's pointer is finished with after this, even where the piece lives on until its
// release.
void TileBuffers::Give(Piece* piece) {
    if (piece->busy) {
        piece->given = true;
    } else {
        Free(piece);
    }
}

void TileBuffers::Free(Piece* piece) {
    wl_buffer_destroy(piece->buffer);
    // Read out first, because the erase below destroys the piece.
    Block* block = piece->block;
    pieces_.erase(std::find_if(pieces_.begin(), pieces_.end(), [&](const auto& p) { return p.get() == piece; }));
    free_.push_back(block);
    Slab* slab = block->slab;
    // A slab all of whose blocks are free again goes back while another slab's worth stays free, so that a
    // figure that takes and gives back a few tiles at each step does not make and unmake a slab at each.
    if (--slab->used > 0 || free_.size() < 2 * kBlocksPerSlab) return;
    // The pointers to this slab's blocks must leave free_ before the slab goes, or Take would hand
    // out unmapped memory.
    free_.erase(std::remove_if(free_.begin(), free_.end(), [&](Block* b) { return b->slab == slab; }), free_.end());
    wl_shm_pool_destroy(slab->pool);
    munmap(slab->memory, kSlabBytes);
    slabs_.erase(std::find_if(slabs_.begin(), slabs_.end(), [&](const auto& s) { return s.get() == slab; }));
}

// Null when the memory cannot be had or the page is full. Each pixel is written once, before its
// buffer exists, and not changed again, so one buffer can serve many surfaces without waiting for
// a release.
wl_buffer* TileBuffers::Colour(uint32_t colour) {
    if (const auto it = colours_.find(colour); it != colours_.end()) return it->second;
    if (!colourPool_) {
        void* memory = nullptr;
        int problem = 0;
        const int fd = SharedMemory(kColourBytes, memory, problem);
        if (fd < 0) return nullptr;
        colourPool_ = wl_shm_create_pool(shm_, fd, static_cast<int32_t>(kColourBytes));
        close(fd);
        colourMemory_ = static_cast<uint32_t*>(memory);
    }
    if (colours_.size() >= kMaxColours) return nullptr;
    // Colours are not taken out singly, so their count is the next free pixel: the third has i = 2
    // and lies at byte 8.
    const size_t i = colours_.size();
    colourMemory_[i] = colour;
    wl_buffer* buffer =
        wl_shm_pool_create_buffer(colourPool_, static_cast<int32_t>(i * 4), 1, 1, 4, WL_SHM_FORMAT_XRGB8888);
    colours_.emplace(colour, buffer);
    return buffer;
}

}  // namespace w16::display::wayland
