// Shared by the headless display's tests: a display opened on a script in memory, and events written as
// short text so that sequences compare as tables.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "w16/display/headless/headless.h"

namespace w16::display::headless::testing {

inline std::unique_ptr<Headless> OpenScript(const std::string& script, int width = 64, int height = 48) {
    Settings settings;
    settings.width = width;
    settings.height = height;
    settings.hasScript = true;
    settings.script = script;
    settings.scriptName = "test.script";
    auto display = Create(settings);
    EXPECT_TRUE(display->Open(Mode::Saver));
    return display;
}

inline std::string Describe(const InputEvent& e) {
    using Kind = InputEvent::Kind;
    char text[64];
    const char* buttons[] = {"left", "right", "middle"};
    switch (e.kind) {
        case Kind::KeyDown: std::snprintf(text, sizeof text, "KeyDown %u m%u", e.vk, e.modifiers); break;
        case Kind::KeyUp: std::snprintf(text, sizeof text, "KeyUp %u m%u", e.vk, e.modifiers); break;
        case Kind::Char: std::snprintf(text, sizeof text, "Char %02X m%u", e.ch, e.modifiers); break;
        case Kind::MouseMove: std::snprintf(text, sizeof text, "Move %d %d", e.x, e.y); break;
        case Kind::ButtonDown:
            std::snprintf(text, sizeof text, "Down %s %d %d", buttons[static_cast<int>(e.button)], e.x, e.y);
            break;
        case Kind::ButtonUp:
            std::snprintf(text, sizeof text, "Up %s %d %d", buttons[static_cast<int>(e.button)], e.x, e.y);
            break;
        case Kind::Deactivate: return "Deactivate";
        case Kind::Activate: return "Activate";
        case Kind::SysCommand: std::snprintf(text, sizeof text, "SysCommand %04X", e.command); break;
        case Kind::Quit: return "Quit";
        case Kind::DisplayChanged: return "DisplayChanged";
    }
    return text;
}

// Every event queued now, without waiting.
inline std::vector<std::string> Drain(Display& display) {
    std::vector<std::string> events;
    InputEvent event;
    while (display.PollEvent(event)) events.push_back(Describe(event));
    return events;
}

// The events of the whole script: waits until each next event, to the first Quit.
inline std::vector<InputEvent> RunToQuit(Display& display) {
    std::vector<InputEvent> events;
    for (;;) {
        EXPECT_TRUE(display.Wait(Display::kForever));
        InputEvent event;
        while (display.PollEvent(event)) {
            events.push_back(event);
            if (event.kind == InputEvent::Kind::Quit) return events;
        }
    }
}

}  // namespace w16::display::headless::testing
