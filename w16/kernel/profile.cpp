// The profile functions: file access around the parser and editor of profile_text.h.
//
// Readers take no lock: a writer never changes the file in place but renames a complete new file over it
// (profile_store.h), so a reader sees either the old bytes or the new ones. A file that is there and cannot
// be read answers as it last could (profile_memory.h); only a file or a key that is absent gives the default.
#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include <w16/w16.h>

#include "w16/kernel/cp932.h"
#include "w16/kernel/faults.h"
#include "w16/kernel/profile_folder.h"
#include "w16/kernel/profile_memory.h"
#include "w16/kernel/profile_store.h"
#include "w16/kernel/profile_text.h"
#include "w16/kernel/say.h"
#include "w16/kernel/settings_dir.h"
#include "w16/kernel/store_hook.h"

namespace {

using w16::profile::Memory;

// The name under which the memory knows a file: where the environment puts it now.
std::string MemoryName(std::string_view file) {
    const std::string folder = w16::IsBareProfileName(file) ? w16::SettingsDirectory() : "";
    return folder.empty() ? std::string(file) : folder + "/" + std::string(file);
}

// The value of the key as the file holds it now, cut to what a caller can take; nullopt for an absent key.
std::optional<std::string> Lookup(LPCSTR file, LPCSTR section, LPCSTR key) {
    if (!file || !*file) return std::nullopt;
    const std::string name = MemoryName(file);
    w16::ProfileFolder folder;
    std::string bytes;
    w16::ProfileFolder::Read read = w16::ProfileFolder::Read::kFailed;
    switch (folder.Open(file, false, nullptr)) {
        case w16::ProfileFolder::Opened::kOpen:
            if (folder.FollowLinks(nullptr)) read = folder.ReadFile(bytes, nullptr, nullptr);
            break;
        case w16::ProfileFolder::Opened::kMissing: read = w16::ProfileFolder::Read::kMissing; break;
        case w16::ProfileFolder::Opened::kFailed: break;
    }
    Memory& memory = Memory::Process();
    if (read == w16::ProfileFolder::Read::kFailed) {
        std::optional<std::optional<std::string>> kept = memory.Recall(name, section, key);
        return kept ? *kept : std::nullopt;
    }
    memory.Read(name, bytes);
    const std::optional<std::string_view> value = w16::profile::FindValue(bytes, section, key);
    memory.Answered(name, section, key, value);
    if (!value) return std::nullopt;
    return std::string(value->substr(0, Memory::kLongestAnswer));
}

}  // namespace

UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, int16_t defaultValue, LPCSTR file) {
    const UINT fallback = static_cast<uint16_t>(defaultValue);
    if (!section || !key) return fallback;
    const std::optional<std::string> value = Lookup(file, section, key);
    if (!value) return fallback;
    // The number keeps its low 16 bits, as the platform's 16-bit reader wraps around.
    uint16_t number = 0;
    for (const char c : *value) {
        if (c < '0' || c > '9') break;
        number = static_cast<uint16_t>(number * 10 + (c - '0'));
    }
    return number;
}

int16_t GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultText, LPSTR buffer, int16_t bufferSize,
                                LPCSTR file) {
    if (!buffer || bufferSize <= 0) return 0;
    std::optional<std::string> value;
    if (section && key) value = Lookup(file, section, key);
    const std::string_view text = value ? std::string_view(*value) : defaultText ? defaultText : "";
    const size_t count = std::min(text.size(), static_cast<size_t>(bufferSize - 1));
    std::memmove(buffer, text.data(), count);  // the default text may lie in the buffer itself
    buffer[count] = '\0';
    return static_cast<int16_t>(count);
}

BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file) {
    if (!file || !*file) {
        w16::Say("WritePrivateProfileString: no file name given");
        return FALSE;
    }
    // With no section at all the call only asks to flush a cache, which this platform does not keep.
    if (!section) return key == nullptr && value == nullptr ? TRUE : FALSE;
    w16::profile::Write write;
    write.section = section;
    if (key) write.key = key;
    if (value) write.value = value;
    std::string path = file;
    std::string contents;
    std::string error;
    if (w16::faults::ShouldFail("WritePrivateProfileString", file)) {
        error = "injected failure";
    } else if (w16::profile::Store(file, write, path, contents, &error) && w16::KeepStore(path, &error)) {
        Memory::Process().Stored(MemoryName(file), contents, write);
        return TRUE;
    }
    // The names are code page 932, as the program holds them; the terminal shows UTF-8.
    w16::Say("cannot write [%s] %s to %s: %s", w16::cp932::ToUtf8(section).c_str(),
             key ? w16::cp932::ToUtf8(key).c_str() : "(the whole section)", path.c_str(), error.c_str());
    return FALSE;
}
