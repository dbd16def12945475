// StretchBlt's pixel work on surfaces.
#pragma once

#include "gdi/raster.h"

namespace plat::gdi {

// A destination and a source rectangle in surface coordinates with signed extents. A
// negative extent mirrors along its axis; in the destination it covers x + extent up to, not
// including, x (the turn's band), in the source srcX + srcExtent + 1 up to and including srcX,
// as the platform reads it.
struct StretchGeometry {
    long long x, y, width, height;
    long long srcX, srcY, srcWidth, srcHeight;
};

// The source rectangle that g reads, clamped far outside any surface.
RECT SourceBand(const StretchGeometry& g);

// Each destination pixel inside destClip takes the source pixels that map onto it, each
// converted to dest's format by map and combined by mode when the picture shrinks
// (BLACKONWHITE: AND, WHITEONBLACK: OR, COLORONCOLOR: the first, HALFTONE: their average,
// which a monochrome dest takes as black or white); source pixels outside srcValid are left
// out, and a destination pixel with none left keeps its value.
void StretchArea(Surface& dest, bool monochrome, const RECT& destClip, const Surface& src,
                 const RECT& srcValid, const StretchGeometry& g, int mode, Pixel pattern,
                 RopCode code, const SourceMap& map);

}  // namespace plat::gdi
