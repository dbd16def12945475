// Filling with a brush, for this area's calls and for the window manager's erase.
#pragma once

#include "gdi/region.h"
#include "gdi/surface.h"
#include "w32/base.h"

namespace plat::gdi {

// Paints region (surface coordinates, clipped to the surface) with the brush's colour:
// a brush object, a stock brush, or a system colour index + 1. A hollow or unknown brush
// paints nothing. Returns whether the brush was usable.
bool FillRegion(Surface& surface, const Region& region, HBRUSH brush);

}  // namespace plat::gdi
