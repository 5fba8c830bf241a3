#include "w16/display/display.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "w16/display/backends.h"
#include "w16/kernel/environment.h"
#include "w16/kernel/say.h"

namespace w16::display {

namespace {

std::string hostWindowOption;

}  // namespace

std::vector<Rect> Display::Monitors() const { return {const_cast<Display*>(this)->Screen().Bounds()}; }

void SetHostWindowOption(const std::string& option) { hostWindowOption = option; }

std::string HostWindowAsGiven() {
    const char* value = environment::Variable("XSCREENSAVER_WINDOW");
    const std::string id = value ? value : "";
    return hostWindowOption.empty() ? "XSCREENSAVER_WINDOW=" + id : hostWindowOption + " " + id;
}

std::unique_ptr<Display> CreateFromEnvironment() {
#if W16_WITH_WEB
    // A program built for the browser has the page it runs in, and no other screen.
    return CreateWeb();
#else
    using environment::Variable;
    if (const char* chosen = Variable("W16_DISPLAY")) {
        if (std::strcmp(chosen, "headless") == 0) return CreateHeadless();
#if W16_WITH_SDL
        if (std::strcmp(chosen, "sdl") == 0) return CreateSdl();
#endif
        std::fprintf(stderr,
                     "W16_DISPLAY=%s: no such display (choose headless"
#if W16_WITH_SDL
                     " or sdl"
#endif
                     ")\n",
                     chosen);
        return nullptr;
    }
#if W16_WITH_SDL
    // A real screen whenever there is one. The headless display is for tests and previews, which name it.
    if (Variable("DISPLAY") || Variable("WAYLAND_DISPLAY") || Variable("XSCREENSAVER_WINDOW")) return CreateSdl();
#endif
    Say("no screen to show on: DISPLAY and WAYLAND_DISPLAY are not set (W16_DISPLAY=headless "
        "runs on the headless display, with its input script in W16_SCRIPT)");
    return nullptr;
#endif
}

}  // namespace w16::display
