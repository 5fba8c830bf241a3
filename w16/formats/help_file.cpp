/*
 * Reads and writes help files as bytes in memory. Parse cuts the bytes into lines, walks them with
 * one forward-moving index and copies the texts into a HelpFile; Write checks a HelpFile as a
 * whole and then puts out its lines in the order Parse expects. Both judge titles and paragraphs
 * with TextFault, so reader and writer hold texts to the same rules. Nothing is kept between
 * calls.
 */
#include "help_file.h"

#include <set>

#include "w16/formats/cp932_bytes.h"

namespace w16::help {

namespace {

constexpr std::string_view kMagic = "W16HELP 1";
constexpr std::string_view kTopic = "TOPIC ";
constexpr std::string_view kTitle = "TITLE ";
constexpr std::string_view kPara = "PARA ";
constexpr std::string_view kEnd = "END";

// The file's lines, each without its LF; `unterminated` when the last one has none.
std::vector<std::string_view> SplitLines(std::string_view bytes, bool* unterminated) {
    // The views point into the caller's bytes, which must outlive them.
    std::vector<std::string_view> lines;
    *unterminated = false;
    while (!bytes.empty()) {
        const size_t lf = bytes.find('\n');
        lines.push_back(bytes.substr(0, lf));
        if (lf == std::string_view::npos) {
            *unterminated = true;
            break;
        }
        // Dropping the LF too means "A\nB\n" gives two lines, without an empty third.
        bytes.remove_prefix(lf + 1);
    }
    return lines;
}

// Holds a file built in memory to the rules that Parse checks line by line. Stops at the first
// fault; paragraphs are counted from 1 in the message.
std::string FileFault(const HelpFile& file) {
    if (file.topics.empty()) return "the file has no topic";
    std::set<uint32_t> seen;
    for (const Topic& topic : file.topics) {
        const std::string name = "topic " + std::to_string(topic.context);
        if (!seen.insert(topic.context).second) return name + " is there twice";
        if (std::string fault = TextFault(topic.title); !fault.empty()) return name + ": its title " + fault;
        if (topic.paragraphs.empty()) return name + " has no paragraph";
        for (size_t i = 0; i < topic.paragraphs.size(); ++i) {
            if (std::string fault = TextFault(topic.paragraphs[i]); !fault.empty())
                return name + ": paragraph " + std::to_string(i + 1) + " " + fault;
        }
    }
    return {};
}

}  // namespace

std::optional<uint32_t> ParseContext(std::string_view digits) {
    // 4294967295 has ten digits, so the length limit also keeps the 64-bit sum from overflowing.
    // "0" passes, "07" does not.
    if (digits.empty() || digits.size() > 10 || (digits.size() > 1 && digits[0] == '0')) return std::nullopt;
    uint64_t value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<uint64_t>(c - '0');
    }
    // 4294967296 has ten digits too and is turned down only here.
    if (value > UINT32_MAX) return std::nullopt;
    return static_cast<uint32_t>(value);
}

// The pointer leads into `topics` and goes stale when that vector reallocates or is destroyed.
const Topic* HelpFile::Find(uint32_t context) const {
    for (const Topic& topic : topics)
        if (topic.context == context) return &topic;
    return nullptr;
}

// Answers start with a verb, because callers put the subject in front: "topic 7: its title " + "is
// empty".
std::string TextFault(std::string_view text) {
    if (text.empty()) return "is empty";
    for (size_t i = 0; i < text.size();) {
        const auto b = static_cast<uint8_t>(text[i]);
        if (b < 0x20 || b == 0x7F) return "holds the control byte " + std::to_string(b) + " at " + std::to_string(i);
        const size_t n = cp932::CharBytes(text, i);
        if (n == 1 && cp932::IsLeadByte(b)) return "holds a lead byte without its trail byte at " + std::to_string(i);
        // Steps over whole characters, so that a trail byte is not judged as a lead byte.
        i += n;
    }
    return {};
}

std::optional<HelpFile> Parse(std::string_view bytes, std::string* error) {
    const auto fail = [error](size_t line, const std::string& reason) -> std::optional<HelpFile> {
        if (error) *error = "line " + std::to_string(line) + ": " + reason;
        return std::nullopt;
    };
    bool unterminated = false;
    const std::vector<std::string_view> lines = SplitLines(bytes, &unterminated);
    // Checked before the missing line feed, so that a foreign file is reported as such. The match
    // is exact: a CR before the LF fails it.
    if (lines.empty() || lines[0] != kMagic) return fail(1, "this is not a help file (no \"W16HELP 1\" line)");
    if (unterminated) return fail(lines.size(), "the last line does not end with a line feed");

    HelpFile file;
    std::set<uint32_t> seen;
    size_t at = 1;  // index of the next line; its line number is at + 1
    // Answers the reason, or an empty string once `out` is filled; on a fault `out` stays as it
    // was.
    const auto text = [&](std::string_view keyword, std::string_view line, std::string* out) -> std::string {
        if (line.substr(0, keyword.size()) != keyword) return "expected " + std::string(keyword) + "...";
        const std::string_view value = line.substr(keyword.size());
        if (std::string fault = TextFault(value); !fault.empty()) return "the text " + fault;
        out->assign(value);
        return {};
    };
    while (at < lines.size() && lines[at] != kEnd) {
        const std::string_view line = lines[at];
        if (line.substr(0, kTopic.size()) != kTopic) return fail(at + 1, "expected TOPIC or END");
        const auto context = ParseContext(line.substr(kTopic.size()));
        if (!context) return fail(at + 1, "the context number is not a number from 0 to 4294967295");
        if (!seen.insert(*context).second) return fail(at + 1, "topic " + std::to_string(*context) + " is there twice");
        Topic topic;
        topic.context = *context;
        ++at;
        // Must come before lines[at] is read, as TOPIC may be the last line.
        if (at == lines.size()) return fail(at + 1, "the file ends before the topic's TITLE");
        if (std::string fault = text(kTitle, lines[at], &topic.title); !fault.empty()) return fail(at + 1, fault);
        ++at;
        // The first line that is not a PARA ends the topic; the outer loop then takes it as TOPIC
        // or END.
        while (at < lines.size() && lines[at].substr(0, kPara.size()) == kPara) {
            if (std::string fault = text(kPara, lines[at], &topic.paragraphs.emplace_back()); !fault.empty())
                return fail(at + 1, fault);
            ++at;
        }
        if (topic.paragraphs.empty()) return fail(at + 1, "topic " + std::to_string(*context) + " has no PARA");
        file.topics.push_back(std::move(topic));
    }
    if (at == lines.size()) return fail(at + 1, "the file ends without END");
    if (at + 1 != lines.size()) return fail(at + 2, "there are lines after END");
    if (file.topics.empty()) return fail(at + 1, "the file has no topic");
    return file;
}

std::optional<std::string> Write(const HelpFile& file, std::string* error) {
    // Checking everything first means no partial output on a fault.
    if (std::string fault = FileFault(file); !fault.empty()) {
        if (error) *error = fault;
        return std::nullopt;
    }
    std::string out;
    out.append(kMagic).append("\n");
    for (const Topic& topic : file.topics) {
        out.append(kTopic).append(std::to_string(topic.context)).append("\n");
        out.append(kTitle).append(topic.title).append("\n");
        for (const std::string& paragraph : topic.paragraphs) out.append(kPara).append(paragraph).append("\n");
    }
    out.append(kEnd).append("\n");
    return out;
}

}  // namespace w16::help
