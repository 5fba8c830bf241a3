// The 1920 x 1080 headless screen that the dialog benchmarks run on, opened and attached once for the
// program in saver mode, as the start-up of a saver attaches its screen.
#pragma once

#include <cstdlib>
#include <memory>

#include "w16/display/headless/headless.h"
#include "w16/user/core/desktop.h"

inline w16::display::headless::Headless& Screen() {
    static std::unique_ptr<w16::display::headless::Headless> screen = [] {
        w16::display::headless::Settings settings;
        settings.width = 1920;
        settings.height = 1080;
        auto display = w16::display::headless::Create(settings);
        if (!display->Open(w16::display::Mode::Saver)) std::exit(1);
        w16::user::OpenDesktop(*display, w16::display::Mode::Saver);
        return display;
    }();
    return *screen;
}
