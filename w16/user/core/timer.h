// Timers, as the message queue takes their messages.
#pragma once

#include <cstddef>
#include <cstdint>

#include <w16/w16.h>

namespace w16::user {

bool TakeTimerMessage(MSG& message, HWND filter, UINT first, UINT last);
// When the next timer falls due; display::Display::kForever when no timer runs.
uint32_t NextTimerDue();
void ForgetTimersFor(HWND window);
// How many timers run, for leak checks.
size_t LiveTimerCount();

}  // namespace w16::user
