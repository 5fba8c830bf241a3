#include "word_wrap.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "w16/kernel/cp932.h"

namespace w16::user {

namespace {

// A character as a number: a single byte as itself, a double-byte character as lead << 8 | trail.
using Code = unsigned;

// Sorted. Closing punctuation, small kana, the iteration, prolonged-sound and voiced-sound marks.
constexpr Code kNoBreakBefore[] = {
    '!',    ')',    ',',    '.',    ':',    ';',    '?',    ']',    '}',    0xA1,   0xA3,   0xA4,   0xA5,
    0xA7,   0xA8,   0xA9,   0xAA,   0xAB,   0xAC,   0xAD,   0xAE,   0xAF,   0xB0,   0xDE,   0xDF,   0x8141,
    0x8142, 0x8143, 0x8144, 0x8145, 0x8146, 0x8147, 0x8148, 0x8149, 0x814A, 0x814B, 0x8152, 0x8153, 0x8154,
    0x8155, 0x8158, 0x815B, 0x8160, 0x8163, 0x8164, 0x8166, 0x8168, 0x816A, 0x816C, 0x816E, 0x8170, 0x8172,
    0x8174, 0x8176, 0x8178, 0x817A, 0x829F, 0x82A1, 0x82A3, 0x82A5, 0x82A7, 0x82C1, 0x82E1, 0x82E3, 0x82E5,
    0x82EC, 0x8340, 0x8342, 0x8344, 0x8346, 0x8348, 0x8362, 0x8383, 0x8385, 0x8387, 0x838E, 0x8395, 0x8396,
};
// Sorted. Opening brackets and quotes, and the wave dash of ranges ("3～20").
constexpr Code kNoBreakAfter[] = {
    '(', '[', '{', 0xA2, 0x8160, 0x8165, 0x8167, 0x8169, 0x816B, 0x816D, 0x816F, 0x8171, 0x8173, 0x8175, 0x8177, 0x8179,
};

static_assert(std::is_sorted(std::begin(kNoBreakBefore), std::end(kNoBreakBefore)));
static_assert(std::is_sorted(std::begin(kNoBreakAfter), std::end(kNoBreakAfter)));

bool In(const Code* begin, const Code* end, Code c) { return std::binary_search(begin, end, c); }

constexpr bool IsJapanese(Code c) { return c > 0xFF || (c >= 0xA1 && c <= 0xDF); }

bool MayBreakBetween(Code before, Code after) {
    if (!IsJapanese(before) && !IsJapanese(after)) return false;
    return !In(std::begin(kNoBreakBefore), std::end(kNoBreakBefore), after) &&
           !In(std::begin(kNoBreakAfter), std::end(kNoBreakAfter), before);
}

Code CodeAt(std::string_view text, size_t at, size_t bytes) {
    const auto first = static_cast<uint8_t>(text[at]);
    return bytes == 1 ? first : static_cast<Code>(first) << 8 | static_cast<uint8_t>(text[at + 1]);
}

// One paragraph, [begin, end) of the text, which holds no line feed.
void WrapParagraph(std::string_view text, size_t begin, size_t end, int width, const CharWidth& charWidth,
                   std::vector<WrappedLine>& lines) {
    size_t lineStart = begin;
    for (;;) {
        // The last place where the line may end: its end, where the next line starts, and the width up to it.
        struct Break {
            size_t end = 0, next = 0;
            int width = 0;
        } found;
        bool haveBreak = false;
        int x = 0;
        Code previous = 0;
        size_t i = lineStart;
        size_t next = end;  // where the next line starts; `end` when this line takes the rest
        while (i < end) {
            if (text[i] == ' ') {
                size_t j = i;
                int after = x;
                for (; j < end && text[j] == ' '; ++j) after += charWidth(" ");
                if (i > lineStart) {  // a line never ends before its first character
                    found = {i, j, x};
                    haveBreak = true;
                }
                x = after;
                i = j;
                previous = ' ';
                continue;
            }
            const size_t n = cp932::CharBytes(text, i);
            const Code code = CodeAt(text, i, n);
            const int w = charWidth(text.substr(i, n));
            if (i > lineStart && previous != ' ' && MayBreakBetween(previous, code)) {
                found = {i, i, x};
                haveBreak = true;
            }
            if (i > lineStart && x + w > width) {
                if (!haveBreak) found = {i, i, x};
                next = found.next;
                break;
            }
            x += w;
            previous = code;
            i += n;
        }
        if (next == end) {
            lines.push_back({lineStart, end - lineStart, x});
            return;
        }
        lines.push_back({lineStart, found.end - lineStart, found.width});
        lineStart = next;
    }
}

}  // namespace

std::vector<WrappedLine> WrapText(std::string_view text, int width, const CharWidth& charWidth) {
    std::vector<WrappedLine> lines;
    size_t begin = 0;
    for (;;) {
        const size_t lineFeed = text.find_first_of("\r\n", begin);
        const size_t end = lineFeed == std::string_view::npos ? text.size() : lineFeed;
        WrapParagraph(text, begin, end, width, charWidth, lines);
        if (lineFeed == std::string_view::npos) return lines;
        begin = lineFeed + (text.compare(lineFeed, 2, "\r\n") == 0 ? 2 : 1);
    }
}

}  // namespace w16::user
