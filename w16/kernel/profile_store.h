// A store into a profile file. A writer takes the file's lock, re-reads the file under it (another process
// may have written since), and writes the edited bytes to a new file beside it that it then renames over the
// old one, so that a reader sees either the old bytes or the new ones. Every step goes through one open
// descriptor of the folder (profile_folder.h), the new file is made under a name of its own that nothing
// else may hold, and on any failure the old file stays as it was and the new one goes: a full disk, the file
// size limit (which fails the write and does not end the program), no memory for the file, a lock that
// another program holds too long.
#pragma once

#include <string>
#include <string_view>

#include "w16/kernel/profile_text.h"

namespace w16::profile {

// Carries out `write` on the profile file `file` (a bare name in the settings folder, or a path). True when
// the file holds the write afterwards, with its bytes now in `contents`; false, with the reason in `error`,
// when the file is as it was. `path` is where the file was found, for messages.
bool Store(std::string_view file, const Write& write, std::string& path, std::string& contents, std::string* error);

}  // namespace w16::profile
