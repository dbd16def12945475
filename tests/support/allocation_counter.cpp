// Replaces the global operator new, and on glibc malloc, calloc and realloc, with versions
// that count while counting is on. (Not under AddressSanitizer, which owns malloc.)
#include "allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> counting{false};
std::atomic<std::uint64_t> allocations{0};

void Count() {
    if (counting.load(std::memory_order_relaxed)) {
        allocations.fetch_add(1, std::memory_order_relaxed);
    }
}

}  // namespace

namespace support {

void StartCountingAllocations() {
    allocations = 0;
    counting = true;
}

std::uint64_t StopCountingAllocations() {
    counting = false;
    return allocations;
}

}  // namespace support

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
// operator new below allocates through malloc, which counts.
constexpr bool kNewCountsItself = false;

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);

void* malloc(std::size_t size) {
    Count();
    return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size) {
    Count();
    return __libc_calloc(count, size);
}

void* realloc(void* block, std::size_t size) {
    Count();
    return __libc_realloc(block, size);
}
}
#else
constexpr bool kNewCountsItself = true;
#endif

void* operator new(std::size_t size) {
    if (kNewCountsItself) {
        Count();
    }
    if (void* block = std::malloc(size != 0 ? size : 1)) {
        return block;
    }
    throw std::bad_alloc();
}

void* operator new[](std::size_t size) {
    return operator new(size);
}

void operator delete(void* block) noexcept {
    std::free(block);
}

void operator delete[](void* block) noexcept {
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}

void operator delete[](void* block, std::size_t) noexcept {
    std::free(block);
}
