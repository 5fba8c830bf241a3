// Word wrap for static texts and message boxes: the lines of a code page 932 text within a width.
//
// - A line feed (LF, CR LF or a lone CR) always ends a line; the break itself belongs to no line, so a text
//   of n breaks has n + 1 paragraphs, and an empty text is one empty line.
// - A line that would grow wider than the width ends at the last place where a line may break: before a run
//   of blanks, which then belongs to no line, or between two characters of which one is Japanese (a double-
//   byte character or a half-width katakana), since Japanese has no blanks between its words. Closing
//   punctuation, small kana and the prolonged-sound and voiced-sound marks do not start a line, and opening
//   brackets do not end one.
// - Where a line has no such place, it breaks between the last character that fits and the next; a line always
//   holds at least one character, however narrow the width. Never inside a double-byte character.
// - The first line of a paragraph keeps its leading blanks, as part of its first word, and a paragraph's last
//   line keeps its trailing blanks, even where they reach past the width.
//
// Wrap the text as it is drawn: a dialog shortcut's marker bytes replaced first by what shows of them.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "w16/user/controls/char_width.h"

namespace w16::user {

struct WrappedLine {
    size_t start = 0;   // first byte in the text
    size_t length = 0;  // bytes, without the blanks or the line feed that ended it
    int width = 0;      // pixels

    bool operator==(const WrappedLine&) const = default;
};

std::vector<WrappedLine> WrapText(std::string_view text, int width, const CharWidth& charWidth);

}  // namespace w16::user
