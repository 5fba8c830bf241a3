// The saver's own tick: its window procedure on WM_TIMER, on the saver window that the host creates at the
// start of saver mode, on the 1920 x 1080 headless screen. Settings come from a control.ini of the bench's own.
#pragma once

#include <w16/w16.h>

#include <string>

#include <benchmark/benchmark.h>

namespace tick_bench {

// Writes `profile` (code page 932 bytes) as control.ini in a fresh settings folder, then creates the saver
// window as the host does in saver mode. Answers the window, or 0 when it could not be made.
HWND StartSaver(const std::string& profile);

// Starts the saver with `profile` and measures its tick: WM_TIMER to its window procedure, then the present
// that the message loop makes before it waits. `figures` counts the steps per tick.
void MeasureSaverTick(benchmark::State& state, const std::string& profile, int figures);

}  // namespace tick_bench
