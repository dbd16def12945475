// FlipTick on a 1920 x 1080 window for cellSize 50 and 200, beside its floor: for each of the
// L steps of a turn, a memset of the tile (the black fill of workBitmap), a memmove of the
// band that the stretch writes, and a memmove of the tile onto the window (the blit), cut at
// the window's edges as the blit is. The floor's tiles are picked with the same distribution:
// a cell of the grid, either shape with equal odds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "allocation_counter.h"
#include "flip_tick.h"
#include "layer_window.h"
#include "panel_settings.h"
#include "random_source.h"
#include "tick_counters.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

using Clock = std::chrono::steady_clock;
using plat::Pixel;

HWND CreateBenchWindow() {
    plat::Picture picture(kWidth, kHeight);
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
        picture.pixels[i] = static_cast<Pixel>(i * 2654435761u) & 0xFFFFFF;
    }
    return support::CreatePictureWindow(picture, DefWindowProcA);
}

struct FloorBuffers {
    std::vector<Pixel> window = std::vector<Pixel>(static_cast<std::size_t>(kWidth) * kHeight, 1);
    std::vector<Pixel> copy;
    std::vector<Pixel> work;
};

// The floor of one tick: returns the bytes written.
std::size_t FloorTick(FloorBuffers& b, int cell, std::minstd_rand& rng) {
    std::uniform_int_distribution<int> column(0, kWidth / cell - 1);
    std::uniform_int_distribution<int> row(0, kHeight / cell - 1);
    const int x = column(rng) * cell;
    const int y = row(rng) * cell;
    const bool horizontal = (rng() & 1) == 0;
    const int w = horizontal ? 2 * cell : cell;
    const int h = horizontal ? cell : 2 * cell;
    const std::size_t tile = static_cast<std::size_t>(w) * h;
    b.copy.assign(tile, 7);
    b.work.resize(tile);
    const int length = horizontal ? w : h;
    const int shownWidth = std::min(w, kWidth - x);
    const int shownHeight = std::min(h, kHeight - y);
    std::size_t written = 0;
    for (int i = 1; i <= length; ++i) {
        std::memset(b.work.data(), 0, tile * sizeof(Pixel));
        written += tile * sizeof(Pixel);
        const int band = std::abs(length - 2 * i);
        const int low = std::min(i, length - i);
        if (horizontal) {
            for (int r = 0; r < h; ++r) {
                std::memmove(b.work.data() + static_cast<std::size_t>(r) * w + low,
                             b.copy.data() + static_cast<std::size_t>(r) * w,
                             static_cast<std::size_t>(band) * sizeof(Pixel));
            }
        } else {
            std::memmove(b.work.data() + static_cast<std::size_t>(low) * w, b.copy.data(),
                         static_cast<std::size_t>(band) * w * sizeof(Pixel));
        }
        written += static_cast<std::size_t>(band) * (horizontal ? h : w) * sizeof(Pixel);
        for (int r = 0; r < shownHeight; ++r) {
            std::memmove(b.window.data() + static_cast<std::size_t>(y + r) * kWidth + x,
                         b.work.data() + static_cast<std::size_t>(r) * w,
                         static_cast<std::size_t>(shownWidth) * sizeof(Pixel));
        }
        written += static_cast<std::size_t>(shownWidth) * shownHeight * sizeof(Pixel);
    }
    benchmark::DoNotOptimize(b.window.data());
    return written;
}

void BM_FlipTick(benchmark::State& state) {
    const HWND window = CreateBenchWindow();
    const int cell = static_cast<int>(state.range(0));
    panelSettings.cellSize = cell;
    windowWidth = kWidth;
    windowHeight = kHeight;
    SeedRandomSource(1);
    // Warm-up ticks, so that the layer's buffers have reached their steady capacity.
    for (int tick = 0; tick < 20; ++tick) {
        FlipTick(window);
    }

    FloorBuffers floor;
    std::minstd_rand floorRng(1);
    Clock::duration tickTime{};
    Clock::duration floorTime{};
    std::uint64_t allocations = 0;
    std::size_t floorBytes = 0;
    for (auto _ : state) {
        support::StartCountingAllocations();
        const Clock::time_point tickStart = Clock::now();
        FlipTick(window);
        const Clock::time_point tickEnd = Clock::now();
        allocations += support::StopCountingAllocations();
        tickTime += tickEnd - tickStart;
        state.SetIterationTime(std::chrono::duration<double>(tickEnd - tickStart).count());

        const Clock::time_point floorStart = Clock::now();
        floorBytes += FloorTick(floor, cell, floorRng);
        floorTime += Clock::now() - floorStart;
    }
    ReportAgainstFloor(state, tickTime, floorTime, floorBytes, allocations);
    DestroyWindow(window);
}

BENCHMARK(BM_FlipTick)
    ->ArgName("cellSize")
    ->Arg(50)
    ->Arg(200)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
