#include "w16/kernel/profile_text.h"

#include <algorithm>
#include <cstdint>

namespace w16::profile {
namespace {

// The lead-byte test of code page 932, kept here so that this file builds on its own.
bool IsLeadByte(char c) {
    const auto b = static_cast<uint8_t>(c);
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

// The position of the first ']' that is not the second byte of a double-byte character, or npos.
size_t FindClosingBracket(std::string_view s) {
    for (size_t i = 0; i < s.size(); ++i) {
        if (IsLeadByte(s[i]))
            ++i;
        else if (s[i] == ']')
            return i;
    }
    return std::string_view::npos;
}

// Whether the text ends inside a double-byte character (a lead byte with no second byte).
bool EndsInsideCharacter(std::string_view s) {
    for (size_t i = 0; i < s.size(); ++i)
        if (IsLeadByte(s[i]) && ++i == s.size()) return true;
    return false;
}

Line Classify(std::string_view text, size_t begin, size_t end, size_t next, bool inSection) {
    Line line;
    line.begin = begin;
    line.end = end;
    line.next = next;
    const std::string_view content = text.substr(begin, end - begin);
    size_t first = 0;
    while (first < content.size() && IsBlank(content[first])) ++first;
    if (first == content.size()) {
        line.kind = LineKind::kBlank;
    } else if (content[first] == '[') {
        line.kind = LineKind::kSection;
        const std::string_view rest = content.substr(first + 1);
        line.name = TrimBlanks(rest.substr(0, FindClosingBracket(rest)));
    } else if (content[first] == ';') {
        line.kind = LineKind::kComment;
    } else if (const size_t equals = content.find('='); inSection && equals != std::string_view::npos) {
        line.kind = LineKind::kKey;
        line.name = TrimBlanks(content.substr(0, equals));
        size_t value = equals + 1;
        while (value < content.size() && IsBlank(content[value])) ++value;
        line.valueBegin = begin + value;
        line.value = TrimBlanks(content.substr(value));
    }
    return line;
}

// The line ending of the file: CRLF when its first line ends so, else LF.
std::string_view LineEnding(std::string_view text) {
    const size_t end = text.find_first_of("\r\n");
    if (end != std::string_view::npos && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n')
        return "\r\n";
    return "\n";
}

bool Fail(std::string* error, const char* why) {
    if (error) *error = why;
    return false;
}

bool CanStore(const Write& write, std::string_view section, std::string_view key, std::string* error) {
    if (HasLineBreak(section)) return Fail(error, "the section name holds a line break");
    if (FindClosingBracket(section) != std::string_view::npos) return Fail(error, "the section name holds ']'");
    if (EndsInsideCharacter(section)) return Fail(error, "the section name ends inside a double-byte character");
    if (!write.key) return true;
    if (HasLineBreak(key)) return Fail(error, "the key name holds a line break");
    if (key.find('=') != std::string_view::npos) return Fail(error, "the key name holds '='");
    if (!key.empty() && (key.front() == '[' || key.front() == ';'))
        return Fail(error, "the key name starts with '[' or ';'");
    if (write.value && HasLineBreak(*write.value)) return Fail(error, "the value holds a line break");
    return true;
}

// A stretch of the text, [begin, end).
struct Span {
    size_t begin;
    size_t end;
};

// The text without the stretches in `drop`, which are in order and do not overlap.
std::string Without(std::string_view text, const std::vector<Span>& drop) {
    std::string out;
    out.reserve(text.size());
    size_t kept = 0;
    for (const Span& d : drop) {
        out.append(text.substr(kept, d.begin - kept));
        kept = d.end;
    }
    out.append(text.substr(kept));
    return out;
}

// Calls `visit` with the header of the first section of that name and then each of its lines, until `visit`
// answers false or the section ends. False when the text has no such section.
template <typename Visit>
bool VisitSection(std::string_view text, std::string_view section, Visit visit) {
    LineReader reader(text);
    Line line;
    bool inside = false;
    while (reader.Next(line)) {
        if (line.kind == LineKind::kSection) {
            if (inside) return true;
            inside = NamesEqual(line.name, section);
        }
        if (inside && !visit(line)) return true;
    }
    return inside;
}

std::string SetValue(std::string_view text, std::string_view section, std::string_view key, std::string_view value) {
    const std::string_view eol = LineEnding(text);
    std::string out;
    out.reserve(text.size() + section.size() + key.size() + value.size() + 8);
    Line after;  // the line that a new key follows: the section's last key, or its header
    bool replaced = false;
    const bool found = VisitSection(text, section, [&](const Line& line) {
        if (line.kind == LineKind::kKey && NamesEqual(line.name, key)) {
            out.append(text.substr(0, line.valueBegin)).append(value).append(text.substr(line.end));
            replaced = true;
            return false;
        }
        if (line.kind == LineKind::kSection || line.kind == LineKind::kKey) after = line;
        return true;
    });
    if (replaced) return out;
    if (!found) {
        Line last;
        bool any = false;
        for (LineReader reader(text); reader.Next(last);) any = true;
        out.append(text);
        if (!text.empty() && text.back() != '\n' && text.back() != '\r') out.append(eol);
        if (any && last.kind != LineKind::kBlank) out.append(eol);
        out.append("[").append(section).append("]").append(eol);
        out.append(key).append("=").append(value).append(eol);
        return out;
    }
    out.append(text.substr(0, after.next));
    if (after.next == after.end) out.append(eol);  // the last line of a file without a final line ending
    out.append(key).append("=").append(value).append(eol);
    out.append(text.substr(after.next));
    return out;
}

// Removes the key from the first section of that name, every line of it.
std::string RemoveKey(std::string_view text, std::string_view section, std::string_view key) {
    std::vector<Span> drop;
    VisitSection(text, section, [&](const Line& line) {
        if (line.kind == LineKind::kKey && NamesEqual(line.name, key)) drop.push_back({line.begin, line.next});
        return true;
    });
    return Without(text, drop);
}

// Removes every section of that name: its header and its lines up to the last one that is neither blank nor
// a comment. The blank lines and comments that close it usually introduce the next section, so they stay.
std::string RemoveSection(std::string_view text, std::string_view section) {
    std::vector<Span> drop;
    LineReader reader(text);
    Line line;
    bool inside = false;
    while (reader.Next(line)) {
        if (line.kind == LineKind::kSection) {
            inside = NamesEqual(line.name, section);
            if (inside) drop.push_back({line.begin, line.next});
        } else if (inside && (line.kind == LineKind::kKey || line.kind == LineKind::kOther)) {
            drop.back().end = line.next;
        }
    }
    return Without(text, drop);
}

}  // namespace

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

bool NamesEqual(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // Both names agree up to here, so a byte at the same position is a trail byte in both or in neither.
    bool trail = false;
    for (size_t i = 0; i < a.size(); ++i) {
        const char x = trail ? a[i] : UpperAscii(a[i]);
        const char y = trail ? b[i] : UpperAscii(b[i]);
        if (x != y) return false;
        trail = !trail && IsLeadByte(x);
    }
    return true;
}

// The two searches of one byte each go much faster over a long line than one search for either.
size_t LineReader::LineBreak() {
    if (!searched_ || (nextCr_ != std::string_view::npos && nextCr_ < at_)) nextCr_ = text_.find('\r', at_);
    if (!searched_ || (nextLf_ != std::string_view::npos && nextLf_ < at_)) nextLf_ = text_.find('\n', at_);
    searched_ = true;
    return std::min(nextCr_, nextLf_);
}

bool LineReader::Next(Line& line) {
    if (at_ >= text_.size()) return false;
    const size_t begin = at_;
    size_t end = LineBreak();
    size_t next;
    if (end == std::string_view::npos) {
        end = next = text_.size();
    } else {
        next = end + 1;
        if (text_[end] == '\r' && next < text_.size() && text_[next] == '\n') ++next;
    }
    line = Classify(text_, begin, end, next, inSection_);
    if (line.kind == LineKind::kSection) inSection_ = true;
    at_ = next;
    return true;
}

std::vector<Line> ParseLines(std::string_view text) {
    std::vector<Line> lines;
    LineReader reader(text);
    for (Line line; reader.Next(line);) lines.push_back(line);
    return lines;
}

std::optional<std::string_view> FindValue(std::string_view text, std::string_view section, std::string_view key) {
    key = TrimBlanks(key);
    std::optional<std::string_view> value;
    VisitSection(text, TrimBlanks(section), [&](const Line& line) {
        if (line.kind == LineKind::kKey && NamesEqual(line.name, key)) value = line.value;
        return !value;
    });
    return value;
}

std::optional<std::string> ApplyWrite(std::string_view text, const Write& write, std::string* error) {
    const std::string_view section = TrimBlanks(write.section);
    const std::string_view key = write.key ? TrimBlanks(*write.key) : std::string_view{};
    if (!write.key) return RemoveSection(text, section);
    if (!write.value) return RemoveKey(text, section, key);
    if (!CanStore(write, section, key, error)) return std::nullopt;
    return SetValue(text, section, key, *write.value);
}

}  // namespace w16::profile
