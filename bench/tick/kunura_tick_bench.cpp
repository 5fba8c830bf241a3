// KUNURA's tick at 1920 x 1080 with its most figures: twenty 32 x 108 figures in twenty columns, each copied
// and its vacated 3-row strip blacked out. The floor does it with plain row copies; the drawing calls do it
// as the saver's step does.
#include <benchmark/benchmark.h>

#include <array>

#include "tick_harness.h"

namespace {

using tick_bench::kScreenHeight;
using tick_bench::kScreenWidth;
using tick_bench::kStep;

constexpr int kColumns = 20;
constexpr int kWidth = 32;
constexpr int kHeight = 108;
constexpr int kFrames = 4;
const char* const kFrameNames[kFrames] = {"KUNURA1_DIB", "KUNURA2_DIB", "KUNURA3_DIB", "KUNURA4_DIB"};

// The columns as the saver lays them out, alternate columns in opposite directions. The figures stay wholly
// on the screen, so that the floor needs no clipping: a figure that reaches an edge starts again at the other.
struct Columns {
    std::array<int, kColumns> x{};
    std::array<int, kColumns> y{};
    int tick = 0;
    Columns() {
        for (int i = 0; i < kColumns; ++i) {
            x[i] = (2 * i + 1) * kScreenWidth / (2 * kColumns) - kWidth / 2;
            y[i] = i % 2 == 0 ? kStep : kScreenHeight - kHeight - kStep;
        }
    }
    // Moves column i and answers the strip it leaves.
    RECT Move(int i) {
        const bool down = i % 2 == 0;
        y[i] += down ? kStep : -kStep;
        if (y[i] > kScreenHeight - kHeight) y[i] = kStep;
        if (y[i] < kStep) y[i] = kScreenHeight - kHeight - kStep;
        const int top = down ? y[i] - kStep : y[i] + kHeight;
        return RECT{static_cast<int16_t>(x[i]), static_cast<int16_t>(top), static_cast<int16_t>(x[i] + kWidth),
                    static_cast<int16_t>(top + kStep)};
    }
};

void BM_KunuraTickFloor(benchmark::State& state) {
    std::array<tick_bench::Sprite, kFrames> sprites;
    for (int f = 0; f < kFrames; ++f) sprites[f] = tick_bench::DecodedSprite(kFrameNames[f]);
    tick_bench::PlainScreen screen;
    Columns columns;
    for (auto _ : state) {
        const tick_bench::Sprite& sprite = sprites[columns.tick++ % kFrames];
        for (int i = 0; i < kColumns; ++i) {
            const RECT strip = columns.Move(i);
            tick_bench::PlainStep(screen, sprite, columns.x[i], columns.y[i], strip);
        }
        benchmark::DoNotOptimize(screen.pixels.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kColumns);
}
BENCHMARK(BM_KunuraTickFloor);

void BM_KunuraTickGdi(benchmark::State& state) {
    const HWND window = tick_bench::FullScreenWindow();
    std::array<HBITMAP, kFrames> bitmaps{};
    for (int f = 0; f < kFrames; ++f) bitmaps[f] = LoadBitmap(w16::kProgramInstance, kFrameNames[f]);
    Columns columns;
    int failed = 0;
    for (auto _ : state) {
        const HBITMAP bitmap = bitmaps[columns.tick++ % kFrames];
        for (int i = 0; i < kColumns; ++i) {
            const RECT strip = columns.Move(i);
            failed += !tick_bench::GdiStep(window, bitmap, static_cast<int16_t>(columns.x[i]),
                                           static_cast<int16_t>(columns.y[i]), strip);
        }
        tick_bench::Present();
    }
    if (failed) state.SkipWithError("a drawing call failed");
    state.SetItemsProcessed(state.iterations() * kColumns);
    for (HBITMAP b : bitmaps) DeleteObject(b);
}
BENCHMARK(BM_KunuraTickGdi);

}  // namespace
