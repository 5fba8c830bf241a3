// The static control's text as it wraps: shortcut markers taken out first, then the lines within a width.
// The lines follow one another through the text, leaving out only the blanks where a line broke and the line
// breaks; none starts or ends inside a double-byte character; each one's width is its characters' widths;
// only a line of one character, or blanks a line keeps, reach past the width.
#include <string>
#include <string_view>
#include <vector>

#include "checks.h"
#include "fuzz_input.h"
#include "w16/gdi/font.h"
#include "w16/kernel/cp932.h"
#include "w16/user/controls/shortcut.h"
#include "w16/user/controls/word_wrap.h"

namespace w16::fuzz {
namespace {

int SystemFontWidth(std::string_view character) { return font::TextWidth(character); }

bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }

std::string ShownFault(const user::ShownText& shown) {
    if (shown.text.find_first_of("\x1e\x1f") != std::string::npos) return "a shortcut marker shows";
    if (shown.underline == std::string::npos) return "";
    if (shown.underline >= shown.text.size()) return "the underlined character lies past the text";
    for (size_t i = 0; i < shown.text.size(); i += cp932::CharBytes(shown.text, i))
        if (i == shown.underline) return "";
    return "the underline starts inside a character";
}

// Whether a line reaches past the width where it may not: a paragraph's last line keeps its trailing blanks
// however wide, and a line of one character (or of a paragraph's leading blanks alone) has to stand somewhere.
bool TooWide(std::string_view line, int width) {
    while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
    if (line.empty() || cp932::CharBytes(line, 0) == line.size()) return false;
    return font::TextWidth(line) > width;
}

std::string Check(std::string_view input) {
    Input in(input);
    const int width = static_cast<int>(in.Below(300)) - 20;
    const user::ShownText shown = user::ShowShortcut(in.Rest());
    if (std::string fault = ShownFault(shown); !fault.empty()) return fault;
    const std::string& text = shown.text;
    const std::vector<user::WrappedLine> lines = user::WrapText(text, width, SystemFontWidth);

    std::vector<bool> boundary(text.size() + 1, false);
    for (size_t i = 0; i < text.size(); i += cp932::CharBytes(text, i)) boundary[i] = true;
    boundary[text.size()] = true;

    size_t at = 0;  // where the text not yet covered by a line starts
    size_t breaks = 0;
    for (size_t n = 0; n < lines.size(); ++n) {
        const user::WrappedLine& line = lines[n];
        if (line.start < at || line.start + line.length > text.size()) return "the lines do not follow one another";
        const std::string_view gap = std::string_view(text).substr(at, line.start - at);
        if (n == 0 && !gap.empty()) return "the first line does not start the text";
        size_t gapBreaks = 0;
        for (size_t i = 0; i < gap.size(); ++i) {
            if (gap[i] == '\r' && i + 1 < gap.size() && gap[i + 1] == '\n') continue;
            if (IsLineBreak(gap[i]))
                ++gapBreaks;
            else if (gap[i] != ' ')
                return "a line left out more than blanks";
        }
        if (gapBreaks > 1) return "a line break of the text gave no line";
        breaks += gapBreaks;
        const std::string_view shownLine = std::string_view(text).substr(line.start, line.length);
        if (shownLine.find_first_of("\r\n") != std::string_view::npos) return "a line holds a line break";
        if (!boundary[line.start] || !boundary[line.start + line.length])
            return "a line starts or ends inside a double-byte character";
        if (line.width != font::TextWidth(shownLine)) return "a line's width is not its characters' widths";
        if (line.length == 0 && !(line.start == text.size() || IsLineBreak(text[line.start])))
            return "an empty line in the middle of a paragraph";
        if (TooWide(shownLine, width)) return "a line of several characters reaches past the width";
        at = line.start + line.length;
    }
    if (at != text.size()) return "the last line does not end the text";
    size_t textBreaks = 0;
    for (size_t i = 0; i < text.size(); ++i)
        if (IsLineBreak(text[i]) && !(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) ++textBreaks;
    if (breaks != textBreaks) return "the lines do not keep the text's line breaks";
    return "";
}

}  // namespace

const Registered kRegistered{"word_wrap", Check};

}  // namespace w16::fuzz
