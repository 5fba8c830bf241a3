// The headless screen that the host's window tests run on, attached once for the whole test program as the
// platform's start-up would attach it.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "w16/display/headless/headless.h"
#include "w16/user/core/desktop.h"

inline w16::display::headless::Headless& HostScreen() {
    static std::unique_ptr<w16::display::headless::Headless> screen = [] {
        w16::display::headless::Settings settings;
        settings.width = 640;
        settings.height = 480;
        auto display = w16::display::headless::Create(settings);
        EXPECT_TRUE(display->Open(w16::display::Mode::Saver));
        w16::user::OpenDesktop(*display, w16::display::Mode::Saver);
        return display;
    }();
    return *screen;
}

// Throws away every message waiting for the program, so that one test's leftovers do not meet the next.
// Windows that need painting are painted, for a WM_PAINT comes back until they are.
inline void DropMessages() {
    MSG msg;
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_PAINT) DispatchMessage(&msg);
    }
}
