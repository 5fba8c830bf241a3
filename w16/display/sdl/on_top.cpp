#include "w16/display/sdl/on_top.h"

#include <algorithm>

#include "w16/display/sdl/x11.h"

namespace w16::display::sdl {

void OnTop::Covered(uint32_t now) {
    if (!window_) return;
    // Covered again within the gap after a raise: the other window answers the saver's raises with its own.
    if (!due_) gap_ = raisedOnce_ && now - raised_ <= 2 * gap_ ? std::min(2 * gap_, kLongestGapMs) : kGapMs;
    due_ = true;
}

void OnTop::Keep(uint32_t now) {
    if (!due_ || (raisedOnce_ && now - raised_ < gap_)) return;
    x11::Raise(window_);
    raised_ = now;
    raisedOnce_ = true;
    due_ = false;
}

}  // namespace w16::display::sdl
