// The help file: topics found by their context number, each a title and paragraphs, in code page 932. This
// works on the file's bytes in memory and knows nothing of files or windows, so that the help engine, the
// build-time compiler (tools/hc) and a fuzz harness all see one grammar:
//
//   W16HELP 1            the first line
//   TOPIC <context>      a topic: its context number, decimal without leading zeros, 0 to 4294967295
//   TITLE <text>         its title, the line right after TOPIC
//   PARA <text>          one or more paragraphs, each on one line; the viewer wraps them
//   ...                  more topics
//   END                  the last line
//
// - Every line ends with LF, the last one too. Keywords are upper case and followed by one blank.
// - A text is at least one byte, holds no control byte (below 0x20, or 0x7F) and only whole characters: every
//   lead byte is followed by its trail byte.
// - A file has at least one topic, and no two topics share a context number.
//
// Anything else, and any byte after END, makes the whole file malformed: a help file is read whole or not at
// all.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace w16::help {

struct Topic {
    uint32_t context = 0;
    std::string title;
    std::vector<std::string> paragraphs;

    bool operator==(const Topic&) const = default;
};

struct HelpFile {
    std::vector<Topic> topics;

    // The topic of a context number, or null.
    const Topic* Find(uint32_t context) const;

    bool operator==(const HelpFile&) const = default;
};

// A context number written as the file writes it (decimal, without leading zeros), or nullopt.
std::optional<uint32_t> ParseContext(std::string_view digits);

// What is wrong with a text of the file, or an empty text when nothing is.
std::string TextFault(std::string_view text);

// The file in `bytes`, or nullopt with "line N: what is wrong" in `error`.
std::optional<HelpFile> Parse(std::string_view bytes, std::string* error = nullptr);

// The file's bytes, or nullopt with what is wrong in `error` when the topics break the rules above; what this
// writes, Parse reads back as `file`.
std::optional<std::string> Write(const HelpFile& file, std::string* error = nullptr);

}  // namespace w16::help
