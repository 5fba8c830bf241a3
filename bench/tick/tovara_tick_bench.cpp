// TOVARA's tick at 1920 x 1080: five 48 x 48 figures on five lanes, each copied and its vacated 3-pixel strip
// blacked out. The floor does it with plain row copies; the drawing calls do it as the saver's step does.
#include <benchmark/benchmark.h>

#include <array>

#include "tick_harness.h"

namespace {

using tick_bench::kScreenHeight;
using tick_bench::kScreenWidth;
using tick_bench::kStep;

constexpr int kLanes = 5;
constexpr int kSide = 48;
constexpr int kFrames = 8;
const char* const kFrameNames[kFrames] = {"TOVARA1_DIB", "TOVARA2_DIB", "TOVARA3_DIB", "TOVARA4_DIB",
                                          "TOVARA5_DIB", "TOVARA6_DIB", "TOVARA7_DIB", "TOVARA8_DIB"};

// The lanes as the saver lays them out, alternate lanes in opposite directions. The figures stay wholly on
// the screen, so that the floor needs no clipping: a figure that reaches an edge starts again at the other.
struct Lanes {
    std::array<int, kLanes> x{};
    std::array<int, kLanes> y{};
    int tick = 0;
    Lanes() {
        for (int i = 0; i < kLanes; ++i) {
            y[i] = (2 * i + 1) * kScreenHeight / 10 - kSide / 2;
            x[i] = i % 2 == 0 ? kStep : kScreenWidth - kSide - kStep;
        }
    }
    // Moves lane i and answers the strip it leaves.
    RECT Move(int i) {
        const bool right = i % 2 == 0;
        x[i] += right ? kStep : -kStep;
        if (x[i] > kScreenWidth - kSide) x[i] = kStep;
        if (x[i] < kStep) x[i] = kScreenWidth - kSide - kStep;
        const int left = right ? x[i] - kStep : x[i] + kSide;
        return RECT{static_cast<int16_t>(left), static_cast<int16_t>(y[i]), static_cast<int16_t>(left + kStep),
                    static_cast<int16_t>(y[i] + kSide)};
    }
};

void BM_TovaraTickFloor(benchmark::State& state) {
    std::array<tick_bench::Sprite, kFrames> sprites;
    for (int f = 0; f < kFrames; ++f) sprites[f] = tick_bench::DecodedSprite(kFrameNames[f]);
    tick_bench::PlainScreen screen;
    Lanes lanes;
    for (auto _ : state) {
        const tick_bench::Sprite& sprite = sprites[lanes.tick++ % kFrames];
        for (int i = 0; i < kLanes; ++i) {
            const RECT strip = lanes.Move(i);
            tick_bench::PlainStep(screen, sprite, lanes.x[i], lanes.y[i], strip);
        }
        benchmark::DoNotOptimize(screen.pixels.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kLanes);
}
BENCHMARK(BM_TovaraTickFloor);

void BM_TovaraTickGdi(benchmark::State& state) {
    const HWND window = tick_bench::FullScreenWindow();
    std::array<HBITMAP, kFrames> bitmaps{};
    for (int f = 0; f < kFrames; ++f) bitmaps[f] = LoadBitmap(w16::kProgramInstance, kFrameNames[f]);
    Lanes lanes;
    int failed = 0;
    for (auto _ : state) {
        const HBITMAP bitmap = bitmaps[lanes.tick++ % kFrames];
        for (int i = 0; i < kLanes; ++i) {
            const RECT strip = lanes.Move(i);
            failed += !tick_bench::GdiStep(window, bitmap, static_cast<int16_t>(lanes.x[i]),
                                           static_cast<int16_t>(lanes.y[i]), strip);
        }
        tick_bench::Present();
    }
    if (failed) state.SkipWithError("a drawing call failed");
    state.SetItemsProcessed(state.iterations() * kLanes);
    for (HBITMAP b : bitmaps) DeleteObject(b);
}
BENCHMARK(BM_TovaraTickGdi);

}  // namespace
