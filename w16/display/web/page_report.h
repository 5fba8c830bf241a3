// What the page reports of its input: each DOM event that the program takes, in the fields the page fills in
// (page.js writes them in this order), and the input events each becomes.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "w16/display/input_translator.h"

namespace w16::display::web {

struct PageReport {
    enum Kind : int32_t {
        kNone = 0,
        kKeyDown = 1,  // text: the key's code ("KeyA"); letter: the character its key value types, when one
        kKeyUp = 2,
        kText = 3,        // text: committed text (typed, or an input method's composition), UTF-8
        kMotion = 4,      // x, y: the pointer in the canvas's CSS pixels
        kButtonDown = 5,  // button (the DOM's: 0 left, 1 middle, 2 right), x, y
        kButtonUp = 6,
        kWheel = 7,  // dx, dy
        kFocus = 8,  // x: 1 gained, 0 lost
        kClose = 9,  // the page closes the program (the desktop's close box)
    };
    static constexpr int kFields = 8;  // kind, modifiers, x, y, button, dx, dy, letter

    Kind kind = kNone;
    uint8_t modifiers = 0;  // Modifier bits: the DOM event's shiftKey, ctrlKey, altKey
    int x = 0;
    int y = 0;
    int button = 0;
    int dx = 0;
    int dy = 0;
    char32_t letter = 0;
    std::string text;

    // From the fields as the page wrote them.
    static PageReport FromFields(const int32_t (&fields)[kFields], std::string text);
};

// Appends the input events that `report` stands for, at `time` on the display's clock.
void Translate(const PageReport& report, uint32_t time, InputTranslator& translator, std::deque<InputEvent>& out);

}  // namespace w16::display::web
