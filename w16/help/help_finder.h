// Where the help engine finds the help file that a program names by its bare file name ("control.hlp"). It
// looks in these folders in turn, and the first that holds a file of that name has it:
//
//   1. the settings folder (W16_WINDIR, else $XDG_CONFIG_HOME/w16 or ~/.config/w16), which stands for the
//      platform's own folder, so that a copy of the user's own comes first;
//   2. the folder that the installation puts help files in, found from where the program is (for an
//      installation into PREFIX, PREFIX/bin/../share/w16);
//   3. for a program that runs from inside the build tree, the folder where the build made its help files.
//
// A name is a bare file name or no help file at all: one with a path separator or ".." in it would reach
// other files than the help files, and is refused.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace w16::help {

bool IsBareHelpName(std::string_view name);

// The folders to look in, in order, for the program at `programPath` (an absolute path).
std::vector<std::string> HelpFolders(const std::string& programPath);

// The path of `name` in the first of `folders` where it is a file (a link to one counts), or nullopt.
std::optional<std::string> FindHelpFile(std::string_view name, const std::vector<std::string>& folders);

// The absolute path of the running program, empty when the system does not say.
std::string ProgramPath();

}  // namespace w16::help
