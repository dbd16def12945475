// DriftTick on a 1920 x 1080 window for each Size, beside its floor: a plain memmove of the
// rectangles that a tick scrolls, picked with the same distribution (left and top uniform
// over the window, the extent of the Size, clipped to the window), one pixel along a row.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <random>
#include <vector>

#include "allocation_counter.h"
#include "hole_field.h"
#include "hole_settings.h"
#include "layer_window.h"
#include "platform/test_api.h"
#include "random_source.h"
#include "tick_counters.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kRectanglesPerTick = 10;

using Clock = std::chrono::steady_clock;

HWND CreateBenchWindow() {
    plat::Picture picture(kWidth, kHeight);
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
        picture.pixels[i] = static_cast<plat::Pixel>(i * 2654435761u) & 0xFFFFFF;
    }
    return support::CreatePictureWindow(picture, DefWindowProcA);
}

// The floor of one tick: returns the bytes moved.
std::size_t FloorTick(std::vector<plat::Pixel>& pixels, INT size, std::minstd_rand& rng) {
    std::uniform_int_distribution<int> column(0, kWidth - 1);
    std::uniform_int_distribution<int> row(0, kHeight - 1);
    const int side = size == kSmallCapture ? 32 : size == kMediumCapture ? 128 : 256;
    std::size_t moved = 0;
    for (int i = 0; i < kRectanglesPerTick; ++i) {
        const int left = column(rng);
        const int top = row(rng);
        const int width = size == kRandomCapture ? column(rng) : side;
        const int height = size == kRandomCapture ? row(rng) : side;
        // One pixel of each row has nowhere to land inside the window at the right edge.
        const int right = std::min(left + width, kWidth - 1);
        const int bottom = std::min(top + height, kHeight);
        if (right <= left) {
            continue;
        }
        const std::size_t bytes = static_cast<std::size_t>(right - left) * sizeof(pixels[0]);
        for (int y = top; y < bottom; ++y) {
            plat::Pixel* line = pixels.data() + static_cast<std::size_t>(y) * kWidth;
            std::memmove(line + left + 1, line + left, bytes);
            moved += bytes;
        }
    }
    benchmark::DoNotOptimize(pixels.data());
    return moved;
}

void BM_DriftTick(benchmark::State& state) {
    const HWND window = CreateBenchWindow();
    holeSettings.size = static_cast<INT>(state.range(0));
    holeSettings.show = 0;
    holeSettings.number = 3;
    holes[0] = {kSinkHoles, 480, 270};
    holes[1] = {kSourceHoles, 1440, 540};
    holes[2] = {kSinkHoles, 960, 810};
    fieldWidth = kWidth;
    fieldHeight = kHeight;
    SeedRandomSource(1);
    // Warm-up ticks, so that the layer's buffers have reached their steady capacity.
    for (int tick = 0; tick < 100; ++tick) {
        DriftTick(window);
        ValidateRect(window, nullptr);
    }

    std::vector<plat::Pixel> floorPixels(static_cast<std::size_t>(kWidth) * kHeight, 1);
    std::minstd_rand floorRng(1);
    Clock::duration tickTime{};
    Clock::duration floorTime{};
    std::uint64_t allocations = 0;
    std::size_t floorBytes = 0;
    for (auto _ : state) {
        support::StartCountingAllocations();
        const Clock::time_point tickStart = Clock::now();
        DriftTick(window);
        const Clock::time_point tickEnd = Clock::now();
        allocations += support::StopCountingAllocations();
        tickTime += tickEnd - tickStart;
        state.SetIterationTime(std::chrono::duration<double>(tickEnd - tickStart).count());

        // What the paint after each tick does in the saver: the scrolled strips are validated.
        ValidateRect(window, nullptr);

        const Clock::time_point floorStart = Clock::now();
        floorBytes += FloorTick(floorPixels, holeSettings.size, floorRng);
        floorTime += Clock::now() - floorStart;
    }
    ReportAgainstFloor(state, tickTime, floorTime, floorBytes, allocations);
    DestroyWindow(window);
}

BENCHMARK(BM_DriftTick)
    ->ArgName("size")
    ->Arg(kSmallCapture)
    ->Arg(kMediumCapture)
    ->Arg(kLargeCapture)
    ->Arg(kRandomCapture)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
