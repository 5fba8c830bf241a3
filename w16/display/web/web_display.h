// The web page's display: the screen is an HTML canvas of the page, which each wait sends the changed
// rectangles of the tile canvas; input comes from the page's DOM events, translated as every real screen's
// is; the clock is real time, or, when the page's test hook asks for it, the virtual clock the headless
// display runs on. Waiting yields to the browser (page.h), so the platform's message loops stay as they are.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "w16/display/canvas.h"
#include "w16/display/damage.h"
#include "w16/display/display.h"
#include "w16/display/input_translator.h"
#include "w16/display/virtual_clock.h"

namespace w16::display::web {

class WebDisplay final : public Display {
public:
    const char* Name() const override { return "web"; }
    bool Open(Mode mode) override;
    Canvas& Screen() override { return screen_; }
    void Damage(const Rect& rect) override { damage_.Add(rect, screen_.Width(), screen_.Height()); }
    uint32_t Now() const override;
    bool PollEvent(InputEvent& event) override;
    bool Wait(uint32_t deadline) override;
    void CursorPos(int& x, int& y) const override;
    void WarpCursor(int x, int y) override;
    void ShowCursor(bool visible) override;
    bool CursorKnown() const override { return translator_.CursorKnown(); }
    void EnableIme(bool enable) override;
    void SetTitle(const std::string& title) override;
    // One page, one desktop: the page runs one program at a time.
    std::string Desktop() const override { return "web"; }

private:
    void Present();
    void Drain();  // takes the page's reports into queue_

    Canvas screen_;
    DamageList damage_;
    std::vector<uint8_t> scratch_;
    InputTranslator translator_;
    std::deque<InputEvent> queue_;
    bool virtual_ = false;
    VirtualClock clock_;
    double start_ = 0;  // the page's clock when the display opened
};

}  // namespace w16::display::web
