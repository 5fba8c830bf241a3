// One saver of a program per desktop: a lock file for each program and desktop (an X display, the window a
// host screen saver hands over), held while the program runs, in the user's private runtime folder: never in
// the settings folder, which may be shared, synchronised or on a network file system. The file goes when the
// program ends.
#pragma once

#include <string>

namespace w16 {

// The folder for the locks: $XDG_RUNTIME_DIR, else w16-UID in `shared` (made with mode 0700 when missing). A
// folder is only used when it is a real folder (not a symbolic link) of this user that no one else may write
// to; when neither is, the result is empty and `problem` says why.
std::string RuntimeFolder(std::string* problem, const std::string& shared = "/tmp");

// Takes the lock of `module` on `desktop` for the rest of the process and answers false; true when another
// process holds it. When no lock can be had (no usable folder, an unwritable file) the reason is said once on
// stderr and the answer is false: a saver that cannot tell runs rather than leave the screen unblanked.
bool AnotherInstanceRuns(const std::string& module, const std::string& desktop);

// Lets the lock go and removes its file, as the end of the process does; for a process that ends without
// running its exit handlers.
void ReleaseInstanceLock();

}  // namespace w16
