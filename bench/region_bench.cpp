// Region work through the GDI calls, each beside a floor measured in the same run:
// - rows: 480 one-pixel rows of 640 unioned one by one into one region; floor: sorting them;
// - squares: N random 32 x 32 squares on a 1920 x 1080 screen unioned one by one; floor:
//   sorting them, so that ratio_to_floor stays flat when the work grows as n log n;
// - combine: each combine mode of two regions of 1,000 squares; floor: copying the first;
// - frame: FrameRgn of a region of 1,000 squares on a 1920 x 1080 bitmap; floor: FillRgn.
// The pieces counter is the number of rectangles the result is held in.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

#include "gdi/kinds.h"
#include "w32/gdi.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;
constexpr int kSquare = 32;

std::vector<RECT> Rows() {
    std::vector<RECT> rows;
    for (int y = 0; y < 480; ++y) {
        rows.push_back(RECT{0, y, 640, y + 1});
    }
    return rows;
}

std::vector<RECT> Squares(int count, unsigned seed) {
    std::minstd_rand rng(seed);
    std::uniform_int_distribution<int> column(0, kScreenWidth - kSquare);
    std::uniform_int_distribution<int> row(0, kScreenHeight - kSquare);
    std::vector<RECT> squares;
    for (int i = 0; i < count; ++i) {
        const int left = column(rng);
        const int top = row(rng);
        squares.push_back(RECT{left, top, left + kSquare, top + kSquare});
    }
    return squares;
}

// The union of rects, made the way a program does it: one CombineRgn per rectangle.
void UnionInto(HRGN region, HRGN piece, const std::vector<RECT>& rects) {
    SetRectRgn(region, 0, 0, 0, 0);
    for (const RECT& r : rects) {
        SetRectRgn(piece, r.left, r.top, r.right, r.bottom);
        CombineRgn(region, region, piece, RGN_OR);
    }
}

double PiecesOf(HRGN region) {
    return static_cast<double>(plat::gdi::RegionOf(region)->Rects().size());
}

void SortFloor(std::vector<RECT> rects) {
    std::sort(rects.begin(), rects.end(), [](const RECT& a, const RECT& b) {
        return a.top != b.top ? a.top < b.top : a.left < b.left;
    });
    benchmark::DoNotOptimize(rects.data());
}

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

void Report(benchmark::State& state, Clock::duration work, Clock::duration floor, double pieces) {
    const double iterations = static_cast<double>(state.iterations());
    state.counters["floor_us"] = Seconds(floor) * 1e6 / iterations;
    state.counters["ratio_to_floor"] = Seconds(work) / std::max(Seconds(floor), 1e-12);
    state.counters["pieces"] = pieces;
}

// Unions rects one by one each iteration, beside sorting them.
void MeasureUnion(benchmark::State& state, const std::vector<RECT>& rects) {
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    HRGN piece = CreateRectRgn(0, 0, 0, 0);
    Clock::duration work{};
    Clock::duration floor{};
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        UnionInto(region, piece, rects);
        const Clock::time_point end = Clock::now();
        work += end - start;
        state.SetIterationTime(Seconds(end - start));
        const Clock::time_point floorStart = Clock::now();
        SortFloor(rects);
        floor += Clock::now() - floorStart;
    }
    Report(state, work, floor, PiecesOf(region));
    DeleteObject(piece);
    DeleteObject(region);
}

void BM_RegionRows(benchmark::State& state) {
    MeasureUnion(state, Rows());
}
BENCHMARK(BM_RegionRows)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_RegionSquares(benchmark::State& state) {
    MeasureUnion(state, Squares(static_cast<int>(state.range(0)), 1));
}
BENCHMARK(BM_RegionSquares)
    ->ArgName("squares")
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_RegionCombine(benchmark::State& state) {
    const int mode = static_cast<int>(state.range(0));
    HRGN first = CreateRectRgn(0, 0, 0, 0);
    HRGN second = CreateRectRgn(0, 0, 0, 0);
    HRGN piece = CreateRectRgn(0, 0, 0, 0);
    HRGN out = CreateRectRgn(0, 0, 0, 0);
    UnionInto(first, piece, Squares(1000, 1));
    UnionInto(second, piece, Squares(1000, 2));
    Clock::duration work{};
    Clock::duration floor{};
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        CombineRgn(out, first, second, mode);
        const Clock::time_point end = Clock::now();
        work += end - start;
        state.SetIterationTime(Seconds(end - start));
        const Clock::time_point floorStart = Clock::now();
        CombineRgn(piece, first, nullptr, RGN_COPY);
        floor += Clock::now() - floorStart;
    }
    Report(state, work, floor, PiecesOf(out));
    state.counters["input_pieces"] = PiecesOf(first) + PiecesOf(second);
    for (HRGN r : {first, second, piece, out}) {
        DeleteObject(r);
    }
}
BENCHMARK(BM_RegionCombine)
    ->ArgName("mode")
    ->Arg(RGN_AND)
    ->Arg(RGN_OR)
    ->Arg(RGN_XOR)
    ->Arg(RGN_DIFF)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void BM_RegionFrame(benchmark::State& state) {
    // A colour bitmap, as a screen is (a memory DC's own format is monochrome).
    HDC screen = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(nullptr, kScreenWidth, kScreenHeight);
    SelectObject(screen, bitmap);
    HBRUSH brush = CreateSolidBrush(RGB(0x20, 0x40, 0xF0));
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    HRGN piece = CreateRectRgn(0, 0, 0, 0);
    UnionInto(region, piece, Squares(1000, 1));
    Clock::duration work{};
    Clock::duration floor{};
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        FrameRgn(screen, region, brush, 2, 2);
        const Clock::time_point end = Clock::now();
        work += end - start;
        state.SetIterationTime(Seconds(end - start));
        const Clock::time_point floorStart = Clock::now();
        FillRgn(screen, region, brush);
        floor += Clock::now() - floorStart;
    }
    Report(state, work, floor, PiecesOf(region));
    DeleteObject(piece);
    DeleteObject(region);
    DeleteObject(brush);
    DeleteDC(screen);
    DeleteObject(bitmap);
}
BENCHMARK(BM_RegionFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
