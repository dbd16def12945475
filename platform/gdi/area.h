// The drawing area's entry in the layer's start and reset (see platform/README.md).
#pragma once

namespace plat::gdi {

// Back to what a new process finds: no objects (stock ones are made again when asked
// for), no stock makers of other areas, no desktop file said to be unreadable.
void ResetArea();

}  // namespace plat::gdi
