/*
 * Stores a picture as a grid of tiles, where a tile of one colour needs no pixel memory. Painting
 * part of a tile gives it a block through Hold, and its `ink` rectangle then bounds the pixels
 * that may differ from the tile's colour. Once the ink is empty, or the whole tile is painted,
 * Release takes the block back. blocks_ owns the memory; free_ and black_ only point to idle
 * blocks, those in black_ being known to hold nothing but 0.
 */
#include "w16/display/canvas.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace w16::display {

namespace {

constexpr size_t kBlockPixels = static_cast<size_t>(Canvas::kTileWidth) * Canvas::kTileHeight;
constexpr size_t kCacheLine = 64;
// Together with the block's alignment, this starts each tile row on a cache line.
static_assert(Canvas::kTileWidth * sizeof(uint32_t) % kCacheLine == 0);

// What is left of `ink` once `cut` has been painted the tile's colour, as a rectangle: smaller where the cut
// takes a whole side of it, else the same.
Rect Without(Rect ink, const Rect& cut) {
    // The result may be larger than the true remainder but never smaller, because a tile with
    // empty ink loses its pixels. For ink in rows 2..8, a full-width cut of rows 0..5 leaves 5..8,
    // while a cut of 4..6 leaves the ink unchanged.
    if (Intersect(ink, cut).Empty()) return ink;
    const bool acrossX = cut.left <= ink.left && cut.right >= ink.right;
    const bool acrossY = cut.top <= ink.top && cut.bottom >= ink.bottom;
    if (acrossX && acrossY) return {};
    if (acrossX) {
        if (cut.top <= ink.top)
            ink.top = cut.bottom;
        else if (cut.bottom >= ink.bottom)
            ink.bottom = cut.top;
    } else if (acrossY) {
        if (cut.left <= ink.left)
            ink.left = cut.right;
        else if (cut.right >= ink.right)
            ink.right = cut.left;
    }
    return ink;
}

// `r` is in canvas coordinates and must lie within the surface; the pitch counts pixels, not
// bytes.
void FillBlock(const Surface& s, const Rect& r, uint32_t colour) {
    uint32_t* row = s.pixels + static_cast<ptrdiff_t>(r.top - s.top) * s.pitch + (r.left - s.left);
    for (int y = r.top; y < r.bottom; ++y, row += s.pitch) std::fill_n(row, r.right - r.left, colour);
}

}  // namespace

// Blocks come from std::aligned_alloc, so they must go back through free, not delete.
void Canvas::FreeBlock::operator()(uint32_t* block) const { std::free(block); }

// Keeps the blocks for reuse. Both idle lists are emptied before every block goes into free_, so
// none is listed twice.
void Canvas::Reset(int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    columns_ = (width_ + kTileWidth - 1) / kTileWidth;
    rows_ = (height_ + kTileHeight - 1) / kTileHeight;
    tiles_.assign(static_cast<size_t>(columns_) * rows_, Tile{});
    held_ = 0;
    free_.clear();
    black_.clear();
    for (const auto& block : blocks_) free_.push_back(block.get());
}

// Never shrinks: a dimension smaller than the present one is raised to it.
void Canvas::Grow(int width, int height) {
    width = std::max(width, width_);
    height = std::max(height, height_);
    if (width == width_ && height == height_) return;
    const int oldWidth = width_, oldHeight = height_, oldColumns = columns_;
    const int columns = (width + kTileWidth - 1) / kTileWidth, rows = (height + kTileHeight - 1) / kTileHeight;
    std::vector<Tile> tiles(static_cast<size_t>(columns) * rows);
    // Indices shift with the column count: going from 2 columns to 3, the tile at column 1, row 1
    // moves from index 3 to 4. Blocks move along by pointer, without copying pixels.
    for (int row = 0; row < rows_; ++row)
        for (int column = 0; column < columns_; ++column)
            tiles[static_cast<size_t>(row) * columns + column] = tiles_[static_cast<size_t>(row) * oldColumns + column];
    tiles_.swap(tiles);
    width_ = width;
    height_ = height;
    columns_ = columns;
    rows_ = rows;
    // A tile at the old right or bottom edge reaches further now: its gained part is black, whatever the
    // tile's colour.
    const Rect old{0, 0, oldWidth, oldHeight};
    for (int row = 0; row < rows_; ++row) {
        for (int column = 0; column < columns_; ++column) {
            Tile& tile = At(column, row);
            // Hold fills a block to its full size, even beyond the canvas edge, so a black tile's
            // gained part is black already.
            if (tile.colour == 0) continue;
            const Rect place = TileRect(column, row);
            const Rect kept = Intersect(place, old);
            // Skips tiles that are wholly new and tiles that gained nothing.
            if (kept.Empty() || kept == place) continue;
            if (!tile.pixels) Hold(tile);
            // The right strip takes the full height, corner included, and the bottom strip stops
            // where it begins, so they do not overlap.
            for (const Rect& part : {Rect{kept.right, place.top, place.right, place.bottom},
                                     Rect{place.left, kept.bottom, kept.right, place.bottom}}) {
                if (part.Empty()) continue;
                FillBlock(Pixels(tile, place), part, 0);
                tile.ink = Union(tile.ink, part);
            }
        }
    }
}

