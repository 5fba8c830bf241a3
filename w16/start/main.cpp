// The platform's start-up: what happens between the process starting and the program's WinMain, and after it
// returns. It takes the options that a host screen saver adds for its own display (as X toolkits take
// -display), joins the remaining arguments with single blanks into the argument text, finds out whether
// another instance of the program runs, opens the display and calls WinMain once.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <w16/w16.h>

#include "w16/display/display.h"
#include "w16/kernel/environment.h"
#include "w16/kernel/handle_ranges.h"
#include "w16/kernel/resources.h"
#include "w16/user/desktop.h"

namespace {

// Exit code when no display can be opened.
constexpr int kNoDisplay = 3;

std::string ArgumentText(int argc, char** argv) {
    std::string text;
    bool any = false;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        if (std::strcmp(a, "-root") == 0 || std::strcmp(a, "--root") == 0) continue;
        if ((std::strcmp(a, "-window-id") == 0 || std::strcmp(a, "--window-id") == 0) && i + 1 < argc) {
            // The host screen saver's window to draw into (its preview pane, or its full-screen window).
            setenv("XSCREENSAVER_WINDOW", argv[++i], 1);
            continue;
        }
        if (any) text += ' ';
        text += a;
        any = true;
    }
    return text;
}

// The platform's screen-saver selection starts a saver with one of these; everything else shows the saver's
// configuration, which needs a desktop to show it on.
bool StartsSaver(const std::string& text) {
    for (const char* s : {"/s", "-s", "s"})
        if (lstrcmpi(text.c_str(), s) == 0) return true;
    return false;
}

// The folder that holds the instance locks: the settings folder when one is named, else the user's runtime
// folder, else a private folder of the user's under /tmp.
std::string LockFolder() {
    if (const char* w = w16::environment::Variable("W16_WINDIR")) return w;
    if (const char* r = w16::environment::Variable("XDG_RUNTIME_DIR")) return r;
    const std::string dir = "/tmp/w16-" + std::to_string(getuid());
    mkdir(dir.c_str(), 0700);
    struct stat st{};
    // Refuse a folder that someone else made for us, or a link planted in its place.
    if (lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid()) return "";
    return dir;
}

// Another instance runs when the program's lock is held. The lock is kept until the process ends.
HINSTANCE PreviousInstance(const std::string& module) {
    const std::string folder = LockFolder();
    if (folder.empty()) return 0;
    const std::string path = folder + "/." + module + ".instance";
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return 0;  // no lock can be had: take this one as the only instance
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) return 0;
    close(fd);
    return errno == EWOULDBLOCK ? w16::handles::kPreviousInstance : 0;
}

std::string ModuleName(const char* argv0) {
    if (const w16::resources::Table* t = w16::resources::Program(); t && t->moduleName) return t->moduleName;
    const char* slash = std::strrchr(argv0, '/');
    return slash ? slash + 1 : argv0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string text = ArgumentText(argc, argv);
    const w16::display::Mode mode = StartsSaver(text) ? w16::display::Mode::Saver : w16::display::Mode::Configure;

    std::unique_ptr<w16::display::Display> display = w16::display::CreateFromEnvironment();
    if (!display || !display->Open(mode)) return kNoDisplay;
    w16::user::OpenDesktop(*display, mode);

    const HINSTANCE previous = PreviousInstance(ModuleName(argv[0]));
    std::vector<char> commandLine(text.begin(), text.end());
    commandLine.push_back('\0');
    const int16_t result = WinMain(w16::kProgramInstance, previous, commandLine.data(), SW_SHOWNORMAL);

    w16::user::CloseDesktop();
    return static_cast<uint16_t>(result) & 0xFF;
}
