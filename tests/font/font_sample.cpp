// Writes sample lines of mixed text in the system font to a PPM file, black on white with a grey background
// behind every cell, so the glyphs and their cells can be looked at: font_sample out.ppm
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "w16/gdi/font.h"
#include "w16/kernel/cp932.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: font_sample out.ppm\n");
        return 2;
    }
    std::vector<std::string> lines;
    for (const char* utf8 :
         {"祓いたまえ清めたまえ", "パスワード ｷｬﾝｾﾙ ～ OK", "ASCII: Hello, World! 0123456789 \\ ~ {}",
          "ＡＢＣ ①②③ ⅰⅱ αβγ АБВ ─│┌┐", "ﾄｳﾞｧﾗ ｸﾇﾗ｡｢ｶﾅ｣ ･ｰﾟ 髙﨑 亜熙"})
        lines.push_back(w16::cp932::FromUtf8(utf8));
    lines.push_back("stray lead \x82, no code \x85\x40, control \x01 end");

    constexpr int kMargin = 4;
    constexpr int kWidth = 400;
    const int height = kMargin * 2 + static_cast<int>(lines.size()) * (w16::font::kCellHeight + 4);
    std::vector<uint32_t> pixels(static_cast<size_t>(kWidth) * height, 0x00FFFFFF);
    int y = kMargin;
    for (const std::string& line : lines) {
        w16::font::Draw(pixels.data(), kWidth, kMargin, y, reinterpret_cast<const uint8_t*>(line.data()),
                        static_cast<int>(line.size()), 0x00000000, 0x00D8D8D8, true, 0, 0, kWidth, height);
        y += w16::font::kCellHeight + 4;
    }

    FILE* out = std::fopen(argv[1], "wb");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    std::fprintf(out, "P6\n%d %d\n255\n", kWidth, height);
    for (uint32_t p : pixels) {
        const unsigned char rgb[3] = {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                                      static_cast<unsigned char>(p)};
        std::fwrite(rgb, 1, 3, out);
    }
    return std::fclose(out) == 0 ? 0 : 1;
}