Rect Canvas::TileRect(int column, int row) const {
    const int left = column * kTileWidth, top = row * kTileHeight;
    return Rect{left, top, std::min(left + kTileWidth, width_), std::min(top + kTileHeight, height_)};
}

// The pitch stays a full tile width even where the canvas edge cuts the tile short.
Surface Canvas::Pixels(const Tile& tile, const Rect& place) const {
    return Surface{tile.pixels, place.right - place.left, place.bottom - place.top, kTileWidth, place.left, place.top};
}

// The tile must not have a block yet, or that one would drop out of use. A black tile takes a
// black block without filling it; memory is allocated only when both lists are empty.
void Canvas::Hold(Tile& tile) {
    tile.ink = {};
    ++held_;
    if (tile.colour == 0 && !black_.empty()) {
        tile.pixels = black_.back();
        black_.pop_back();
        return;
    }
    if (free_.empty() && black_.empty()) {
        // aligned_alloc wants a size that is a multiple of the alignment, which the static_assert
        // above ensures.
        auto* block = static_cast<uint32_t*>(std::aligned_alloc(kCacheLine, kBlockPixels * sizeof(uint32_t)));
        if (!block) throw std::bad_alloc();
        blocks_.emplace_back(block);
        free_.push_back(blocks_.back().get());
    }
    // Black blocks are used up last, since they spare a black tile the fill.
    std::vector<uint32_t*>& from = free_.empty() ? black_ : free_;
    tile.pixels = from.back();
    from.pop_back();
    std::fill_n(tile.pixels, kBlockPixels, tile.colour);
}

void Canvas::Release(Tile& tile) {
    if (!tile.pixels) return;
    // With no ink left every pixel of the block is the tile's colour.
    (tile.ink.Empty() && tile.colour == 0 ? black_ : free_).push_back(tile.pixels);
    tile.pixels = nullptr;
    tile.ink = {};
    --held_;
}

void Canvas::Fill(const Rect& area, uint32_t colour) {
    const Rect a = Intersect(area, Bounds());
    if (a.Empty()) return;
    // Right and bottom are exclusive; the -1 keeps an area ending on a tile boundary out of the
    // next tile.
    for (int row = a.top / kTileHeight; row <= (a.bottom - 1) / kTileHeight; ++row) {
        for (int column = a.left / kTileWidth; column <= (a.right - 1) / kTileWidth; ++column) {
            Tile& tile = At(column, row);
            const Rect place = TileRect(column, row);
            const Rect part = Intersect(a, place);
            if (part == place) {
                // Must come before the colour changes: Release judges by the old colour whether
                // the block is black.
                Release(tile);
                tile.colour = colour;
                continue;
            }
            if (!tile.pixels) {
                // Painting a flat tile in its own colour changes nothing, so no block is spent on
                // it.
                if (tile.colour == colour) continue;
                Hold(tile);
            }
            FillBlock(Pixels(tile, place), part, colour);
            tile.ink = colour == tile.colour ? Without(tile.ink, part) : Union(tile.ink, part);
            if (tile.ink.Empty()) Release(tile);
        }
    }
}

// A tile with pixels counts as mixed even if they happen to agree, so false does not prove
// different colours. `colour` is overwritten even then, and an area without pieces gives false.
bool Canvas::OneColour(const Rect& area, uint32_t& colour) const {
    bool first = true, same = true;
    ForEachPiece(area, [&](const Rect&, const Surface* pixels, uint32_t c) {
        if (pixels || (!first && c != colour)) same = false;
        colour = c;
        first = false;
    });
    return same && !first;
}

uint32_t Canvas::Pixel(int x, int y) const {
    const Tile& tile = At(x / kTileWidth, y / kTileHeight);
    if (!tile.pixels) return tile.colour;
    return tile.pixels[static_cast<size_t>(y % kTileHeight) * kTileWidth + x % kTileWidth];
}

void Canvas::Read(const Rect& area, uint32_t* out, int pitch) const {
    ForEachPiece(area, [&](const Rect& piece, const Surface* pixels, uint32_t colour) {
        // `out` stands for the area's top left corner: with the area at (100, 50), a piece at
        // (128, 64) and a pitch of 200, writing starts at 14 * 200 + 28 = 2828.
        uint32_t* to = out + static_cast<ptrdiff_t>(piece.top - area.top) * pitch + (piece.left - area.left);
        const int n = piece.right - piece.left;
        for (int y = piece.top; y < piece.bottom; ++y, to += pitch) {
            if (!pixels) {
                std::fill_n(to, n, colour);
                continue;
            }
            const uint32_t* from =
                pixels->pixels + static_cast<ptrdiff_t>(y - pixels->top) * pixels->pitch + (piece.left - pixels->left);
            std::memcpy(to, from, static_cast<size_t>(n) * sizeof(uint32_t));
        }
    });
}

}  // namespace w16::display
