// Device contexts: memory DCs and device DCs, and the state that drawing reads.
// The text area reads and sets the text fields through LookupDc.
#pragma once

#include <cstdint>

#include "gdi/damage.h"
#include "gdi/objects.h"
#include "gdi/region.h"
#include "gdi/surface.h"
#include "w32/base.h"

namespace plat::gdi {

// A memory DC draws into the bitmap selected into it; a device DC into pixels that another
// area owns (a window's, the screen's), which it asks for at each drawing call.
enum class DcKind { Memory, Device };

struct DrawTarget;
// Where a device DC draws now; device is the owner's own name for its pixels, which this
// area never reads. The owner's pixels may move, change size or go away between calls.
using DeviceResolver = DrawTarget (*)(std::uintptr_t device);

struct DeviceContext final : GdiObject {
    DcKind dcKind = DcKind::Memory;
    DeviceResolver resolveDevice = nullptr;
    std::uintptr_t device = 0;
    HBITMAP bitmap = nullptr;
    HBRUSH brush = nullptr;
    HPEN pen = nullptr;
    HFONT font = nullptr;
    COLORREF textColour = 0x000000;
    COLORREF bkColour = 0xFFFFFF;
    int bkMode = 2;       // OPAQUE
    int stretchMode = 1;  // BLACKONWHITE
    // A device DC's owner may limit it further (a window that paints may draw only on the
    // part being painted): surface coordinates.
    Region deviceClip;
    bool deviceClipped = false;

    ObjectKind Kind() const override { return ObjectKind::Dc; }
};

DeviceContext* LookupDc(HDC dc);

// Where a DC's drawing lands: logical (x, y) is surface pixel (x + origin.x, y + origin.y),
// and nothing outside clip (surface coordinates, inside the surface) is touched, nor, when
// region is set, outside region. surface is null when the DC draws nowhere (the pixels of
// its device are gone). Reading from the DC as a source is limited by clip only. A call that
// writes pixels adds what it wrote to damage (surface coordinates) when the target keeps one:
// a window's pixels do, so that only what changed is shown again; a bitmap's do not.
struct DrawTarget {
    Surface* surface = nullptr;
    POINT origin{0, 0};
    RECT clip{0, 0, 0, 0};
    const Region* region = nullptr;
    bool monochrome = false;
    Damage* damage = nullptr;
};
DrawTarget ResolveTarget(const DeviceContext& dc);

// A device context from the pool with the default state and objects of its kind; a device
// DC draws where resolve says for device.
HDC AcquireDc(DcKind kind, DeviceResolver resolve = nullptr, std::uintptr_t device = 0);
// Deselects its objects and gives it back to the pool.
void RecycleDc(HDC dc);

// The device DC draws only inside region (the DC's logical coordinates) until the clip is
// cleared.
void SetDeviceClip(HDC dc, const Region& region);
void ClearDeviceClip(HDC dc);

}  // namespace plat::gdi
