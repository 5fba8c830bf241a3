// The profile functions: file access around the parser and editor of profile_text.h.
//
// Readers take no lock: a writer never changes the file in place but renames a complete new file over it,
// so a reader sees either the old bytes or the new ones. Writers serialise on a FileLock, re-read the file
// under it (another process may have written since), and replace the file only when every step succeeded;
// on any failure the old file stays as it was.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include <w16/w16.h>

#include "w16/kernel/faults.h"
#include "w16/kernel/file_lock.h"
#include "w16/kernel/profile_text.h"
#include "w16/kernel/settings_dir.h"

namespace {

enum class ReadResult { kRead, kMissing, kFailed };

// The operation name under which the steps of a write can be made to fail (W16_FAIL=ProfileWrite:rename).
constexpr std::string_view kWriteFault = "ProfileWrite";

// Reads the whole file. A name that is not a regular file (a directory, a pipe) counts as a failure.
ReadResult ReadWholeFile(const std::string& path, std::string& bytes, struct stat& info, std::string* error) {
    bytes.clear();
    // O_NONBLOCK keeps a pipe of that name from blocking the open; it does nothing to a regular file.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT) return ReadResult::kMissing;
        if (error) *error = std::strerror(errno);
        return ReadResult::kFailed;
    }
    ReadResult result = ReadResult::kRead;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        if (error) *error = "not a regular file";
        result = ReadResult::kFailed;
    } else {
        bytes.reserve(static_cast<size_t>(info.st_size));
    }
    char chunk[16384];
    while (result == ReadResult::kRead) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n > 0) {
            bytes.append(chunk, static_cast<size_t>(n));
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            if (error) *error = std::strerror(errno);
            result = ReadResult::kFailed;
        }
    }
    ::close(fd);
    return result;
}

// The file's bytes for a reader; nullopt when there is no file to read.
std::optional<std::string> ReadProfile(LPCSTR file) {
    if (!file || !*file) return std::nullopt;
    std::string bytes;
    struct stat info;
    if (ReadWholeFile(w16::ProfilePath(file), bytes, info, nullptr) != ReadResult::kRead) return std::nullopt;
    return bytes;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

bool Injected(std::string_view step, std::string* error) {
    if (!w16::faults::ShouldFail(kWriteFault, step)) return false;
    *error = "injected failure at " + std::string(step);
    errno = EIO;
    return true;
}

std::string Reason(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// Writes `bytes` to a new file beside `path` and renames it over `path`, keeping the old file's permission
// bits (a new file is private to its owner: it may hold the password). The temporary file never survives.
bool ReplaceFile(const std::string& path, std::string_view bytes, const struct stat* old, std::string* error) {
    const size_t slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string temp = dir + "/." + base + ".XXXXXX";
    if (Injected("create", error)) return false;
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        *error = Reason("cannot create a temporary file");
        return false;
    }
    bool ok = true;
    if (Injected("write", error) || !WriteAll(fd, bytes)) {
        if (error->empty()) *error = Reason("cannot write the new contents");
        ok = false;
    }
    // The owner first, then the bits: until the owner is the old file's, the new contents stay private to
    // the writer, and a change of owner clears set-id bits that the mode then puts back.
    if (ok && old) {
        if (old->st_uid != ::geteuid() || old->st_gid != ::getegid()) {
            [[maybe_unused]] const int owned = ::fchown(fd, old->st_uid, old->st_gid);  // best effort
        }
        if (::fchmod(fd, old->st_mode & 07777) != 0) {
            *error = Reason("cannot keep the permission bits");
            ok = false;
        }
    }
    if (ok && (Injected("fsync", error) || ::fsync(fd) != 0)) {
        if (error->empty()) *error = Reason("cannot flush the new contents");
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        *error = Reason("cannot close the new contents");
        ok = false;
    }
    if (ok && (Injected("rename", error) || ::rename(temp.c_str(), path.c_str()) != 0)) {
        if (error->empty()) *error = Reason("cannot replace the file");
        ok = false;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    // Make the rename itself durable; the new contents are already safe, so a failure here changes nothing.
    if (const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

// The file a write goes to: the profile path, or the file that a symbolic link of that name points to, so
// that a linked control.ini stays linked.
bool WriteTarget(LPCSTR file, std::string& target, std::string* error) {
    target = w16::ProfilePath(file);
    if (w16::IsBareProfileName(file) && !w16::MakeDirectories(w16::SettingsDirectory(), error)) return false;
    struct stat info;
    if (::lstat(target.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        char resolved[PATH_MAX];
        if (!::realpath(target.c_str(), resolved)) {
            *error = Reason("cannot follow the symbolic link");
            return false;
        }
        target = resolved;
    }
    // Checked before the lock file is made beside it; checked again under the lock when the file is read.
    if (::stat(target.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        *error = "not a regular file";
        return false;
    }
    return true;
}

bool UpdateProfile(LPCSTR file, const w16::profile::Write& write, std::string& target, std::string* error) {
    if (!WriteTarget(file, target, error)) return false;
    w16::FileLock lock;
    if (Injected("lock", error) || !lock.Acquire(target + ".lock", error)) return false;
    std::string old;
    struct stat info;
    std::string readError;
    const ReadResult read = ReadWholeFile(target, old, info, &readError);
    if (read == ReadResult::kFailed || Injected("read", error)) {
        if (error->empty()) *error = "cannot read it: " + readError;
        return false;
    }
    const std::optional<std::string> edited = w16::profile::ApplyWrite(old, write, error);
    if (!edited) return false;
    if (read == ReadResult::kRead && *edited == old) return true;
    return ReplaceFile(target, *edited, read == ReadResult::kRead ? &info : nullptr, error);
}

}  // namespace

UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, int16_t defaultValue, LPCSTR file) {
    const UINT fallback = static_cast<uint16_t>(defaultValue);
    if (!section || !key) return fallback;
    const std::optional<std::string> bytes = ReadProfile(file);
    if (!bytes) return fallback;
    const std::optional<std::string_view> value = w16::profile::FindValue(*bytes, section, key);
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
    std::string_view text = defaultText ? defaultText : "";
    std::optional<std::string> bytes;
    if (section && key) bytes = ReadProfile(file);
    if (bytes)
        if (const std::optional<std::string_view> value = w16::profile::FindValue(*bytes, section, key)) text = *value;
    const size_t count = std::min(text.size(), static_cast<size_t>(bufferSize - 1));
    std::memmove(buffer, text.data(), count);  // the default text may lie in the buffer itself
    buffer[count] = '\0';
    return static_cast<int16_t>(count);
}

BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file) {
    if (!file || !*file) {
        std::fprintf(stderr, "w16: WritePrivateProfileString: no file name given\n");
        return FALSE;
    }
    // With no section at all the call only asks to flush a cache, which this platform does not keep.
    if (!section) return key == nullptr && value == nullptr ? TRUE : FALSE;
    w16::profile::Write write;
    write.section = section;
    if (key) write.key = key;
    if (value) write.value = value;
    std::string target = file;
    std::string error;
    if (w16::faults::ShouldFail("WritePrivateProfileString", file)) {
        error = "injected failure";
    } else if (UpdateProfile(file, write, target, &error)) {
        return TRUE;
    }
    std::fprintf(stderr, "w16: cannot write [%s] %s to %s: %s\n", section, key ? key : "(the whole section)",
                 target.c_str(), error.c_str());
    return FALSE;
}
