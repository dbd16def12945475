// Pixel work of the blits on surfaces, already clipped: ternary raster operations, source
// format conversion, and rectangle blits that handle overlap inside one surface.
#pragma once

#include <cstdint>

#include "gdi/surface.h"
#include "w32/base.h"

namespace plat::gdi {

// The operation index of a ternary raster operation: bit (P*4 + S*2 + D) is the result for
// those pattern, source and destination bits.
using RopCode = std::uint8_t;
constexpr RopCode RopCodeOf(DWORD rop) {
    return static_cast<RopCode>((rop >> 16) & 0xFFu);
}
constexpr bool RopUsesSource(RopCode c) {
    return ((c ^ (c >> 2)) & 0x33) != 0;
}
constexpr bool RopUsesPattern(RopCode c) {
    return ((c ^ (c >> 4)) & 0x0F) != 0;
}

Pixel ApplyRop(RopCode code, Pixel pattern, Pixel source, Pixel dest);

// How source pixels change on their way between a monochrome and a colour surface: a
// monochrome 0 becomes `zero` and 1 becomes `one`; a colour pixel becomes white (1) when it
// equals `key`, else black (0).
struct SourceMap {
    enum class Mode { Same, MonoToColour, ColourToMono } mode = Mode::Same;
    Pixel zero = 0;
    Pixel one = 0;
    Pixel key = 0;

    Pixel operator()(Pixel p) const {
        switch (mode) {
            case Mode::Same:
                return p;
            case Mode::MonoToColour:
                return p != 0 ? one : zero;
            case Mode::ColourToMono:
                return p == key ? 0xFFFFFFu : 0u;
        }
        return p;
    }
};

// dest's area (inside dest) takes ApplyRop(code, pattern, src, dest), src read from the
// equally sized rectangle at srcTopLeft (inside src). src may be dest itself, overlapping.
void BlitArea(Surface& dest, const RECT& area, const Surface& src, POINT srcTopLeft, Pixel pattern,
              RopCode code, const SourceMap& map);

// dest's area (inside dest) takes ApplyRop(code, pattern, -, dest).
void PatternArea(Surface& dest, const RECT& area, Pixel pattern, RopCode code);

// Moves the pixels of from (inside s) to from + (dx, dy), rows with memmove.
void MoveArea(Surface& s, const RECT& from, int dx, int dy);

}  // namespace plat::gdi
