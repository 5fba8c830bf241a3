// KUNURA's own tick at 1920 x 1080 with twenty figures: its window procedure on WM_TIMER.
#include <benchmark/benchmark.h>

#include "saver_tick.h"

namespace {

void BM_KunuraSaverTick20(benchmark::State& state) {
    // [ScreenSaver.Kunura] あたまかず=20, in code page 932.
    tick_bench::MeasureSaverTick(state, "[ScreenSaver.Kunura]\r\n\x82\xa0\x82\xbd\x82\xdc\x82\xa9\x82\xb8=20\r\n", 20);
}
BENCHMARK(BM_KunuraSaverTick20);

}  // namespace
