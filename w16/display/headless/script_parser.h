// The headless display's input script: one command a line, parsed from memory into commands that the
// display then runs as its virtual clock moves.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "w16/display/display.h"

namespace w16::display::headless {

struct Command {
    enum class Kind : uint8_t {
        Wait,        // ms
        Key,         // vk, modifiers: press and release
        KeyDown,     // vk, modifiers
        KeyUp,       // vk, modifiers
        Type,        // text: code page 932 bytes
        Move,        // x, y
        Click,       // button; x, y when hasPosition
        ButtonDown,  // button
        ButtonUp,    // button
        Deactivate,
        Activate,
        SysCommand,  // command
        Capture,     // path
        Windows,     // path
        Quit,
        Pause,     // until an end signal comes, the clock standing still
        Monitors,  // monitors: the screen's new layout, the primary monitor first
    };
    Kind kind = Kind::Wait;
    int line = 0;  // 1-based, for messages
    uint32_t ms = 0;
    uint16_t vk = 0;
    uint8_t modifiers = 0;
    std::string text;
    bool hasPosition = false;
    int x = 0;
    int y = 0;
    Button button = Button::Left;
    uint16_t command = 0;
    std::string path;
    std::vector<Rect> monitors;
};

struct ScriptError {
    int line = 0;
    std::string message;
};

// The longest wait one command may ask for, and the largest coordinate.
constexpr uint32_t kMaxWaitMs = 0x7FFFFFFF;
constexpr int kMaxCoordinate = 32767;

// Parses the whole script. On the first bad line returns false with its line number and what is wrong;
// `commands` then holds the lines before it.
bool ParseScript(std::string_view text, std::vector<Command>& commands, ScriptError& error);

}  // namespace w16::display::headless
