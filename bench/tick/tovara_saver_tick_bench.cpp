// TOVARA's own tick at 1920 x 1080 with the default settings: its window procedure on WM_TIMER, five figures.
#include <benchmark/benchmark.h>

#include "saver_tick.h"

namespace {

void BM_TovaraSaverTick(benchmark::State& state) { tick_bench::MeasureSaverTick(state, "", 5); }
BENCHMARK(BM_TovaraSaverTick);

// The same with the message on: now and then a tick also shows or blacks out the text.
void BM_TovaraSaverTickWithMessage(benchmark::State& state) {
    // [ScreenSaver.Tovara] 伝言機能=1, in code page 932.
    tick_bench::MeasureSaverTick(state, "[ScreenSaver.Tovara]\r\n\x93\x60\x8c\xbe\x8b\x40\x94\x5c=1\r\n", 5);
}
BENCHMARK(BM_TovaraSaverTickWithMessage);

}  // namespace
