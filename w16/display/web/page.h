// The calls between the program and its page (page.js): the canvas, the page's input reports, waiting, the
// cursor and the input method, and the settings folder that the browser keeps. Built for the browser alone.
#pragma once

#include <cstdint>
#include <string>

#include "w16/display/display.h"
#include "w16/display/web/page_report.h"

namespace w16::display::web::page {

// What the page gives the program when its screen opens.
struct Opening {
    int width = 0;
    int height = 0;
    int scale = 1;              // each screen pixel shows as scale × scale CSS pixels
    bool virtualClock = false;  // the page's test hook gives the time (never unless asked for)
    bool cursorKnown = false;   // where the pointer is, in the canvas's CSS pixels, when known
    int cursorX = 0;
    int cursorY = 0;
};

// Makes the canvas for `mode` and tells its size.
Opening Open(Mode mode);

void Fill(int x, int y, int width, int height, uint32_t colour);
void Put(int x, int y, int width, int height, const uint8_t* rgba);

// The next input report the page holds; false when it holds none. `time` is its time in milliseconds on
// the page's clock (performance.now()).
bool Next(PageReport& report, double& time);

// Yields to the browser until the page holds a report or time is given, or `timeout` milliseconds have passed
// (negative: no limit). The program's blocking loops stay as they are: Asyncify saves their stack here and
// winds it up again when the page wakes it.
void Wait(double timeout);

// The page's clock, in milliseconds.
double Clock();

// The milliseconds the test hook has given since last asked, or -1 when it has given none.
double TakeGivenTime();

void ShowCursor(bool visible);
void EnableIme(bool enable);
void SetTitle(const std::string& utf8);

// Copies the settings folder into the browser's storage; false, with the reason, when the browser refuses.
bool KeepSettings(std::string* error);

}  // namespace w16::display::web::page
