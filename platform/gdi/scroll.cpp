#include "gdi/scroll.h"

#include <algorithm>

#include "gdi/draw_setup.h"
#include "gdi/raster.h"

namespace plat::gdi {

int BoundedMove(int d) {
    return std::clamp(d, -(1 << 24), 1 << 24);
}

void ScrollArea(Surface& surface, const RECT& area, const RECT& landing, int dx, int dy,
                Region& uncovered) {
    uncovered.Clear();
    dx = BoundedMove(dx);
    dy = BoundedMove(dy);
    const RECT from = IntersectRects(area, surface.Bounds());
    if (RectIsEmpty(from)) {
        return;
    }
    const RECT to = IntersectRects(OffsetRectBy(from, dx, dy), landing);
    MoveArea(surface, OffsetRectBy(to, -dx, -dy), dx, dy);
    uncovered.Add(IntersectRects(from, landing));
    uncovered.Subtract(to);
}

}  // namespace plat::gdi
