/*
 * Keeps a bounded record for each path: the whole text of a small file, or single answers for a
 * large one. Read and Answered fill it, Stored brings it up to date after a write, and Recall
 * answers from it. One mutex guards all records, and each public method that touches them takes it
 * itself.
 */
#include "w16/kernel/profile_memory.h"

namespace w16::profile {

namespace {

std::optional<std::string> Cut(std::optional<std::string_view> value) {
    if (!value) return std::nullopt;
    return std::string(value->substr(0, Memory::kLongestAnswer));
}

}  // namespace

Memory& Memory::Process() {
    static Memory memory;
    return memory;
}

// Call with the mutex held. An unknown path gets an empty record, or null once the limit is
// reached; known paths are still found then.
Memory::File* Memory::Find(const std::string& path) {
    const auto at = files_.find(path);
    if (at != files_.end()) return &at->second;
    if (files_.size() >= kMostFiles) return nullptr;
    return &files_[path];
}

void Memory::Read(const std::string& path, std::string_view bytes) {
    const std::lock_guard<std::mutex> hold(mutex_);
    File* file = Find(path);
    if (!file) return;
    if (bytes.size() <= kWholeFile) {
        file->bytes = std::string(bytes);
        file->answers.clear();  // the bytes answer every question
    } else {
        // Old bytes must go, or Recall would prefer them; answers already kept stay until they are
        // replaced.
        file->bytes.reset();
    }
}

void Memory::Answered(const std::string& path, std::string_view section, std::string_view key,
                      std::optional<std::string_view> value) {
    const std::lock_guard<std::mutex> hold(mutex_);
    File* file = Find(path);
    if (!file || file->bytes) return;
    auto question = std::make_pair(std::string(section), std::string(key));
    // At the limit, a question already kept can still get a newer answer.
    if (file->answers.size() >= kMostAnswers && !file->answers.count(question)) return;
    file->answers[std::move(question)] = Cut(value);
}

void Memory::Stored(const std::string& path, std::string_view bytes, const Write& write) {
    // Read locks and releases the mutex itself; it is not recursive, so the call has to come
    // before the lock here.
    Read(path, bytes);
    const std::lock_guard<std::mutex> hold(mutex_);
    File* file = Find(path);
    if (!file || file->bytes) return;
    // A large file: the answers to the names written are what was written; every other line is as it was.
    for (auto& [question, answer] : file->answers) {
        // Questions are kept as they were asked, so " Boot" and "boot" are separate entries that
        // one write must both update. Without a key, the whole section matches.
        const bool written = NamesEqual(TrimBlanks(question.first), TrimBlanks(write.section)) &&
                             (!write.key || NamesEqual(TrimBlanks(question.second), TrimBlanks(*write.key)));
        // Trimmed as a read would trim it; a removed key or section leaves a known absence.
        if (written) answer = write.key && write.value ? Cut(TrimBlanks(*write.value)) : std::nullopt;
    }
}

std::optional<std::optional<std::string>> Memory::Recall(const std::string& path, std::string_view section,
                                                         std::string_view key) const {
    const std::lock_guard<std::mutex> hold(mutex_);
    const auto at = files_.find(path);
    if (at == files_.end()) return std::nullopt;
    const File& file = at->second;
    // A key missing from the kept text gives an outer value holding nullopt, which says absent and
    // not unknown.
    if (file.bytes) return Cut(FindValue(*file.bytes, section, key));
    const auto answer = file.answers.find({std::string(section), std::string(key)});
    if (answer == file.answers.end()) return std::nullopt;
    return answer->second;
}

void Memory::Clear() {
    const std::lock_guard<std::mutex> hold(mutex_);
    files_.clear();
}

}  // namespace w16::profile
