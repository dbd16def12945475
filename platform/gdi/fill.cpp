#include "gdi/fill.h"

#include "gdi/kinds.h"
#include "gdi/raster.h"

namespace plat::gdi {

bool FillRegion(Surface& surface, const Region& region, HBRUSH brush) {
    std::optional<COLORREF> colour = BrushColour(brush);
    if (!colour) {
        return false;
    }
    const Pixel pixel = PixelFromColorRef(*colour);
    for (const RECT& r : region.Rects()) {
        PatternArea(surface, IntersectRects(r, surface.Bounds()), pixel, 0xF0);
    }
    return true;
}

}  // namespace plat::gdi
