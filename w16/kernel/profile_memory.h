// What the profile reader answers when a file is there but cannot be read at that moment (no descriptor
// left, its permission taken away, the folder replaced by something that is no folder, no memory for it):
// the answer it gave when it last could, never the default. A setting that guards something, a saver's
// protection, must not switch itself off because one read failed; only a file or a key that is absent means
// the default. The platform's profile functions have no way to say that a read failed, so this is where the
// difference between "absent" and "could not be read" is kept.
//
// What is kept, for each file: its last bytes read when it is small (a real control.ini is a few hundred
// bytes), so that any key of it can be answered, and for a file too large to keep, the last answer to each
// question asked of it.
#pragma once

#include <cstddef>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "w16/kernel/profile_text.h"

namespace w16::profile {

class Memory {
public:
    // A file of at most this many bytes is kept whole.
    static constexpr size_t kWholeFile = 64 * 1024;
    // An answer is kept up to the most that a caller's buffer takes.
    static constexpr size_t kLongestAnswer = 32767;

    // The process's own.
    static Memory& Process();

    // A read of the file at `path` that went through, with its bytes; empty bytes when there is no file.
    void Read(const std::string& path, std::string_view bytes);
    // The answer a read of the file gave to the key (nullopt: the key is absent).
    void Answered(const std::string& path, std::string_view section, std::string_view key,
                  std::optional<std::string_view> value);
    // A store into the file that went through: `bytes` is what the file holds now, after `write`.
    void Stored(const std::string& path, std::string_view bytes, const Write& write);
    // What to answer when the file cannot be read: the value kept, or nullopt inside for a key that was
    // absent; nullopt when nothing is known of the file or the key.
    std::optional<std::optional<std::string>> Recall(const std::string& path, std::string_view section,
                                                     std::string_view key) const;
    // Forgets everything, for tests.
    void Clear();

private:
    struct File {
        std::optional<std::string> bytes;  // the whole file, when small
        std::map<std::pair<std::string, std::string>, std::optional<std::string>> answers;
    };
    // Bounds for a program that asks of many files or many keys: past them, nothing more is kept.
    static constexpr size_t kMostFiles = 16;
    static constexpr size_t kMostAnswers = 256;

    File* Find(const std::string& path);

    mutable std::mutex mutex_;
    std::map<std::string, File> files_;
};

}  // namespace w16::profile
