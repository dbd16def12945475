// Device contexts: window, screen and memory DCs, and the state that drawing reads.
// The text area reads and sets the text fields through LookupDc.
#pragma once

#include "gdi/objects.h"
#include "gdi/region.h"
#include "gdi/surface.h"
#include "w32/base.h"

namespace plat::gdi {

enum class DcKind { Window, WholeWindow, Screen, Memory };

struct DeviceContext final : GdiObject {
    DcKind dcKind = DcKind::Memory;
    HWND window = nullptr;  // window DCs
    bool ownDc = false;     // the one DC of a CS_OWNDC window: ReleaseDC keeps it
    HBITMAP bitmap = nullptr;
    HBRUSH brush = nullptr;
    HPEN pen = nullptr;
    HFONT font = nullptr;
    COLORREF textColour = 0x000000;
    COLORREF bkColour = 0xFFFFFF;
    int bkMode = 2;       // OPAQUE
    int stretchMode = 1;  // BLACKONWHITE
    // While a window paints (BeginPaint to EndPaint): the part it may draw on, in surface
    // coordinates.
    Region paintRegion;
    bool paintClipped = false;

    ObjectKind Kind() const override { return ObjectKind::Dc; }
};

DeviceContext* LookupDc(HDC dc);

// Where a DC's drawing lands: logical (x, y) is surface pixel (x + origin.x, y + origin.y),
// and nothing outside clip (surface coordinates, inside the surface) is touched, nor, when
// region is set, outside region. surface is null when the DC draws nowhere (its window is
// gone). Reading from the DC as a source is limited by clip only.
struct DrawTarget {
    Surface* surface = nullptr;
    POINT origin{0, 0};
    RECT clip{0, 0, 0, 0};
    const Region* region = nullptr;
    bool monochrome = false;
};
DrawTarget ResolveTarget(const DeviceContext& dc);

// BeginPaint: the DC draws only inside region (the DC's logical coordinates) until it is
// released.
void SetPaintRegion(HDC dc, const Region& region);

// Frees the CS_OWNDC DC of a window that is being destroyed.
void ReleaseWindowDcs(HWND window);

}  // namespace plat::gdi
