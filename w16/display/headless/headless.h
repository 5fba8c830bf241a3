// The headless display beyond the display contract: its settings, made from the environment or given by a
// test, and the state that only tests read (the cursor's visibility, the input-method switch, what was
// presented).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "w16/display/display.h"
#include "w16/display/screen_size.h"

namespace w16::display::headless {

struct Settings {
    int width = kDefaultScreenWidth;
    int height = kDefaultScreenHeight;
    // Without a script (only a test's or a benchmark's own display) the program gets no input ever, and the
    // clock runs freely from deadline to deadline.
    bool hasScript = false;
    std::string script;                 // the script's bytes
    std::string scriptName = "script";  // how messages name it: the file's path
    std::string penLog;                 // non-empty: pen services offered, each call logged to this file
};

// W16_SCREEN=WxH (default 640x480), W16_SCRIPT=FILE (read here, and required), W16_PEN_LOG=FILE. On a bad
// or missing value writes one line to stderr and returns false.
bool SettingsFromEnvironment(Settings& settings);

class Headless : public Display {
public:
    virtual bool CursorVisible() const = 0;  // as ShowCursor left it; shown at first
    virtual bool ImeEnabled() const = 0;     // as EnableIme left it; enabled at first
    virtual const std::string& Title() const = 0;
    // The program's icon as SetIcon gave it: width × height pixels of 0xAARRGGBB, none until then.
    virtual const std::vector<uint32_t>& Icon(int& width, int& height) const = 0;
    // Damaged rectangles (clipped to the screen) that the waits so far have presented, and those damaged
    // since the last wait.
    virtual uint64_t PresentedRects() const = 0;
    virtual const std::vector<Rect>& PendingDamage() const = 0;
    // Every command of the script has run (or there is no script).
    virtual bool ScriptFinished() const = 0;
};

// A headless display that takes `settings` in place of the environment's.
std::unique_ptr<Headless> Create(Settings settings);

// The headless display behind `display`; null for another backend.
Headless* AsHeadless(Display& display);

}  // namespace w16::display::headless
