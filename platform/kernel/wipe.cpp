/*
 * Zeroes memory through explicit_bzero, skipping null pointers and empty ranges.
 */
#include "kernel/wipe.h"

#include <string.h>

namespace plat::kernel {

void WipeMemory(void* data, std::size_t size) {
    if (data != nullptr && size > 0) {
        explicit_bzero(data, size);
    }
}

}  // namespace plat::kernel
