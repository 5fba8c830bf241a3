/*
 * Reads a picture in one pass over its lines. Parser::Run hands each line to the head, row or tail
 * handler, depending on whether `rows` has been seen and how many rows are complete. The head
 * fills in the size and a table from character to colour, and the rows are then checked against
 * both. The first fault throws a SpriteError, so a caller only ever receives a complete picture.
 */
#include "text_format.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <string_view>
#include <vector>

#include "palette.h"

namespace sprite {
namespace {

constexpr int kMaxSide = 1024;
// Distinct from kTransparent (-1) and from the colours 0..15, so a character mapped to
// transparency still counts as mapped.
constexpr std::int8_t kUnmapped = -2;

std::string_view TrimRight(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// The words are views into `s` and last only as long as the line they were cut from.
std::vector<std::string_view> SplitWords(std::string_view s) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        std::size_t j = i;
        while (j < s.size() && s[j] != ' ' && s[j] != '\t') ++j;
        if (j > i) words.push_back(s.substr(i, j - i));
        i = j;
    }
    return words;
}

// The whole word must be a number that fits an int: "12x", an empty word and an overflowing value
// all give nullopt.
std::optional<int> ToInt(std::string_view s) {
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return v;
}

// A word that parses as a number is judged by its range alone, so 16 is refused without trying the
// names. Names are compared exactly, letter case included.
std::optional<std::int8_t> ColourOf(std::string_view word) {
    if (word == "transparent") return kTransparent;
    if (auto n = ToInt(word)) {
        if (*n >= 0 && *n < 16) return static_cast<std::int8_t>(*n);
        return std::nullopt;
    }
    // The alternative spellings are rewritten to the ones looked up in the palette.
    if (word == "gray") word = "grey";
    if (word == "magenta") word = "fuchsia";
    if (word == "cyan") word = "aqua";
    for (std::size_t i = 0; i < kPalette.size(); ++i)
        if (kPalette[i].name == word) return static_cast<std::int8_t>(i);
    return std::nullopt;
}

// Characters that would not show between quotes are given as hex: a tab reads "byte 0x09".
std::string DescribeChar(unsigned char c) {
    if (c > ' ' && c < 127) return std::string("'") + static_cast<char>(c) + "'";
    char buf[16];
    std::snprintf(buf, sizeof buf, "byte 0x%02X", c);
    return buf;
}

// Good for one picture only: Run moves the result out of the parser.
class Parser {
public:
    explicit Parser(const std::string& file) {
        pic_.file = file;
        // A zeroed table would silently map every character to colour 0.
        keys_.fill(kUnmapped);
    }

    Picture Run(std::istream& in) {
        std::string raw;
        while (std::getline(in, raw)) {
            ++line_;
            std::string_view text = TrimRight(raw);
            if (!inRows_)
                HeadLine(text);
            else if (static_cast<int>(pic_.rowLines.size()) < pic_.height)
                RowLine(text);
            else
                TailLine(text);
        }
        if (!inRows_) Fail(line_, "no 'rows' line: the picture has no pixels");
        // The fault is placed on the line after the last one read, where the next row should have
        // stood.
        if (static_cast<int>(pic_.rowLines.size()) < pic_.height)
            Fail(line_ + 1, "picture ends after " + std::to_string(pic_.rowLines.size()) + " rows, size says " +
                                std::to_string(pic_.height));
        return std::move(pic_);
    }

private:
    [[noreturn]] void Fail(int line, const std::string& what) const { throw SpriteError(pic_.file, line, what); }

    void HeadLine(std::string_view text) {
        // Trailing blanks are already gone, so text that passes here has at least one word and
        // words[0] exists. A comment's '#' must be in the first column; an indented one is an
        // unknown statement.
        if (text.empty() || text.front() == '#') return;
        auto words = SplitWords(text);
        if (words[0] == "size") {
            // sizeLine doubles as the "size seen" flag, since lines count from 1.
            if (pic_.sizeLine) Fail(line_, "size given twice (first on line " + std::to_string(pic_.sizeLine) + ")");
            auto w = words.size() == 3 ? ToInt(words[1]) : std::nullopt;
            auto h = words.size() == 3 ? ToInt(words[2]) : std::nullopt;
            if (!w || !h) Fail(line_, "expected 'size WIDTH HEIGHT'");
            if (*w < 1 || *w > kMaxSide || *h < 1 || *h > kMaxSide)
                Fail(line_, "size " + std::to_string(*w) + "x" + std::to_string(*h) + " is outside 1..1024");
            pic_.width = *w;
            pic_.height = *h;
            pic_.sizeLine = line_;
        } else if (words[0] == "key") {
            if (words.size() < 3 || words[1].size() != 1) Fail(line_, "expected 'key CHARACTER COLOUR [description]'");
            // Unsigned, so that a byte above 127 cannot become a negative index into keys_.
            auto c = static_cast<unsigned char>(words[1][0]);
            if (c <= ' ' || c >= 127) Fail(line_, "key character must be printable ASCII, not " + DescribeChar(c));
            if (keys_[c] != kUnmapped) Fail(line_, "key " + DescribeChar(c) + " mapped twice");
            auto colour = ColourOf(words[2]);
            if (!colour)
                Fail(line_,
                     "unknown colour '" + std::string(words[2]) + "' (use 0..15, a palette name or transparent)");
            keys_[c] = *colour;
        } else if (words[0] == "rows" && words.size() == 1) {
            // Rows are checked against the width and counted against the height, so both must be
            // known by now.
            if (!pic_.sizeLine) Fail(line_, "'rows' before 'size'");
            inRows_ = true;
            pic_.pixels.reserve(static_cast<std::size_t>(pic_.width) * pic_.height);
        } else {
            Fail(line_, "unknown statement '" + std::string(words[0]) + "' (expected size, key or rows)");
        }
    }

    void RowLine(std::string_view text) {
        // Trimming cannot have cost a pixel: a space, tab or CR is never accepted as a key
        // character.
        if (static_cast<int>(text.size()) != pic_.width)
            Fail(line_,
                 "row is " + std::to_string(text.size()) + " pixels wide, size says " + std::to_string(pic_.width));
        for (std::size_t x = 0; x < text.size(); ++x) {
            auto c = static_cast<unsigned char>(text[x]);
            std::int8_t colour = keys_[c];
            if (colour == kUnmapped)
                Fail(line_, "unknown character " + DescribeChar(c) + " at column " + std::to_string(x + 1));
            pic_.pixels.push_back(colour);
        }
        // Added only once the row is complete, as Run counts these entries to decide when the
        // picture is full.
        pic_.rowLines.push_back(line_);
    }

    void TailLine(std::string_view text) const {
        if (text.empty()) return;
        Fail(line_, "more rows than the " + std::to_string(pic_.height) + " the size declares");
    }

    Picture pic_;
    std::array<std::int8_t, 256> keys_{};
    int line_ = 0;
    bool inRows_ = false;
};

}  // namespace

Picture ParsePicture(std::istream& in, const std::string& file) { return Parser(file).Run(in); }

Picture ReadPictureFile(const std::string& path) {
    // Binary mode leaves line endings untouched; TrimRight drops the CR of a CR LF pair.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw SpriteError(path, 0, std::string("cannot open: ") + std::strerror(errno));
    return ParsePicture(in, path);
}

}  // namespace sprite
