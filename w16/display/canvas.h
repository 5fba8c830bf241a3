// The screen's pixels as a display keeps them: square tiles, each either of one colour throughout, holding no
// pixels, or a block of pixels of its own. A saver's screen is black with a few small pictures moving on it,
// so it costs memory, and a display's present costs time, only where something is drawn, whatever the size
// of the screen.
//
// A tile holds pixels from the first drawing in it that is not a fill of its own colour, and lets them go
// again when a fill covers it whole, or when fills of its colour have covered everything drawn in it: each
// tile keeps a rectangle (its ink) outside which every pixel is the tile's colour.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "w16/display/surface.h"

namespace w16::display {

class Canvas {
public:
    static constexpr int kTileWidth = 128;
    static constexpr int kTileHeight = 128;

    // A canvas of width × height pixels, all black.
    void Reset(int width, int height);
    // Makes the canvas at least width × height, keeping every pixel it has; what it gains is black.
    void Grow(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    Rect Bounds() const { return Rect{0, 0, width_, height_}; }

    // Paints `area` (cut to the canvas) one colour.
    void Fill(const Rect& area, uint32_t colour);

    // Has each tile that `reach` (cut to the canvas) touches drawn into by `draw(const Surface&)`: the tile's
    // pixels, made from its colour where it held none, addressed in canvas coordinates. `draw` answers the
    // bounding box of the pixels it may have changed, as the raster functions do; Change answers their union.
    template <typename Draw>
    Rect Change(const Rect& reach, Draw&& draw);

    // Calls `visit(const Rect& piece, const Surface* pixels, uint32_t colour)` for each tile's piece of
    // `area` (cut to the canvas), row of tiles by row of tiles, left to right: `pixels` is the tile's, or
    // null when the whole tile is `colour`.
    template <typename Visit>
    void ForEachPiece(const Rect& area, Visit&& visit) const;

    // The colour of `area` (inside the canvas) when every pixel of it is the same, by its tiles alone; false
    // when a tile that it touches holds pixels or the tiles differ.
    bool OneColour(const Rect& area, uint32_t& colour) const;

    uint32_t Pixel(int x, int y) const;
    // Copies `area` (inside the canvas) to `out`, `pitch` pixels from one row to the next.
    void Read(const Rect& area, uint32_t* out, int pitch) const;

    // How many tiles hold pixels now.
    size_t HeldTiles() const { return held_; }

private:
    struct Tile {
        uint32_t* pixels = nullptr;
        uint32_t colour = 0;
        Rect ink;  // outside it every pixel is `colour`; empty while `pixels` is null
    };

    Tile& At(int column, int row) { return tiles_[static_cast<size_t>(row) * columns_ + column]; }
    const Tile& At(int column, int row) const { return tiles_[static_cast<size_t>(row) * columns_ + column]; }
    Rect TileRect(int column, int row) const;
    Surface Pixels(const Tile& tile, const Rect& place) const;
    void Hold(Tile& tile);
    void Release(Tile& tile);

    int width_ = 0;
    int height_ = 0;
    int columns_ = 0;
    int rows_ = 0;
    std::vector<Tile> tiles_;
    size_t held_ = 0;
    // Blocks of kTileWidth × kTileHeight pixels: all that were ever needed, and those free now, apart the ones
    // known to be black throughout (let go once black fills had covered all that was drawn in them), which a
    // black tile takes without filling them first. They start on a cache line, as their rows do, so that a row
    // of a picture copied in touches no more lines than it must.
    struct FreeBlock {
        void operator()(uint32_t* block) const;
    };
    std::vector<std::unique_ptr<uint32_t[], FreeBlock>> blocks_;
    std::vector<uint32_t*> free_;
    std::vector<uint32_t*> black_;
};

template <typename Draw>
Rect Canvas::Change(const Rect& reach, Draw&& draw) {
    const Rect area = Intersect(reach, Bounds());
    Rect changed;
    if (area.Empty()) return changed;
    for (int row = area.top / kTileHeight; row <= (area.bottom - 1) / kTileHeight; ++row) {
        for (int column = area.left / kTileWidth; column <= (area.right - 1) / kTileWidth; ++column) {
            Tile& tile = At(column, row);
            const Rect place = TileRect(column, row);
            const bool held = tile.pixels != nullptr;
            if (!held) Hold(tile);
            const Rect r = Intersect(draw(Pixels(tile, place)), place);
            if (r.Empty()) {
                if (!held) Release(tile);
                continue;
            }
            tile.ink = Union(tile.ink, r);
            changed = Union(changed, r);
        }
    }
    return changed;
}

template <typename Visit>
void Canvas::ForEachPiece(const Rect& area, Visit&& visit) const {
    const Rect a = Intersect(area, Bounds());
    if (a.Empty()) return;
    for (int row = a.top / kTileHeight; row <= (a.bottom - 1) / kTileHeight; ++row) {
        for (int column = a.left / kTileWidth; column <= (a.right - 1) / kTileWidth; ++column) {
            const Tile& tile = At(column, row);
            const Rect place = TileRect(column, row);
            const Rect piece = Intersect(a, place);
            if (tile.pixels) {
                const Surface pixels = Pixels(tile, place);
                visit(piece, &pixels, tile.colour);
            } else {
                visit(piece, static_cast<const Surface*>(nullptr), tile.colour);
            }
        }
    }
}

}  // namespace w16::display
