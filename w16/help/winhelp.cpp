// WinHelp: the help engine that programs call. HELP_CONTEXT shows a topic of a help file in the help window,
// HELP_QUIT closes the window; every other command is one this engine does not take, and answers 0.
//
// A help request that cannot be met answers 0 and leaves the screen as it was, with one line on stderr that
// says why (no such file where help files are looked for, a file that cannot be read or is malformed, no such
// topic), so that the program's own message to the user is not the only word on it.
#include <cstdio>
#include <optional>
#include <string>

#include <w16/w16.h>

#include "w16/formats/help_file.h"
#include "w16/help/help_finder.h"
#include "w16/help/help_read.h"
#include "w16/help/viewer.h"
#include "w16/kernel/say.h"

namespace w16::help {

namespace {

void SayWhy(const std::string& what) { w16::Say("help: %s", what.c_str()); }

BOOL ShowContext(LPCSTR fileName, DWORD context) {
    const std::string name = fileName ? fileName : "";
    if (!IsBareHelpName(name)) {
        SayWhy("\"" + name + "\" is not the bare name of a help file");
        return FALSE;
    }
    const std::vector<std::string> folders = HelpFolders(ProgramPath());
    const std::optional<std::string> path = FindHelpFile(name, folders);
    if (!path) {
        std::string where;
        for (const std::string& folder : folders) where += (where.empty() ? "" : ", ") + folder;
        SayWhy(name + " is in none of the folders of help files (" + where + ")");
        return FALSE;
    }
    std::string error;
    const std::optional<std::string> bytes = ReadHelpFile(*path, error);
    if (!bytes) {
        SayWhy(*path + ": " + error);
        return FALSE;
    }
    const std::optional<HelpFile> file = Parse(*bytes, &error);
    if (!file) {
        SayWhy(*path + ": " + error);
        return FALSE;
    }
    const Topic* topic = file->Find(context);
    if (!topic) {
        SayWhy(*path + " has no topic " + std::to_string(context));
        return FALSE;
    }
    return ShowTopic(*topic) ? TRUE : FALSE;
}

}  // namespace

}  // namespace w16::help

BOOL WinHelp(HWND, LPCSTR fileName, UINT command, DWORD data) {
    switch (command) {
        case HELP_CONTEXT: return w16::help::ShowContext(fileName, data);
        case HELP_QUIT: w16::help::CloseViewer(); return TRUE;
        default: return FALSE;
    }
}
