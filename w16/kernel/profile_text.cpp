#include "w16/kernel/profile_text.h"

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
        if (IsLeadByte(s[i])) ++i;
        else if (s[i] == ']') return i;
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

// The index of the first section of that name, or lines.size().
size_t FindSection(const std::vector<Line>& lines, std::string_view section) {
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].kind == LineKind::kSection && NamesEqual(lines[i].name, section)) return i;
    return lines.size();
}

// The index one past the last line of the section that starts at `header`.
size_t SectionEnd(const std::vector<Line>& lines, size_t header) {
    size_t i = header + 1;
    while (i < lines.size() && lines[i].kind != LineKind::kSection) ++i;
    return i;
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

std::string SetValue(std::string_view text, const std::vector<Line>& lines, std::string_view section,
                     std::string_view key, std::string_view value) {
    const std::string_view eol = LineEnding(text);
    std::string out;
    out.reserve(text.size() + section.size() + key.size() + value.size() + 8);
    const size_t header = FindSection(lines, section);
    if (header == lines.size()) {
        out.append(text);
        if (!text.empty() && text.back() != '\n' && text.back() != '\r') out.append(eol);
        if (!lines.empty() && lines.back().kind != LineKind::kBlank) out.append(eol);
        out.append("[").append(section).append("]").append(eol);
        out.append(key).append("=").append(value).append(eol);
        return out;
    }
    size_t after = header;  // the line that a new key follows: the section's last key, or its header
    const size_t end = SectionEnd(lines, header);
    for (size_t i = header + 1; i < end; ++i) {
        const Line& line = lines[i];
        if (line.kind != LineKind::kKey) continue;
        if (NamesEqual(line.name, key)) {
            out.append(text.substr(0, line.valueBegin)).append(value).append(text.substr(line.end));
            return out;
        }
        after = i;
    }
    const Line& previous = lines[after];
    out.append(text.substr(0, previous.next));
    if (previous.next == previous.end) out.append(eol);  // the last line of a file without a final line ending
    out.append(key).append("=").append(value).append(eol);
    out.append(text.substr(previous.next));
    return out;
}

// The text without the lines marked in `drop`.
std::string Without(std::string_view text, const std::vector<Line>& lines, const std::vector<bool>& drop) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < lines.size(); ++i)
        if (!drop[i]) out.append(text.substr(lines[i].begin, lines[i].next - lines[i].begin));
    return out;
}

std::string RemoveKey(std::string_view text, const std::vector<Line>& lines, std::string_view section,
                      std::string_view key) {
    const size_t header = FindSection(lines, section);
    if (header == lines.size()) return std::string(text);
    std::vector<bool> drop(lines.size(), false);
    const size_t end = SectionEnd(lines, header);
    for (size_t i = header + 1; i < end; ++i)
        if (lines[i].kind == LineKind::kKey && NamesEqual(lines[i].name, key)) drop[i] = true;
    return Without(text, lines, drop);
}

// Removes every section of that name: its header and its lines up to the last one that is neither blank nor
// a comment. The blank lines and comments that close it usually introduce the next section, so they stay.
std::string RemoveSection(std::string_view text, const std::vector<Line>& lines, std::string_view section) {
    std::vector<bool> drop(lines.size(), false);
    for (size_t header = 0; header < lines.size(); ++header) {
        if (lines[header].kind != LineKind::kSection || !NamesEqual(lines[header].name, section)) continue;
        const size_t end = SectionEnd(lines, header);
        size_t last = header;
        for (size_t i = header + 1; i < end; ++i)
            if (lines[i].kind == LineKind::kKey || lines[i].kind == LineKind::kOther) last = i;
        for (size_t i = header; i <= last; ++i) drop[i] = true;
    }
    return Without(text, lines, drop);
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

std::vector<Line> ParseLines(std::string_view text) {
    std::vector<Line> lines;
    bool inSection = false;
    for (size_t begin = 0; begin < text.size();) {
        size_t end = text.find_first_of("\r\n", begin);
        size_t next;
        if (end == std::string_view::npos) {
            end = next = text.size();
        } else {
            next = end + 1;
            if (text[end] == '\r' && next < text.size() && text[next] == '\n') ++next;
        }
        lines.push_back(Classify(text, begin, end, next, inSection));
        if (lines.back().kind == LineKind::kSection) inSection = true;
        begin = next;
    }
    return lines;
}

std::optional<std::string_view> FindValue(std::string_view text, std::string_view section, std::string_view key) {
    section = TrimBlanks(section);
    key = TrimBlanks(key);
    const std::vector<Line> lines = ParseLines(text);
    const size_t header = FindSection(lines, section);
    if (header == lines.size()) return std::nullopt;
    const size_t end = SectionEnd(lines, header);
    for (size_t i = header + 1; i < end; ++i)
        if (lines[i].kind == LineKind::kKey && NamesEqual(lines[i].name, key)) return lines[i].value;
    return std::nullopt;
}

std::optional<std::string> ApplyWrite(std::string_view text, const Write& write, std::string* error) {
    const std::string_view section = TrimBlanks(write.section);
    const std::string_view key = write.key ? TrimBlanks(*write.key) : std::string_view{};
    const std::vector<Line> lines = ParseLines(text);
    if (!write.key) return RemoveSection(text, lines, section);
    if (!write.value) return RemoveKey(text, lines, section, key);
    if (!CanStore(write, section, key, error)) return std::nullopt;
    return SetValue(text, lines, section, key, *write.value);
}

}  // namespace w16::profile
