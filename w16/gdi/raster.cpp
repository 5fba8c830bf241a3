#include "w16/gdi/raster.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "w16/gdi/font.h"

namespace w16::gdi::raster {

namespace {

uint32_t* Row(const Surface& s, int x, int y) {
    return s.pixels + static_cast<ptrdiff_t>(y - s.top) * s.pitch + (x - s.left);
}

// Calls fn(part) for each clip rectangle's share of `area`, kept inside the surface, and answers the union of
// the parts.
template <typename Fn>
Rect ForEachPart(const Surface& dst, Clip clip, const Rect& area, Fn&& fn) {
    const Rect inside = Intersect(area, Bounds(dst));
    Rect touched;
    if (inside.Empty()) return touched;
    for (const Rect& c : clip) {
        const Rect part = Intersect(inside, c);
        if (part.Empty()) continue;
        fn(part);
        touched = Union(touched, part);
    }
    return touched;
}

void CombineRow(uint32_t* d, const uint32_t* s, int n, Rop rop, uint32_t pattern) {
    switch (rop) {
        case Rop::SrcCopy: std::memmove(d, s, static_cast<size_t>(n) * sizeof(uint32_t)); break;
        case Rop::SrcInvert:
            for (int i = 0; i < n; ++i) d[i] ^= s[i];
            break;
        case Rop::SrcAnd:
            for (int i = 0; i < n; ++i) d[i] &= s[i];
            break;
        case Rop::SrcPaint:
            for (int i = 0; i < n; ++i) d[i] |= s[i];
            break;
        case Rop::DstInvert:
            for (int i = 0; i < n; ++i) d[i] ^= kWhite;
            break;
        case Rop::Blackness: std::fill_n(d, n, 0u); break;
        case Rop::Whiteness: std::fill_n(d, n, kWhite); break;
        case Rop::PatCopy: std::fill_n(d, n, pattern); break;
    }
}

// Applies the operation to each row of `part` (destination coordinates); the source row lies at (dx, dy)
// from the destination row. Rows run upwards when the source lies below within the same surface, so that
// an overlapping copy reads every row before it is overwritten.
void CombineBlock(const Surface& dst, const Rect& part, const Surface* src, int dx, int dy, Rop rop, uint32_t pattern) {
    const int n = part.right - part.left;
    const int rows = part.bottom - part.top;
    const bool separate = !src || src->pixels != dst.pixels;
    // The sprite copy and the strip fill are the animation's whole work: plain row loops.
    if (rop == Rop::SrcCopy && separate) {
        const size_t bytes = static_cast<size_t>(n) * sizeof(uint32_t);
        uint32_t* d = Row(dst, part.left, part.top);
        const uint32_t* s = Row(*src, part.left + dx, part.top + dy);
        for (int i = 0; i < rows; ++i, d += dst.pitch, s += src->pitch) std::memcpy(d, s, bytes);
        return;
    }
    if (rop == Rop::PatCopy || rop == Rop::Blackness || rop == Rop::Whiteness) {
        const uint32_t value = rop == Rop::PatCopy ? pattern : rop == Rop::Whiteness ? kWhite : 0u;
        uint32_t* d = Row(dst, part.left, part.top);
        for (int i = 0; i < rows; ++i, d += dst.pitch) std::fill_n(d, n, value);
        return;
    }
    const bool upwards = !separate && dy < 0;
    for (int i = 0; i < rows; ++i) {
        const int y = upwards ? part.bottom - 1 - i : part.top + i;
        const uint32_t* s = src ? Row(*src, part.left + dx, y + dy) : nullptr;
        CombineRow(Row(dst, part.left, y), s, n, rop, pattern);
    }
}

}  // namespace

bool NeedsSource(Rop rop) {
    return rop == Rop::SrcCopy || rop == Rop::SrcInvert || rop == Rop::SrcAnd || rop == Rop::SrcPaint;
}

Rect Fill(const Surface& dst, Clip clip, const Rect& area, uint32_t colour) {
    return ForEachPart(dst, clip, area,
                       [&](const Rect& part) { CombineBlock(dst, part, nullptr, 0, 0, Rop::PatCopy, colour); });
}

Rect Invert(const Surface& dst, Clip clip, const Rect& area) {
    return ForEachPart(dst, clip, area,
                       [&](const Rect& part) { CombineBlock(dst, part, nullptr, 0, 0, Rop::DstInvert, 0); });
}

Rect Blit(const Surface& dst, Clip clip, int x, int y, int w, int h, const Surface* src, int sx, int sy, Rop rop,
          uint32_t pattern) {
    if (w <= 0 || h <= 0) return {};
    Rect area{x, y, x + w, y + h};
    if (!NeedsSource(rop)) {
        return ForEachPart(dst, clip, area,
                           [&](const Rect& part) { CombineBlock(dst, part, nullptr, 0, 0, rop, pattern); });
    }
    if (!src) return {};
    // Only the part of the block that the source holds is drawn.
    const int dx = sx - x;
    const int dy = sy - y;
    const Rect sourceArea = Intersect({sx, sy, sx + w, sy + h}, Bounds(*src));
    area = Intersect(area, {sourceArea.left - dx, sourceArea.top - dy, sourceArea.right - dx, sourceArea.bottom - dy});
    if (area.Empty()) return {};

    // Within one surface a clip rectangle drawn early could overwrite the source of a later one, and a
    // combining operation could read pixels of its own row that it has already changed: copy the source out
    // first. A plain copy through one rectangle needs no copy (rows in the right order, memmove within a
    // row). This is the screen-to-screen case, never the hot path; the program draws from one thread.
    if (src->pixels == dst.pixels && (clip.size() > 1 || rop != Rop::SrcCopy)) {
        static std::vector<uint32_t> scratch;
        const int bw = area.right - area.left;
        const int bh = area.bottom - area.top;
        scratch.resize(static_cast<size_t>(bw) * bh);
        const Surface copy{scratch.data(), bw, bh, bw};
        for (int row = 0; row < bh; ++row)
            std::memcpy(Row(copy, 0, row), Row(*src, area.left + dx, area.top + dy + row),
                        static_cast<size_t>(bw) * sizeof(uint32_t));
        return ForEachPart(dst, clip, area, [&](const Rect& part) {
            CombineBlock(dst, part, &copy, -area.left, -area.top, rop, pattern);
        });
    }
    return ForEachPart(dst, clip, area, [&](const Rect& part) { CombineBlock(dst, part, src, dx, dy, rop, pattern); });
}

Rect MaskedCopy(const Surface& dst, Clip clip, int x, int y, const Surface& mask, const Surface& image) {
    return ForEachPart(dst, clip, {x, y, x + image.width, y + image.height}, [&](const Rect& part) {
        const int n = part.right - part.left;
        for (int row = part.top; row < part.bottom; ++row) {
            uint32_t* d = Row(dst, part.left, row);
            const uint32_t* m = Row(mask, part.left - x, row - y);
            const uint32_t* s = Row(image, part.left - x, row - y);
            for (int i = 0; i < n; ++i) d[i] = (d[i] & m[i]) ^ s[i];
        }
    });
}

Rect Text(const Surface& dst, Clip clip, int x, int y, const uint8_t* text, int count, uint32_t fg, uint32_t bg,
          bool opaque) {
    if (count <= 0) return {};
    const Rect box{x, y, x + font::TextWidth(text, count), y + font::kCellHeight};
    return ForEachPart(dst, clip, box, [&](const Rect& part) {
        // The font draws in the surface's own coordinates.
        const int dx = dst.left, dy = dst.top;
        font::Draw(dst.pixels, dst.pitch, x - dx, y - dy, text, count, fg, bg, opaque, part.left - dx, part.top - dy,
                   part.right - dx, part.bottom - dy);
    });
}

bool Pixel(const Surface& surface, Clip clip, int x, int y, uint32_t& value) {
    const Rect bounds = Bounds(surface);
    if (x < bounds.left || y < bounds.top || x >= bounds.right || y >= bounds.bottom) return false;
    for (const Rect& c : clip) {
        if (x >= c.left && x < c.right && y >= c.top && y < c.bottom) {
            value = *Row(surface, x, y);
            return true;
        }
    }
    return false;
}

}  // namespace w16::gdi::raster
