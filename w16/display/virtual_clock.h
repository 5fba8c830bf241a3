// A clock that moves only while the program waits, and only as far as it is told: time is given in spans (a
// headless script's `wait MS`, the web page's test hook), and the program's own waits use a span up, deadline by
// deadline, so that every timer falls due exactly when it is scheduled however long the program takes to
// draw. The headless display runs on it always; the web page when its test hook asks for it.
#pragma once

#include <algorithm>
#include <cstdint>

#include "w16/display/display.h"

namespace w16::display {

class VirtualClock {
public:
    uint32_t Now() const { return now_; }
    void Reset() { *this = VirtualClock{}; }

    // A span of `ms` begins now. The clock never reaches the value that means "forever".
    void Give(uint32_t ms) {
        spanEnd_ = static_cast<uint32_t>(std::min<uint64_t>(uint64_t{now_} + ms, Display::kForever - 1));
        giving_ = true;
    }
    // Whether some of the span is left to use.
    bool Giving() const { return giving_; }

    // A wait for `deadline` (Display::kForever: for input alone) uses the span up to the deadline, or the rest
    // of it; the span ends when it is used up.
    void Use(uint32_t deadline) {
        now_ = std::max(now_, deadline == Display::kForever ? spanEnd_ : std::min(deadline, spanEnd_));
        if (now_ >= spanEnd_) giving_ = false;
    }

    // Straight to `deadline`: a program with no input ever runs freely from timer to timer.
    void Reach(uint32_t deadline) { now_ = std::max(now_, deadline); }

private:
    uint32_t now_ = 0;
    uint32_t spanEnd_ = 0;
    bool giving_ = false;
};

}  // namespace w16::display
