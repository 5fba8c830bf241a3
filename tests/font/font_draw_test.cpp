// Drawing text with the system font onto a 32-bit surface: glyph bits, background, clipping, the returned x.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "w16/gdi/font.h"

namespace {

// Draws short code page 932 strings into a small pixel buffer and checks what changed and which x
// comes back. Buffers start filled with kUntouched, which differs from both drawing colours, so a
// stray write shows up. ExpectedPixel works out a pixel by walking the text with font::Next and
// reading the glyph's bits, so Draw is held to the same glyphs Next returns, not to stored images.
constexpr uint32_t kUntouched = 0xDEADBEEF;
constexpr uint32_t kFg = 0x00FFFF00;
constexpr uint32_t kBg = 0x00000080;
constexpr int kWidth = 48;
constexpr int kHeight = 28;

// Right and bottom are exclusive: {12, 8, 13, 9} holds one pixel and {10, 10, 10, 20} none.
struct Rect {
    int left, top, right, bottom;
    bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

const uint8_t* Bytes(const std::string& s) { return reinterpret_cast<const uint8_t*>(s.data()); }

// What a pixel of the surface should hold after drawing `text` at (x0, y0), worked out cell by cell.
uint32_t ExpectedPixel(const std::string& text, int x0, int y0, bool opaque, const Rect& clip, int x, int y) {
    // Rejecting rows outside the cell here keeps y - y0 within the glyph when it indexes rows
    // below.
    if (!clip.Contains(x, y) || y < y0 || y >= y0 + w16::font::kCellHeight) return kUntouched;
    int cellLeft = x0;
    for (size_t i = 0; i < text.size();) {
        w16::font::Glyph glyph{};
        i += w16::font::Next(Bytes(text) + i, static_cast<int>(text.size() - i), glyph);
        if (x >= cellLeft && x < cellLeft + glyph.width) {
            const int column = x - cellLeft;
            // Rows are packed top down, one byte per 8 pixels, leftmost pixel in the high bit. In
            // a 16-wide glyph, row 3, column 10 is byte 3 * 2 + 1 = 7, shifted right by 5.
            const bool set = (glyph.rows[(y - y0) * (glyph.width / 8) + column / 8] >> (7 - column % 8)) & 1;
            return set ? kFg : opaque ? kBg : kUntouched;
        }
        cellLeft += glyph.width;
    }
    return kUntouched;
}

TEST(FontDraw, TouchesExactlyTheClippedCells) {
    // "A", あ, ｱ and a stray lead byte: 8 + 16 + 8 + 8 = 40 pixels.
    const std::string text = "A\x82\xA0\xB1\x82";
    const Rect whole{0, 0, kWidth, kHeight};
    struct Case {
        const char* name;
        int x, y;
        Rect clip;
    };
    // At x = -11 the "A" ends at -4 and あ covers -3 to 12, so the surface edge cuts through a
    // glyph. At (20, 19) the text would reach x = 60 and y = 35.
    const Case cases[] = {
        {"inside", 3, 5, whole},
        {"clip inside the text", 3, 5, {6, 9, 30, 17}},
        {"text starts left of and above the surface", -11, -6, whole},
        {"text runs past the right and bottom", 20, 19, whole},
        {"clip of one pixel", 3, 5, {12, 8, 13, 9}},
        {"empty clip", 3, 5, {10, 10, 10, 20}},
        {"text outside the clip", 3, 5, {0, 22, kWidth, kHeight}},
    };
    for (const Case& c : cases) {
        for (bool opaque : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (opaque ? ", opaque" : ", transparent"));
            std::vector<uint32_t> surface(kWidth * kHeight, kUntouched);
            const int end =
                w16::font::Draw(surface.data(), kWidth, c.x, c.y, Bytes(text), static_cast<int>(text.size()), kFg, kBg,
                                opaque, c.clip.left, c.clip.top, c.clip.right, c.clip.bottom);
            // Clipping must not change the returned x: even the empty clip gives 3 + 40 = 43.
            EXPECT_EQ(end, c.x + 40);
            int wrong = 0;
            for (int y = 0; y < kHeight; ++y) {
                for (int x = 0; x < kWidth; ++x) {
                    const uint32_t expected = ExpectedPixel(text, c.x, c.y, opaque, c.clip, x, y);
                    if (surface[y * kWidth + x] != expected && ++wrong <= 5)
                        ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << surface[y * kWidth + x]
                                      << " not " << expected;
                }
            }
            EXPECT_EQ(wrong, 0);
        }
    }
}

TEST(FontDraw, OpaqueFillsTheWholeCellAndTransparentOnlyTheGlyph) {
    const std::string text = "\x82\xA0";  // あ
    std::vector<uint32_t> opaque(kWidth * kHeight, kUntouched);
    std::vector<uint32_t> clear(kWidth * kHeight, kUntouched);
    w16::font::Draw(opaque.data(), kWidth, 2, 3, Bytes(text), 2, kFg, kBg, true, 0, 0, kWidth, kHeight);
    w16::font::Draw(clear.data(), kWidth, 2, 3, Bytes(text), 2, kFg, kBg, false, 0, 0, kWidth, kHeight);
    int fg = 0;
    for (int y = 3; y < 3 + 16; ++y) {
        for (int x = 2; x < 2 + 16; ++x) {
            const uint32_t o = opaque[y * kWidth + x];
            EXPECT_TRUE(o == kFg || o == kBg) << x << "," << y;
            // Where the opaque drawing put background, the transparent one must leave the surface
            // alone.
            EXPECT_EQ(clear[y * kWidth + x], o == kFg ? kFg : kUntouched) << x << "," << y;
            fg += o == kFg;
        }
    }
    EXPECT_GT(fg, 20);  // the glyph is drawn, not just its background
    // Under half the cell, 128 pixels, so a solid or inverted glyph fails.
    EXPECT_LT(fg, 16 * 16 / 2);
}

TEST(FontDraw, NothingToDrawReturnsTheStartingX) {
    std::vector<uint32_t> surface(kWidth * kHeight, kUntouched);
    // The count of 0 makes this empty, although the string holds a byte.
    EXPECT_EQ(w16::font::Draw(surface.data(), kWidth, 7, 0, Bytes("A"), 0, kFg, kBg, true, 0, 0, kWidth, kHeight), 7);
    for (uint32_t p : surface) ASSERT_EQ(p, kUntouched);
}

}  // namespace
