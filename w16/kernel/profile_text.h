// The profile file's text: sections in square brackets, "key=value" lines under them. This works on the
// file's bytes in memory and knows nothing of files, so that the reader, the writer and the fuzz harness all
// see one grammar:
//
// - A line ends at LF, CRLF or a lone CR. Blanks (space, tab) around names and values do not count.
// - A line whose first non-blank byte is '[' starts a section; its name runs to the first ']' that is not the
//   second byte of a double-byte character (or to the end of the line when there is none).
// - A line whose first non-blank byte is ';' is a comment.
// - Inside a section, a line with '=' is a key: the name before the first '=', the value after it, to the end
//   of the line. Quotes are part of the value. Lines before the first section are no keys.
// - Names compare without regard to the case of ASCII letters; the second byte of a double-byte character
//   (code page 932) compares exactly.
// - When a section or key name occurs more than once, the first occurrence is the one that counts: the first
//   section of that name, and the first key of that name within it.
//
// This file and profile_text.cpp use nothing of the rest of the platform, so that the fuzz harness can
// build them alone.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace w16::profile {

enum class LineKind { kBlank, kComment, kSection, kKey, kOther };

struct Line {
    size_t begin = 0;  // first byte of the line
    size_t end = 0;    // one past its last byte, terminator excluded
    size_t next = 0;   // first byte of the next line (end + the terminator's length)
    LineKind kind = LineKind::kOther;
    std::string_view name;   // kSection, kKey: the name, trimmed
    std::string_view value;  // kKey: the value, trimmed
    size_t valueBegin = 0;   // kKey: the byte after '=' and the blanks that follow it
};

// The lines of a text one at a time, in order, so that a file of any size is read in constant memory. A
// key-like line before the first section is kOther.
class LineReader {
public:
    explicit LineReader(std::string_view text) : text_(text) {}
    // The next line into `line`; false at the end of the text.
    bool Next(Line& line);

private:
    // Where the line that starts at at_ ends: the first CR or LF from there, or npos.
    size_t LineBreak();

    std::string_view text_;
    size_t at_ = 0;
    bool inSection_ = false;
    // The next CR and the next LF at or after at_ (npos: none left), each looked for again only once the
    // reading has passed it: a text of lines ended by one of them alone is then searched once for the other,
    // not once a line, and a read of any text stays linear in its size.
    size_t nextCr_ = 0;
    size_t nextLf_ = 0;
    bool searched_ = false;
};

// Every line of the text, in order, as LineReader reads them.
std::vector<Line> ParseLines(std::string_view text);

// The value of the key, following the first-occurrence rule; nullopt when the section or key is missing.
std::optional<std::string_view> FindValue(std::string_view text, std::string_view section, std::string_view key);

// One write: with no key the section goes, with no value the key goes; otherwise the key gets the value.
struct Write {
    std::string_view section;
    std::optional<std::string_view> key;
    std::optional<std::string_view> value;
};

// The text after the write, changing no byte of any other line. nullopt, with the reason in `error`, when the
// names or the value cannot be stored so that they read back (a line break, a ']' in a section name, a '=' in
// a key, a key that would read as a section or a comment).
std::optional<std::string> ApplyWrite(std::string_view text, const Write& write, std::string* error = nullptr);

bool NamesEqual(std::string_view a, std::string_view b);
std::string_view TrimBlanks(std::string_view s);

}  // namespace w16::profile
