// What every drawing call works out before it touches pixels: the target, the clipped
// area in surface coordinates, the brush's pattern and the source conversion.
#pragma once

#include <optional>

#include "gdi/dc.h"
#include "gdi/raster.h"
#include "gdi/region.h"

namespace plat::gdi {

// A coordinate clamped far outside any surface, so that sums of two never overflow.
LONG ClampFar(long long v);

// The rectangle of x..x+width, y..y+height whichever way the extents point, offset by
// origin; in 64-bit and clamped far outside any surface, so no argument overflows.
RECT AreaOf(long long x, long long y, long long width, long long height, POINT origin);

// A rectangle moved by origin, in 64-bit and clamped; an inverted one stays inverted.
RECT OffsetClamped(const RECT& r, POINT origin);

// Calls draw(piece) for each part of area (surface coordinates) that the target lets a
// drawing call touch.
template <class Draw>
void ForEachVisible(const DrawTarget& target, const RECT& area, Draw draw) {
    if (target.surface == nullptr) {
        return;
    }
    const RECT clipped = IntersectRects(area, target.clip);
    if (RectIsEmpty(clipped)) {
        return;
    }
    if (target.region == nullptr) {
        draw(clipped);
        return;
    }
    for (const RECT& r : target.region->Rects()) {
        const RECT piece = IntersectRects(clipped, r);
        if (!RectIsEmpty(piece)) {
            draw(piece);
        }
    }
}

// Records that a drawing call wrote piece (surface coordinates) on the target.
inline void NoteDrawn(const DrawTarget& target, const RECT& piece) {
    if (target.damage != nullptr) {
        target.damage->Add(piece);
    }
}

// ForEachVisible for a call that writes the pixels of each piece: every piece is damage.
template <class Draw>
void DrawEachVisible(const DrawTarget& target, const RECT& area, Draw draw) {
    ForEachVisible(target, area, [&](const RECT& piece) {
        draw(piece);
        NoteDrawn(target, piece);
    });
}

// The surface pixel of a logical point, if the target lets a drawing call touch it.
std::optional<POINT> VisiblePoint(const DrawTarget& target, int x, int y);

// A colour on a monochrome surface: white from medium brightness up, else black.
Pixel MonochromeOf(COLORREF colour);

// The pixel a brush paints on this target; monochrome targets take black or white by
// brightness. Nothing for a hollow or unknown brush.
std::optional<Pixel> PatternPixel(HBRUSH brush, const DrawTarget& target);

// Conversion of source pixels from src's format to dest's, with the DCs' colours.
SourceMap MapBetween(const DeviceContext& src, const DrawTarget& srcTarget,
                     const DeviceContext& dest, const DrawTarget& destTarget);

}  // namespace plat::gdi
