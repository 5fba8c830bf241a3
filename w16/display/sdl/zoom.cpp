/*
 * Walks the canvas piece by piece, writes the first target row of each screen row's block, widened
 * by `scale`, and copies that row down to fill the block.
 */
#include "w16/display/sdl/zoom.h"

#include <algorithm>
#include <cstring>

namespace w16::display::sdl {

void ZoomRect(const Canvas& screen, const Rect& rect, int scale, uint32_t* target, int targetPitch) {
    screen.ForEachPiece(rect, [&](const Rect& piece, const Surface* pixels, uint32_t colour) {
        const int width = piece.right - piece.left;
        const size_t rowBytes = static_cast<size_t>(width) * scale * sizeof(uint32_t);
        // In target pixels, not bytes: at scale 3 and a pitch of 100, one screen row moves `out`
        // on by 300.
        const ptrdiff_t blockPitch = static_cast<ptrdiff_t>(scale) * targetPitch;
        uint32_t* out =
            target + (piece.top - rect.top) * blockPitch + static_cast<ptrdiff_t>(piece.left - rect.left) * scale;
        for (int y = piece.top; y < piece.bottom; ++y, out += blockPitch) {
            if (!pixels) {
                std::fill_n(out, width * scale, colour);
            } else {
                // A surface's first pixel is at its own (left, top), so both are subtracted from
                // the screen coordinates.
                const uint32_t* in = pixels->pixels + static_cast<ptrdiff_t>(y - pixels->top) * pixels->pitch +
                                     (piece.left - pixels->left);
                if (scale == 1) {
                    std::memcpy(out, in, rowBytes);
                } else {
                    for (int x = 0; x < width; ++x) std::fill_n(out + x * scale, scale, in[x]);
                }
            }
            // The other rows of the block are copies of the first.
            for (int r = 1; r < scale; ++r) std::memcpy(out + static_cast<ptrdiff_t>(r) * targetPitch, out, rowBytes);
        }
    });
}

}  // namespace w16::display::sdl
