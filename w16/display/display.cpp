#include "w16/display/display.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "w16/display/backends.h"

namespace w16::display {

#if W16_WITH_SDL
namespace {

bool Set(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

}  // namespace
#endif

std::unique_ptr<Display> CreateFromEnvironment() {
    const char* chosen = std::getenv("W16_DISPLAY");
    if (chosen && *chosen) {
        if (std::strcmp(chosen, "headless") == 0) return CreateHeadless();
#if W16_WITH_SDL
        if (std::strcmp(chosen, "sdl") == 0) return CreateSdl();
#endif
        std::fprintf(stderr, "W16_DISPLAY=%s: no such display (choose headless"
#if W16_WITH_SDL
                             " or sdl"
#endif
                             ")\n",
                     chosen);
        return nullptr;
    }
#if W16_WITH_SDL
    // A real screen whenever there is one; the headless display serves the tests and machines without one.
    if (Set("DISPLAY") || Set("WAYLAND_DISPLAY") || Set("XSCREENSAVER_WINDOW")) return CreateSdl();
#endif
    return CreateHeadless();
}

}  // namespace w16::display
