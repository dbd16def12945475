// The counters that a tick benchmark reports beside its floor, measured in the same run: the
// floor's time per tick, the ratio of the ticks' time to the floor's, the floor's bytes and the
// heap allocations, each per iteration.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>

inline void ReportAgainstFloor(benchmark::State& state,
                               std::chrono::steady_clock::duration tickTime,
                               std::chrono::steady_clock::duration floorTime,
                               std::size_t floorBytes, std::uint64_t allocations) {
    const double iterations = static_cast<double>(state.iterations());
    state.counters["floor_us"] =
        std::chrono::duration<double, std::micro>(floorTime).count() / iterations;
    state.counters["ratio_to_floor"] =
        std::chrono::duration<double>(tickTime).count() /
        std::max(std::chrono::duration<double>(floorTime).count(), 1e-12);
    state.counters["floor_bytes"] = static_cast<double>(floorBytes) / iterations;
    state.counters["allocations"] = static_cast<double>(allocations) / iterations;
}
