// Long profile files: the input is the pattern of a file, repeated into a text of 4 MiB, in which a key is
// looked for to the end, to which a key is added, and from which its first key is removed. Every read and
// write is linear in the file's size, so each input takes a fraction of a second; a step that looks through
// the rest of the text again at each line (as finding a line's end did in a file of lines ended by CR alone)
// takes longer than the fuzzer allows an input, and is a find.
#include <optional>
#include <string>
#include <string_view>

#include "checks.h"
#include "w16/kernel/profile_text.h"

namespace w16::fuzz {
namespace {

// Long enough that a step which costs the rest of the file at each line of a few bytes takes minutes.
constexpr size_t kLongFile = 4u << 20;

std::string Check(std::string_view pattern) {
    if (pattern.empty()) return "";
    std::string text;
    text.reserve(kLongFile + pattern.size());
    while (text.size() < kLongFile) text.append(pattern);

    // A key looked for to the end: every line read once.
    std::string section;
    std::string key;
    profile::LineReader reader(text);
    for (profile::Line line; key.empty() && reader.Next(line);) {
        if (line.kind == profile::LineKind::kSection) section = line.name;
        if (line.kind == profile::LineKind::kKey) key = line.name;
    }
    const bool hadIt = profile::FindValue(text, "w16 fuzz", "k").has_value();
    // A key added, at the end of a section of its own unless the pattern has one of that name.
    const profile::Write added{"w16 fuzz", std::string_view("k"), std::string_view("v")};
    const std::optional<std::string> after = profile::ApplyWrite(text, added);
    if (!after) return "a key could not be added";
    if (profile::FindValue(*after, "w16 fuzz", "k") != std::string_view("v")) return "the key added is lost";
    if (!hadIt && after->compare(0, text.size(), text) != 0) return "adding a key changed the bytes before it";
    if (key.empty()) return "";
    // And the first key removed, from the first section of its name.
    const profile::Write removed{section, std::string_view(key), std::nullopt};
    const std::optional<std::string> without = profile::ApplyWrite(text, removed);
    if (!without || profile::FindValue(*without, section, key)) return "the first key was not removed";
    return "";
}

}  // namespace

const Registered kRegistered{"profile_long", Check};

}  // namespace w16::fuzz
