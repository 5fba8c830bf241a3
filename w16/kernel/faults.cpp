/*
 * Answers whether a platform call is to fail, from a list parsed out of a comma-separated text.
 * The first question parses W16_FAIL and keeps the result, so later changes to the variable have
 * no effect. A list set directly is marked as loaded too, so the environment does not replace it
 * afterwards. One mutex covers loading, replacing and searching, so no question meets a half-made
 * list.
 */
#include "w16/kernel/faults.h"

#include "w16/kernel/environment.h"
#include "w16/kernel/say.h"

#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

namespace w16::faults {
namespace {

// Holds copies of its text, since the parsed views need not outlive the parse.
struct Entry {
    std::string operation;
    std::string argument;
    bool anyArgument;
};

struct List {
    std::mutex mutex;
    bool loaded = false;
    std::vector<Entry> entries;
};

List& TheList() {
    static List list;
    return list;
}

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

char FoldAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
    return true;
}

std::vector<Entry> Parse(std::string_view failures) {
    std::vector<Entry> entries;
    while (!failures.empty()) {
        const size_t comma = failures.find(',');
        const std::string_view item = TrimBlanks(failures.substr(0, comma));
        // Without a comma the rest must be emptied here: npos + 1 wraps to 0, and the loop would
        // take the same item for ever.
        failures = comma == std::string_view::npos ? std::string_view{} : failures.substr(comma + 1);
        if (item.empty()) continue;
        const size_t colon = item.find(':');
        Entry entry;
        entry.operation = std::string(TrimBlanks(item.substr(0, colon)));
        // "LoadBitmap" matches every argument, "LoadBitmap:" only an empty one; "LoadBitmap:a:b"
        // splits at the first colon and keeps "a:b".
        entry.anyArgument = colon == std::string_view::npos;
        if (!entry.anyArgument) entry.argument = std::string(TrimBlanks(item.substr(colon + 1)));
        if (entry.operation.empty()) {
            Say("W16_FAIL: entry \"%.*s\" names no operation; ignored", static_cast<int>(item.size()), item.data());
            continue;
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

}  // namespace

bool ShouldFail(std::string_view operation, std::string_view argument) {
    List& list = TheList();
    std::lock_guard<std::mutex> lock(list.mutex);
    if (!list.loaded) {
        const char* failures = environment::Variable("W16_FAIL");
        list.entries = Parse(failures ? failures : "");
        list.loaded = true;
    }
    // The operation must match in exact letter case, unlike the argument.
    for (const Entry& entry : list.entries)
        if (entry.operation == operation && (entry.anyArgument || EqualIgnoringCase(entry.argument, argument)))
            return true;
    return false;
}

void SetForTesting(std::string_view failures) {
    List& list = TheList();
    std::lock_guard<std::mutex> lock(list.mutex);
    list.entries = Parse(failures);
    list.loaded = true;
}

}  // namespace w16::faults
