// Where the platform keeps its profile files. A bare file name ("control.ini") names a file in the settings
// directory: W16_WINDIR when it is set and not empty, else $XDG_CONFIG_HOME/w16, else ~/.config/w16. An
// XDG_CONFIG_HOME that is not an absolute path is ignored, as the XDG rules say, and with HOME unset the home
// folder is the one the password database gives the user: a folder that depends on where the program
// happens to start could be one that another user made. The directory is made on the first write; reading
// never creates anything.
#pragma once

#include <string>
#include <string_view>

namespace w16 {

// The settings directory as the environment names it now; empty when there is none (no home folder at all).
std::string SettingsDirectory();

// Whether the name is a bare file name, which lies in the settings directory, rather than a path.
bool IsBareProfileName(std::string_view fileName);

// Makes the directory and its missing parents (mode 0700). False, with the reason in `error`, when that
// cannot be done or something that is not a directory is in the way.
bool MakeDirectories(const std::string& path, std::string* error);

}  // namespace w16
