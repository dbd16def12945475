// The object kinds that this area makes: brushes, pens, bitmaps and regions.
#pragma once

#include <optional>

#include "gdi/objects.h"
#include "gdi/region.h"
#include "gdi/surface.h"

namespace plat::gdi {

struct Brush final : GdiObject {
    bool hollow = false;
    COLORREF colour = 0;
    ObjectKind Kind() const override { return ObjectKind::Brush; }
    int Describe(int size, void* buffer) const override;
};

struct Pen final : GdiObject {
    bool hollow = false;
    COLORREF colour = 0;
    ObjectKind Kind() const override { return ObjectKind::Pen; }
};

// A monochrome bitmap holds only 0x000000 (bit 0) and 0xFFFFFF (bit 1).
struct Bitmap final : GdiObject {
    Surface surface;
    bool monochrome = false;
    ObjectKind Kind() const override { return ObjectKind::Bitmap; }
    int Describe(int size, void* buffer) const override;
};

struct RegionObject final : GdiObject {
    Region region;
    ObjectKind Kind() const override { return ObjectKind::Region; }
};

// The colour a brush handle paints: a brush object, or a system colour index + 1 as
// window classes use; nothing for a hollow brush or a handle that is neither.
std::optional<COLORREF> BrushColour(HBRUSH brush);

// GetSysColor's table (COLOR_* indices), 0 for an index out of range.
COLORREF SystemColour(int index);

Region* RegionOf(HRGN handle);

}  // namespace plat::gdi
