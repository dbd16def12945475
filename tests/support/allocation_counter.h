// Counts the heap allocations of the whole program while counting is switched on.
#pragma once

#include <cstdint>

namespace support {

void StartCountingAllocations();
// Stops counting and returns how many allocations were made since the start.
std::uint64_t StopCountingAllocations();

}  // namespace support
