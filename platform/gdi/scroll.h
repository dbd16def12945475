// Scrolling pixels on a surface, as ScrollWindow of the window side does.
#pragma once

#include "gdi/region.h"
#include "gdi/surface.h"
#include "w32/base.h"

namespace plat::gdi {

// Moves the pixels of area by (dx, dy); they land only inside landing (both rectangles in
// surface coordinates, inside the surface). Pixels that nothing lands on keep their values.
// uncovered becomes the part of area, within landing, that the move left behind.
void ScrollArea(Surface& surface, const RECT& area, const RECT& landing, int dx, int dy,
                Region& uncovered);

// A move larger than any surface leaves nothing of it in place; bounding it keeps the
// coordinate sums far from overflow.
int BoundedMove(int d);

}  // namespace plat::gdi
