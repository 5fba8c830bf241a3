// The folder that holds a profile file, opened once for a whole read or store: every step (the lock, the
// read, the temporary file, the rename) names its file relative to this one descriptor, so that a folder's
// path that changes while a store runs (a link pointed elsewhere, a folder moved) changes nothing of it, and
// one folder's file is never rewritten from another's.
//
// In a folder that another user may write to, a symbolic link is never followed: a link planted there as
// control.ini would have this user's program read or write a file of the planter's choosing.
#pragma once

struct stat;

#include <string>
#include <string_view>

namespace w16 {

class ProfileFolder {
public:
    enum class Opened { kOpen, kMissing, kFailed };
    enum class Read { kRead, kMissing, kFailed };

    ProfileFolder() = default;
    ~ProfileFolder();
    ProfileFolder(const ProfileFolder&) = delete;
    ProfileFolder& operator=(const ProfileFolder&) = delete;

    // Opens the folder of the profile file `file`: the settings folder for a bare name ("control.ini"), the
    // folder that a path names otherwise. With `make`, a settings folder that is missing is made first.
    // kMissing when the folder is not there (or there is no settings folder at all), kFailed, with the reason
    // in `error`, when it is there and cannot be opened.
    Opened Open(std::string_view file, bool make, std::string* error);

    // When the file is a symbolic link, the folder and the name become those of the file it leads to, so
    // that a linked control.ini stays linked and every folder on the way is checked. False, with the reason,
    // for a link in a folder that others may write to, or one that cannot be followed.
    bool FollowLinks(std::string* error);

    // The whole file into `bytes` (and what fstat says of it into `info`, when given). kMissing when there is
    // no such file; kFailed, with the reason in `error`, when it cannot be read: no descriptor or no memory
    // left, no permission, not a regular file, a link that is not followed.
    Read ReadFile(std::string& bytes, struct stat* info, std::string* error) const;

    int Descriptor() const { return fd_; }
    const std::string& Name() const { return name_; }
    // O_NOFOLLOW in a folder that others may write to, else 0: what an open of the file in it adds.
    int NoFollowFlag() const;
    // The file's path as the user named it, for messages.
    std::string Path() const;

private:
    bool Adopt(int fd, const std::string& path, std::string* error);

    int fd_ = -1;
    std::string folder_;
    std::string name_;
    bool shared_ = false;  // another user may write in it
};

}  // namespace w16
