/*
 * Splits code page 932 text into cells and paints their bits on a 32-bit surface. TextWidth and
 * Draw both advance through Next, so measuring and drawing cut the bytes at the same places. Next
 * picks a glyph from the linked tables, and DrawGlyph copies the part of it that lies inside the
 * clip. Nothing is kept between calls.
 */
#include "w16/gdi/font.h"

#include <algorithm>

#include "w16/gdi/font_tables.h"
#include "w16/kernel/cp932.h"

namespace w16::font {

namespace {

const uint8_t* FullGlyph(uint8_t lead, uint8_t trail) {
    // A row of -1 selects glyph 0, the default box, before kFullIndex is touched. The trail must
    // already be a valid trail byte, which Next checks.
    const int row = detail::kLeadRow[lead];
    const int number = row < 0 ? 0 : detail::kFullIndex[row][TrailSlot(trail)];
    return detail::kFullGlyphs + number * kFullBytes;
}

void DrawGlyph(uint32_t* pixels, int pitch, int x, int y, const Glyph& glyph, uint32_t fg, uint32_t bg, bool opaque,
               int clipLeft, int clipTop, int clipRight, int clipBottom) {
    const int bytesPerRow = glyph.width / 8;
    // The clip is moved into cell coordinates: with y = -4 and clipTop = 0, drawing starts at row
    // 4. A cell wholly outside gets an empty range.
    const int firstRow = std::max(0, clipTop - y);
    const int endRow = std::min(kCellHeight, clipBottom - y);
    const int firstColumn = std::max(0, clipLeft - x);
    const int endColumn = std::min(glyph.width, clipRight - x);
    for (int row = firstRow; row < endRow; ++row) {
        const uint8_t* bits = glyph.rows + row * bytesPerRow;
        const long lineStart = static_cast<long>(y + row) * pitch + x;
        for (int column = firstColumn; column < endColumn; ++column) {
            // Column 10 reads byte 1 and shifts by 5, since the leftmost pixel is the top bit.
            const bool set = (bits[column >> 3] >> (7 - (column & 7))) & 1;
            if (set) {
                pixels[lineStart + column] = fg;
            } else if (opaque) {
                pixels[lineStart + column] = bg;
            }
        }
    }
}

}  // namespace

int Next(const uint8_t* text, int left, Glyph& glyph) {
    const uint8_t first = text[0];
    if (cp932::IsLeadByte(first)) {
        // The count is tested first, so text[1] is not read past the end.
        if (left >= 2 && cp932::IsTrailByte(text[1])) {
            glyph = {FullGlyph(first, text[1]), kFullWidth};
            return 2;
        }
        glyph = {detail::kHalfGlyphs, kHalfWidth};
        return 1;
    }
    glyph = {detail::kHalfGlyphs + detail::kHalfIndex[first] * kHalfBytes, kHalfWidth};
    return 1;
}

int TextWidth(const uint8_t* text, int count) {
    int width = 0;
    Glyph glyph;
    for (int i = 0; i < count;) {
        i += Next(text + i, count - i, glyph);
        width += glyph.width;
    }
    return width;
}

int Draw(uint32_t* pixels, int pitch, int x, int y, const uint8_t* text, int count, uint32_t fg, uint32_t bg,
         bool opaque, int clipLeft, int clipTop, int clipRight, int clipBottom) {
    // Even when no row shows, the loop still walks the text, because the returned x depends on
    // every cell.
    const bool rowsVisible = y < clipBottom && y + kCellHeight > clipTop && clipLeft < clipRight;
    Glyph glyph;
    for (int i = 0; i < count;) {
        i += Next(text + i, count - i, glyph);
        if (rowsVisible && x < clipRight && x + glyph.width > clipLeft)
            DrawGlyph(pixels, pitch, x, y, glyph, fg, bg, opaque, clipLeft, clipTop, clipRight, clipBottom);
        x += glyph.width;
    }
    return x;
}

}  // namespace w16::font
