// TOVARA's own tick at 1920 x 1080 with the default settings: its window procedure on WM_TIMER, five figures.
#include <benchmark/benchmark.h>

#include "saver_tick.h"
#include "tick_harness.h"

namespace {

void BM_TovaraSaverTick(benchmark::State& state) {
    const HWND saver = tick_bench::StartSaver("");
    if (!saver) {
        state.SkipWithError("the saver window could not be made");
        return;
    }
    for (auto _ : state) {
        SendMessage(saver, WM_TIMER, 200, 0);
        tick_bench::Present();
    }
    state.SetItemsProcessed(state.iterations() * 5);
}
BENCHMARK(BM_TovaraSaverTick);

// The same with the message on: a tick that shows or blacks out the text now and then.
void BM_TovaraSaverTickWithMessage(benchmark::State& state) {
    // [ScreenSaver.Tovara] 伝言機能=1, in code page 932.
    const HWND saver = tick_bench::StartSaver("[ScreenSaver.Tovara]\r\n\x93\x60\x8c\xbe\x8b\x40\x94\x5c=1\r\n");
    if (!saver) {
        state.SkipWithError("the saver window could not be made");
        return;
    }
    for (auto _ : state) {
        SendMessage(saver, WM_TIMER, 200, 0);
        tick_bench::Present();
    }
    state.SetItemsProcessed(state.iterations() * 5);
}
BENCHMARK(BM_TovaraSaverTickWithMessage);

}  // namespace
