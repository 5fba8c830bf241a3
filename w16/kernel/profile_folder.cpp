/*
 * Turns a profile file's name into an open folder descriptor and a last name component, then reads
 * the file through that pair. Open sets both and FollowLinks may move them from link to link,
 * while ReadFile only uses them. The descriptor, the folder's path and the flag that others may
 * write there change together in Adopt, so the link checks speak of the folder that is open. Open
 * has to have answered kOpen before the other steps, which work relative to its descriptor.
 */
#include "w16/kernel/profile_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <new>

#include "w16/kernel/settings_dir.h"

namespace w16 {

namespace {

// As many links as the system itself follows in one path.
constexpr int kMostLinks = 40;

std::string Reason(const std::string& what) { return what + ": " + std::strerror(errno); }

// Whether a user other than this one (root aside, who may write anywhere) may write in the folder.
bool OthersMayWrite(const struct stat& folder) {
    const bool othersOwn = folder.st_uid != ::geteuid() && folder.st_uid != 0;
    // The sticky bit is not considered, so a folder of mode 1777 counts as shared. A folder of
    // root's with mode 0755 does not, while one's own with mode 0775 does, for its group write
    // bit.
    return othersOwn || (folder.st_mode & (S_IWGRP | S_IWOTH)) != 0;
}

}  // namespace

ProfileFolder::~ProfileFolder() {
    if (fd_ >= 0) ::close(fd_);
}

// Takes over `fd` whatever happens: it is closed on failure, with the members left as they were,
// and kept on success in place of the previous descriptor.
bool ProfileFolder::Adopt(int fd, const std::string& path, std::string* error) {
    struct stat info;
    if (::fstat(fd, &info) != 0) {
        // The message is made before the close, which could change errno.
        if (error) *error = Reason("cannot look at " + path);
        ::close(fd);
        return false;
    }
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
    folder_ = path;
    shared_ = OthersMayWrite(info);
    return true;
}

ProfileFolder::Opened ProfileFolder::Open(std::string_view file, bool make, std::string* error) {
    std::string folder;
    if (IsBareProfileName(file)) {
        folder = SettingsDirectory();
        if (folder.empty()) {
            if (error) *error = "there is no settings folder: HOME is not set and the user has no home folder";
            return Opened::kMissing;
        }
        if (make && !MakeDirectories(folder, error)) return Opened::kFailed;
        name_ = file;
    } else {
        const size_t slash = file.rfind('/');
        // "/a.ini" has its only slash at 0, so the folder is "/" and not an empty string;
        // "/x/y/a.ini" gives "/x/y".
        folder = slash == 0 ? "/" : std::string(file.substr(0, slash));
        name_ = file.substr(slash + 1);
    }
    if (name_.empty() || name_ == "." || name_ == "..") {
        if (error) *error = "names no file";
        return Opened::kFailed;
    }
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        // `error` is left untouched here, so a caller that wants a message for a missing folder
        // supplies its own.
        if (errno == ENOENT) return Opened::kMissing;
        if (error) *error = Reason("cannot open the folder " + folder);
        return Opened::kFailed;
    }
    return Adopt(fd, folder, error) ? Opened::kOpen : Opened::kFailed;
}

bool ProfileFolder::FollowLinks(std::string* error) {
    for (int hops = 0;; ++hops) {
        struct stat info;
        // A name that is not there also ends the walk with success, so a link to a file not yet
        // made leads a store to the place where it is to be made.
        if (::fstatat(fd_, name_.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISLNK(info.st_mode)) return true;
        // Tested on every hop, since Adopt sets the flag anew for each folder that a link leads
        // into.
        if (shared_) {
            if (error) *error = "a symbolic link in a folder that other users may write to; it is not followed";
            return false;
        }
        // Forty links are followed; meeting a forty-first, with `hops` at 40, fails.
        if (hops == kMostLinks) {
            if (error) *error = "too many symbolic links";
            return false;
        }
        char target[PATH_MAX];
        const ssize_t n = ::readlinkat(fd_, name_.c_str(), target, sizeof target - 1);
        if (n <= 0) {
            if (error) *error = Reason("cannot follow the symbolic link " + Path());
            return false;
        }
        // readlinkat writes no terminating null, so the length comes from its result.
        const std::string link(target, static_cast<size_t>(n));
        const size_t slash = link.rfind('/');
        const std::string name = slash == std::string::npos ? link : link.substr(slash + 1);
        if (name.empty() || name == "." || name == "..") {
            if (error) *error = Path() + " leads to " + link + ", which names no file";
            return false;
        }
        if (slash != std::string::npos) {
            const std::string folder = slash == 0 ? "/" : link.substr(0, slash);
            // A relative target is resolved from the folder holding the link, not from the working
            // directory; for an absolute one openat ignores the descriptor. A link "../b/c.ini"
            // found in "/a" opens "/b", and the path kept for messages is "/a/../b".
            const int fd = ::openat(fd_, folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (fd < 0) {
                if (error) *error = Reason("cannot open the folder " + folder + " that " + Path() + " leads to");
                return false;
            }
            const std::string path = folder[0] == '/' ? folder : folder_ + "/" + folder;
            if (!Adopt(fd, path, error)) return false;
        }
        name_ = name;
    }
}

ProfileFolder::Read ProfileFolder::ReadFile(std::string& bytes, struct stat* info, std::string* error) const {
    bytes.clear();
    // O_NONBLOCK keeps a pipe of that name from blocking the open; it does nothing to a regular file.
    const int fd = ::openat(fd_, name_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | NoFollowFlag());
    if (fd < 0) {
        if (errno == ENOENT) return Read::kMissing;
        if (error)
            *error = errno == ELOOP && shared_ ? "a symbolic link in a folder that other users may write to"
                                               : std::strerror(errno);
        return Read::kFailed;
    }
    Read result = Read::kRead;
    struct stat own;
    if (!info) info = &own;
    try {
        // The check is made on the open descriptor, so it holds for the very file that is read
        // even if the name is replaced meanwhile.
        if (::fstat(fd, info) != 0 || !S_ISREG(info->st_mode)) {
            if (error) *error = "not a regular file";
            result = Read::kFailed;
        } else {
            // The size only saves reallocations; the loop below reads until end of file, so a file
            // that grows is still read to its end.
            bytes.reserve(static_cast<size_t>(info->st_size));
        }
        char chunk[65536];
        while (result == Read::kRead) {
            const ssize_t n = ::read(fd, chunk, sizeof chunk);
            if (n > 0) {
                bytes.append(chunk, static_cast<size_t>(n));
            } else if (n == 0) {
                break;
            } else if (errno != EINTR) {
                if (error) *error = std::strerror(errno);
                result = Read::kFailed;
            }
        }
    } catch (const std::bad_alloc&) {
        if (error) *error = "not enough memory for its " + std::to_string(info->st_size) + " bytes";
        result = Read::kFailed;
    }
    ::close(fd);
    // Swapping gives the memory back, where clear() could keep the capacity reserved for a large
    // file.
    if (result != Read::kRead) std::string().swap(bytes);
    return result;
}

int ProfileFolder::NoFollowFlag() const { return shared_ ? O_NOFOLLOW : 0; }

std::string ProfileFolder::Path() const { return (folder_ == "/" ? "" : folder_) + "/" + name_; }

}  // namespace w16
