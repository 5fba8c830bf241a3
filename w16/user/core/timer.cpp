// Timers. A timer that falls due makes one WM_TIMER ready (never more than one waits per timer, as on the
// platform); the next period starts when that message is taken from the queue.
#include <string>
#include <vector>

#include "w16/kernel/faults.h"
#include "w16/user/core/timer.h"
#include "w16/user/core/window.h"

namespace w16::user {

namespace {

struct Timer {
    HWND window;
    UINT id;
    UINT elapse;
    TIMERPROC procedure;
    uint32_t due;
};

std::vector<Timer> timers;
UINT nextThreadTimerId = 1;

// The platform's timers run on its system timer, which ticks about every 55 ms (18.2 times a second): no
// timer falls due more often than that, and a longer interval stays as asked.
constexpr UINT kSystemTimerTick = 55;

// Due times are compared as distances from now, so the 32-bit clock may wrap.
bool IsDue(uint32_t due, uint32_t now) { return static_cast<int32_t>(now - due) >= 0; }

}  // namespace

size_t LiveTimerCount() { return timers.size(); }

bool TakeTimerMessage(MSG& message, HWND filter, UINT first, UINT last) {
    if (!(first == 0 && last == 0) && (WM_TIMER < first || WM_TIMER > last)) return false;
    const uint32_t now = GetTickCount();
    Timer* chosen = nullptr;
    for (Timer& t : timers) {
        if (!IsDue(t.due, now)) continue;
        if (filter && t.window != filter && !IsChild(filter, t.window)) continue;
        if (!chosen || static_cast<int32_t>(t.due - chosen->due) < 0) chosen = &t;
    }
    if (!chosen) return false;
    chosen->due = now + chosen->elapse;
    message = MSG{chosen->window,
                  WM_TIMER,
                  static_cast<WPARAM>(chosen->id),
                  reinterpret_cast<LPARAM>(chosen->procedure),
                  now,
                  {}};
    return true;
}

uint32_t NextTimerDue() {
    if (timers.empty()) return display::Display::kForever;
    const uint32_t now = GetTickCount();
    uint32_t best = timers.front().due;
    for (const Timer& t : timers)
        if (static_cast<int32_t>(t.due - best) < 0) best = t.due;
    // A timer already due is ready now; a deadline in the past would be taken as the far future.
    if (IsDue(best, now)) return now;
    return best;
}

void ForgetTimersFor(HWND window) {
    std::erase_if(timers, [window](const Timer& t) { return t.window == window && window != 0; });
}

}  // namespace w16::user

using namespace w16::user;

UINT SetTimer(HWND window, UINT id, UINT elapse, TIMERPROC procedure) {
    if (window && !FindLive(window)) return 0;
    // The platform has few timers to give; W16_FAIL=SetTimer:ID plays one that is not to be had.
    if (w16::faults::ShouldFail("SetTimer", std::to_string(id))) return 0;
    const UINT period = elapse < kSystemTimerTick ? kSystemTimerTick : elapse;
    const uint32_t due = GetTickCount() + period;
    if (window) {
        for (Timer& t : timers) {
            if (t.window == window && t.id == id) {
                t.elapse = period;
                t.procedure = procedure;
                t.due = due;
                return id == 0 ? 1 : id;
            }
        }
        timers.push_back(Timer{window, id, period, procedure, due});
        return id == 0 ? 1 : id;
    }
    // A timer without a window needs a procedure and gets an identifier of its own.
    if (!procedure) return 0;
    const UINT made = nextThreadTimerId++;
    timers.push_back(Timer{0, made, period, procedure, due});
    return made;
}

BOOL KillTimer(HWND window, UINT id) {
    const size_t before = timers.size();
    std::erase_if(timers, [&](const Timer& t) { return t.window == window && t.id == id; });
    return timers.size() != before ? TRUE : FALSE;
}
