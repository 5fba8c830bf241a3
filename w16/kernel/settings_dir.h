// Where the platform keeps its profile files. A bare file name ("control.ini") names a file in the settings
// directory: W16_WINDIR when it is set and not empty, else $XDG_CONFIG_HOME/w16, else ~/.config/w16 (and,
// with no HOME at all, .config/w16 under the current directory). The directory is made on the first write;
// reading never creates anything.
#pragma once

#include <string>
#include <string_view>

namespace w16 {

// The settings directory as the environment names it now.
std::string SettingsDirectory();

// Whether the name is a bare file name, which lies in the settings directory, rather than a path.
bool IsBareProfileName(std::string_view fileName);

// The path of a profile file: a bare name in the settings directory, any name with a '/' as given.
std::string ProfilePath(std::string_view fileName);

// Makes the directory and its missing parents (mode 0700). False, with the reason in `error`, when that
// cannot be done or something that is not a directory is in the way.
bool MakeDirectories(const std::string& path, std::string* error);

}  // namespace w16
