/*
 * Open picks one of two displays from the mode and the environment, and the other methods pass
 * their calls on to it. Screen, Monitors and Damage do so without a check, so they need a
 * successful Open first.
 */
#include "w16/display/sdl/real_screen.h"

#include "w16/display/backends.h"
#include "w16/display/sdl/drivers.h"
#include "w16/display/sdl/sdl_display.h"
#include "w16/kernel/environment.h"

namespace w16::display {

std::unique_ptr<Display> CreateSdl() { return std::make_unique<sdl::RealScreen>(); }

}  // namespace w16::display

namespace w16::display::sdl {

namespace {

// A saver of its own (not in xscreensaver's window, which is X11's) where SDL would try Wayland first.
bool OwnWaylandSaver(Mode mode) {
    using environment::Variable;
    // Configure mode and a saver in xscreensaver's window go to SDL's display, whichever driver
    // comes first.
    if (mode != Mode::Saver || Variable("XSCREENSAVER_WINDOW")) return false;
    const char* requested = Variable("SDL_VIDEODRIVER");
    return FirstDriverIs(VideoDrivers(requested ? requested : "", Variable("DISPLAY"), Variable("WAYLAND_DISPLAY")),
                         "wayland");
}

}  // namespace

bool RealScreen::Open(Mode mode) {
    if (chosen_) return chosen_->Open(mode);
    chosen_ = OwnWaylandSaver(mode) ? CreateWaylandSaver() : std::make_unique<SdlDisplay>();
    if (chosen_->Open(mode)) return true;
    // A display that failed to open is dropped, so the next Open chooses afresh and the checked
    // methods find none.
    chosen_.reset();
    return false;
}

void RealScreen::CursorPos(int& x, int& y) const {
    // Set first, so that the caller reads 0,0 while no display is chosen.
    x = y = 0;
    if (chosen_) chosen_->CursorPos(x, y);
}

void RealScreen::WarpCursor(int x, int y) {
    if (chosen_) chosen_->WarpCursor(x, y);
}

void RealScreen::ShowCursor(bool visible) {
    if (chosen_) chosen_->ShowCursor(visible);
}

void RealScreen::EnableIme(bool enable) {
    if (chosen_) chosen_->EnableIme(enable);
}

void RealScreen::SetTitle(const std::string& title) {
    if (chosen_) chosen_->SetTitle(title);
}

void RealScreen::SetIcon(int width, int height, const std::vector<uint32_t>& argb) {
    if (chosen_) chosen_->SetIcon(width, height, argb);
}

}  // namespace w16::display::sdl
