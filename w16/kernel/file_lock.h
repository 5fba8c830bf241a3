// The lock that serialises the writers of one profile file, across processes: an advisory flock on a
// companion file ("control.ini.lock" beside "control.ini"). The lock cannot sit on the profile file itself,
// since every write replaces that file by a new one (rename), and a writer that waited on the old file
// would then hold a lock that no longer guards anything. The companion file is never replaced or removed.
//
// A writer waits for the lock a few seconds at most: a program that holds it longer (one stopped in a
// debugger, one that hangs) makes the write fail as a full disk does, rather than freeze the dialog that
// asked for it.
#pragma once

#include <chrono>
#include <string>

namespace w16 {

class FileLock {
public:
    // Longer than any store takes, even of a file of tens of megabytes on a busy machine.
    static constexpr std::chrono::milliseconds kLongestWait{5000};

    FileLock() = default;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock() { Release(); }

    // Opens (creating when missing, never through a symbolic link) the lock file `name` in the open folder
    // `folder` and waits until this process holds its exclusive lock, at most kLongestWait. False, with the
    // reason in `error`, when the file cannot be opened or the lock is not had in that time.
    bool Acquire(int folder, const std::string& name, std::string* error);
    void Release();

private:
    int fd_ = -1;
};

}  // namespace w16
