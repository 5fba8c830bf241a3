// The profile file's text: the input is a file's bytes; a write chosen from those bytes is applied; the
// result must read back as written, keep every other readable key's value, and change no other line's bytes.
//
// "Readable" is what a reader can see: for each section and key name that occurs in the file, FindValue
// answers a value (the first section of that name, the first key of that name in it). Keys shadowed by an
// earlier one of the same name, or lying in a later section of a name already seen, are not readable and
// may stay so.
//
// Files of megabytes are the profile_long target's (profile_long.cpp).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "checks.h"
#include "w16/kernel/profile_text.h"

namespace w16::fuzz {
namespace {

struct Readable {
    std::string section;
    std::string key;
    std::string value;
};

uint64_t Fnv1a(std::string_view data) {
    uint64_t h = 1469598103934665603ull;
    for (const char c : data) h = (h ^ static_cast<uint8_t>(c)) * 1099511628211ull;
    return h;
}

std::vector<Readable> ReadableKeys(std::string_view text) {
    std::vector<Readable> found;
    std::string_view section;
    bool inSection = false;
    for (const profile::Line& line : profile::ParseLines(text)) {
        if (line.kind == profile::LineKind::kSection) {
            section = line.name;
            inSection = true;
        }
        if (line.kind != profile::LineKind::kKey || !inSection) continue;
        bool seen = false;
        for (const Readable& r : found)
            seen = seen || (profile::NamesEqual(r.section, section) && profile::NamesEqual(r.key, line.name));
        if (seen) continue;
        if (const auto value = profile::FindValue(text, section, line.name))
            found.push_back({std::string(section), std::string(line.name), std::string(*value)});
    }
    return found;
}

// A few bytes of the input, from a place that the hash picks, for names and values.
std::string Slice(std::string_view data, uint64_t h, bool keepLineBreaks) {
    if (data.empty()) return "n";
    const size_t at = static_cast<size_t>(h % data.size());
    std::string s(data.substr(at, static_cast<size_t>((h >> 20) % 12)));
    if (!keepLineBreaks) {
        std::string clean;
        for (const char c : s)
            if (c != '\r' && c != '\n') clean += c;
        s = clean;
    }
    return s;
}

// Whether a refused write asked for something that cannot be stored: a line break, '=' or ']' somewhere, a
// key that would read as a section or comment, or a byte that may start a double-byte character.
bool MayBeRefused(const profile::Write& w) {
    std::string all(w.section);
    if (w.key) all += *w.key;
    if (w.value) all += *w.value;
    for (const char c : all)
        if (c == '\r' || c == '\n' || c == '=' || c == ']' || static_cast<uint8_t>(c) >= 0x81) return true;
    const std::string_view key = w.key ? profile::TrimBlanks(*w.key) : std::string_view{};
    return !key.empty() && (key.front() == '[' || key.front() == ';');
}

// Whether `after` is `before` with bytes changed inside one line only, or only added.
bool ChangesOneLineAtMost(std::string_view before, std::string_view after) {
    size_t prefix = 0;
    while (prefix < before.size() && prefix < after.size() && before[prefix] == after[prefix]) ++prefix;
    size_t suffix = 0;
    while (suffix < before.size() - prefix && suffix < after.size() - prefix &&
           before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    const std::string_view removed = before.substr(prefix, before.size() - prefix - suffix);
    return removed.find_first_of("\r\n") == std::string_view::npos;
}

// The lines must cover the text exactly, in order.
std::string CheckLines(std::string_view text) {
    size_t at = 0;
    for (const profile::Line& line : profile::ParseLines(text)) {
        if (line.begin != at || line.end < line.begin || line.next < line.end || line.next > text.size())
            return "the lines do not cover the text";
        if (line.next == line.begin) return "an empty line without a terminator";
        at = line.next;
    }
    return at == text.size() ? "" : "the lines stop before the end of the text";
}

std::string Check(std::string_view data) {
    const std::string_view before = data;
    if (std::string problem = CheckLines(before); !problem.empty()) return problem;
    const std::vector<Readable> readable = ReadableKeys(before);
    const uint64_t h = Fnv1a(data);
    const bool keepLineBreaks = (h >> 40) % 8 == 0;

    // Choose the write.
    std::string section;
    std::optional<std::string> key;
    std::optional<std::string> value = Slice(data, h >> 3, keepLineBreaks);
    const unsigned kind = static_cast<unsigned>(h % 5);
    const Readable* target = readable.empty() ? nullptr : &readable[(h >> 8) % readable.size()];
    if (target && kind <= 3) {
        section = target->section;
        key = kind == 1 ? Slice(data, h >> 13, keepLineBreaks) : target->key;  // 1: maybe a new key
        if (kind >= 2) value.reset();                                          // 2: remove the key
        if (kind == 3) key.reset();                                            // 3: remove the section
    } else {
        section = Slice(data, h >> 17, keepLineBreaks);  // most likely a new section
        key = Slice(data, h >> 27, keepLineBreaks);
    }
    profile::Write write{section, key ? std::optional<std::string_view>(*key) : std::nullopt,
                         value ? std::optional<std::string_view>(*value) : std::nullopt};

    const std::optional<std::string> edited = profile::ApplyWrite(before, write);
    if (!edited) return MayBeRefused(write) ? "" : "a write that can be stored was refused";
    const std::string_view after = *edited;
    if (std::string problem = CheckLines(after); !problem.empty()) return "after the write, " + problem;

    // The write itself reads back.
    if (key && value) {
        const auto got = profile::FindValue(after, section, *key);
        if (!got || *got != profile::TrimBlanks(*value)) return "the written value does not read back";
        if (!ChangesOneLineAtMost(before, after)) return "setting a value changed more than one line";
        if (!value->empty() && value->front() != ' ' && value->front() != '\t' &&
            profile::ApplyWrite(after, write) != *edited)
            return "writing the same value again changed the file";
    } else if (key) {
        if (profile::FindValue(after, section, *key)) return "a removed key still reads";
    } else {
        for (const profile::Line& line : profile::ParseLines(after))
            if (line.kind == profile::LineKind::kSection &&
                profile::NamesEqual(line.name, profile::TrimBlanks(section)))
                return "a removed section is still there";
    }

    // Every other readable key keeps its value.
    for (const Readable& r : readable) {
        const bool sameSection = profile::NamesEqual(r.section, profile::TrimBlanks(section));
        if (sameSection && (!key || profile::NamesEqual(r.key, profile::TrimBlanks(*key)))) continue;
        const auto got = profile::FindValue(after, r.section, r.key);
        if (!got) return "key [" + r.section + "] " + r.key + " was lost";
        if (*got != r.value) return "key [" + r.section + "] " + r.key + " changed its value";
    }
    return "";
}

}  // namespace

const Registered kRegistered{"profile", Check};

}  // namespace w16::fuzz
