// The real screen, chosen as it opens: SDL's display (sdl_display.h), or for a full-screen saver that SDL
// would show on a Wayland compositor the display's own Wayland client (wayland/wayland_display.h), which
// needs none of the OpenGL that SDL loads for every window there. Everything else goes to the one chosen.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "w16/display/display.h"

namespace w16::display::sdl {

class RealScreen final : public Display {
public:
    const char* Name() const override { return "sdl"; }
    bool Open(Mode mode) override;
    Canvas& Screen() override { return chosen_->Screen(); }
    std::vector<Rect> Monitors() const override { return chosen_->Monitors(); }
    void Damage(const Rect& rect) override { chosen_->Damage(rect); }
    uint32_t Now() const override { return chosen_ ? chosen_->Now() : 0; }
    bool PollEvent(InputEvent& event) override { return chosen_ && chosen_->PollEvent(event); }
    bool Wait(uint32_t deadline) override { return chosen_ && chosen_->Wait(deadline); }
    void CursorPos(int& x, int& y) const override;
    void WarpCursor(int x, int y) override;
    void ShowCursor(bool visible) override;
    bool CursorKnown() const override { return !chosen_ || chosen_->CursorKnown(); }
    void EnableIme(bool enable) override;
    void SetTitle(const std::string& title) override;
    void SetIcon(int width, int height, const std::vector<uint32_t>& argb) override;
    std::string Desktop() const override { return chosen_ ? chosen_->Desktop() : ""; }

private:
    std::unique_ptr<Display> chosen_;
};

}  // namespace w16::display::sdl
