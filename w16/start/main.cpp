// The platform's start-up: what happens between the process starting and the program's WinMain, and after it
// returns. It takes the options that a host screen saver adds for its own display (as X toolkits take
// -display), joins the remaining arguments with single blanks into the argument text, finds out whether
// another instance of the program runs on the display's desktop, opens the display and calls WinMain once.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <w16/w16.h>

#include "w16/display/display.h"
#include "w16/kernel/exit_status.h"
#include "w16/kernel/handle_ranges.h"
#include "w16/kernel/instance_lock.h"
#include "w16/kernel/resources.h"
#include "w16/user/core/desktop.h"

namespace {

std::string ArgumentText(int argc, char** argv) {
    std::string text;
    bool any = false;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        if (std::strcmp(a, "-root") == 0 || std::strcmp(a, "--root") == 0) continue;
        if ((std::strcmp(a, "-window-id") == 0 || std::strcmp(a, "--window-id") == 0) && i + 1 < argc) {
            // The host screen saver's window to draw into (its preview pane, or its full-screen window).
            w16::display::SetHostWindowOption(a);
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
    if (!display || !display->Open(mode)) return w16::kExitNoDisplay;
    w16::user::OpenDesktop(*display, mode);

    const HINSTANCE previous =
        w16::AnotherInstanceRuns(ModuleName(argv[0]), display->Desktop()) ? w16::handles::kPreviousInstance : 0;
    std::vector<char> commandLine(text.begin(), text.end());
    commandLine.push_back('\0');
    const int16_t result = WinMain(w16::kProgramInstance, previous, commandLine.data(), SW_SHOWNORMAL);

    w16::user::CloseDesktop();
    const int status = static_cast<uint16_t>(result) & 0xFF;
#ifdef __EMSCRIPTEN__
    // A program that has waited in a web page returns from here to the browser, not to the runtime that
    // called main: only exit() tells the page that it has ended, and how.
    display.reset();
    std::exit(status);
#endif
    return status;
}
