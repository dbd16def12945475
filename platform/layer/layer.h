// The layer as a whole: every area's init and reset, in one fixed order.
#pragma once

#include "windowing/backend.h"

namespace plat::layer {

// What a program of the layer does first: each area's init, lower areas first.
void Start();
// Back to what a new process finds: each area's reset, upper areas first, then Start.
void Reset();
// Makes the backend the current one and starts it.
void StartBackend(const windowing::BackendDriver& driver);

}  // namespace plat::layer
