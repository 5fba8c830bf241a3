/*
 * Walks a damaged rectangle through the screen's pieces and hands each to the page: a fill when
 * the piece has no pixels, otherwise its rows repacked from 0x00RRGGBB words into opaque four-byte
 * pixels.
 */
#include "w16/display/web/page_pixels.h"

namespace w16::display::web {

namespace {

constexpr uint8_t kOpaque = 0xFF;

}  // namespace

void ShowRect(const Canvas& screen, const Rect& rect, PageCanvas& page, std::vector<uint8_t>& scratch) {
    screen.ForEachPiece(rect, [&](const Rect& piece, const Surface* pixels, uint32_t colour) {
        if (!pixels) {
            page.Fill(piece, colour);
            return;
        }
        const int w = piece.right - piece.left;
        const int h = piece.bottom - piece.top;
        scratch.resize(static_cast<size_t>(w) * h * 4);
        uint8_t* out = scratch.data();
        for (int y = piece.top; y < piece.bottom; ++y) {
            // The surface may start above or left of the piece, so both offsets are taken from its
            // own origin; the pitch counts pixels, not bytes.
            const uint32_t* row =
                pixels->pixels + static_cast<ptrdiff_t>(y - pixels->top) * pixels->pitch + (piece.left - pixels->left);
            for (int x = 0; x < w; ++x) {
                const uint32_t p = row[x];
                *out++ = static_cast<uint8_t>(p >> 16);
                *out++ = static_cast<uint8_t>(p >> 8);
                *out++ = static_cast<uint8_t>(p);
                *out++ = kOpaque;
            }
        }
        page.Put(piece, scratch.data());
    });
}

}  // namespace w16::display::web
