#include "w16/display/sdl/on_top.h"

#include "w16/display/sdl/x11.h"

namespace w16::display::sdl {

void OnTop::Keep(uint32_t now) {
    if (!due_ || (raised_ != 0 && now - raised_ < kGapMs)) return;
    x11::Raise(window_);
    raised_ = now;
    due_ = false;
}

}  // namespace w16::display::sdl
