// The help window: one for the program, on the platform's screen beside whatever asked for help, never modal.
// A strip across its top holds its Close button; below it the topic's title and paragraphs, wrapped to the
// window's width, with a scroll bar at the right when the topic is longer than the window.
//
// - Up and Down scroll a line, Page Up and Page Down (and Space) a window's height, Home and End to the ends;
//   the scroll bar's arrows a line and its track a page, repeating while held; its thumb follows a drag; the
//   middle button (a turn of the wheel) three lines on.
// - Enter, Esc, C (with or without Alt), the Close button and the system menu's Close close it.
#pragma once

#include <w16/w16.h>

#include "w16/formats/help_file.h"

namespace w16::help {

// Shows `topic` from its first line in the help window, which is made when there is none, and activates it.
// False when the window cannot be made.
bool ShowTopic(const Topic& topic);

// Closes the help window, when there is one.
void CloseViewer();

// The help window, or 0.
HWND ViewerWindow();

// The help window as it stands, in its client coordinates: where its parts are and which lines show. All
// zero without a window. For the tests, which click its parts and follow its scrolling.
struct ViewerState {
    RECT closeButton{};
    RECT text{};
    RECT scrollBar{};   // empty when the topic fits the window
    int thumbTop = -1;  // the thumb's top line, in scroll-bar rows
    int firstLine = 0;
    int lines = 0;      // the topic's lines, its title and the blank lines between paragraphs counted
    int pageLines = 0;  // how many show at once
};
ViewerState CurrentViewer();

}  // namespace w16::help
