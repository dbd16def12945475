// Counts the heap allocations of the benchmark program while counting is switched on.
#pragma once

#include <cstdint>

namespace bench {

void StartCountingAllocations();
// Stops counting and returns how many allocations were made since the start.
std::uint64_t StopCountingAllocations();

}  // namespace bench
