// The lock that serialises the writers of one profile file, across processes: an advisory flock on a
// companion file ("control.ini.lock" beside "control.ini"). The lock cannot sit on the profile file itself,
// since every write replaces that file by a new one (rename), and a writer that waited on the old file
// would then hold a lock that no longer guards anything. The companion file is never replaced or removed.
#pragma once

#include <string>

namespace w16 {

class FileLock {
public:
    FileLock() = default;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock() { Release(); }

    // Opens (creating when missing) the lock file and waits until this process holds its exclusive lock.
    // False, with the reason in `error`, when the file cannot be opened or locked.
    bool Acquire(const std::string& lockPath, std::string* error);
    void Release();

private:
    int fd_ = -1;
};

}  // namespace w16
