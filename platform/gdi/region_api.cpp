#include <algorithm>

#include "gdi/draw_setup.h"
#include "gdi/kinds.h"
#include "w32/gdi.h"

namespace plat::gdi {

Region* RegionOf(HRGN handle) {
    auto* object = LookupObjectOf<RegionObject>(handle, ObjectKind::Region);
    return object != nullptr ? &object->region : nullptr;
}

}  // namespace plat::gdi

using namespace plat::gdi;

namespace {

RECT OrderedRect(int left, int top, int right, int bottom) {
    return RECT{std::min(left, right), std::min(top, bottom), std::max(left, right),
                std::max(top, bottom)};
}

long long Area(const Region& region) {
    long long area = 0;
    for (const RECT& r : region.Rects()) {
        area += static_cast<long long>(r.right - r.left) * (r.bottom - r.top);
    }
    return area;
}

int Complexity(const Region& region) {
    if (region.IsEmpty()) {
        return NULLREGION;
    }
    RECT b = region.Bounds();
    return Area(region) == static_cast<long long>(b.right - b.left) * (b.bottom - b.top)
               ? SIMPLEREGION
               : COMPLEXREGION;
}

// Fills a logical region on a DC's target with a brush.
BOOL FillLogicalRegion(HDC dc, const Region& region, HBRUSH brush) {
    const DeviceContext* context = LookupDc(dc);
    if (context == nullptr) {
        return FALSE;
    }
    DrawTarget target = ResolveTarget(*context);
    std::optional<Pixel> pattern = PatternPixel(brush, target);
    if (!pattern) {
        return FALSE;
    }
    if (target.surface == nullptr) {
        return TRUE;
    }
    for (const RECT& r : region.Rects()) {
        PatternArea(*target.surface, ClippedArea(target, r), *pattern, 0xF0);
    }
    return TRUE;
}

}  // namespace

HRGN WINAPI CreateRectRgn(int left, int top, int right, int bottom) {
    auto object = std::make_unique<RegionObject>();
    object->region.Add(OrderedRect(left, top, right, bottom));
    return static_cast<HRGN>(RegisterObject(std::move(object)));
}

HRGN WINAPI CreateRectRgnIndirect(const RECT* rect) {
    if (rect == nullptr) {
        return nullptr;
    }
    return CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}

BOOL WINAPI SetRectRgn(HRGN handle, int left, int top, int right, int bottom) {
    Region* region = RegionOf(handle);
    if (region == nullptr) {
        return FALSE;
    }
    region->Clear();
    region->Add(OrderedRect(left, top, right, bottom));
    return TRUE;
}

int WINAPI CombineRgn(HRGN dest, HRGN src1, HRGN src2, int mode) {
    Region* out = RegionOf(dest);
    const Region* a = RegionOf(src1);
    const Region* b = mode == RGN_COPY ? a : RegionOf(src2);
    if (out == nullptr || a == nullptr || b == nullptr || mode < RGN_AND || mode > RGN_COPY) {
        return ERROR;
    }
    Region result = *a;
    switch (mode) {
        case RGN_AND:
            result.IntersectWith(*b);
            break;
        case RGN_OR:
            result.Add(*b);
            break;
        case RGN_XOR: {
            Region other = *b;
            other.Subtract(*a);
            result.Subtract(*b);
            result.Add(other);
            break;
        }
        case RGN_DIFF:
            result.Subtract(*b);
            break;
        default:
            break;
    }
    *out = std::move(result);
    return Complexity(*out);
}

int WINAPI OffsetRgn(HRGN handle, int dx, int dy) {
    Region* region = RegionOf(handle);
    if (region == nullptr) {
        return ERROR;
    }
    region->Offset(dx, dy);
    return Complexity(*region);
}

int WINAPI GetRgnBox(HRGN handle, LPRECT rect) {
    const Region* region = RegionOf(handle);
    if (region == nullptr || rect == nullptr) {
        return ERROR;
    }
    *rect = region->Bounds();
    return Complexity(*region);
}

BOOL WINAPI PtInRegion(HRGN handle, int x, int y) {
    const Region* region = RegionOf(handle);
    return region != nullptr && region->Contains(x, y) ? TRUE : FALSE;
}

BOOL WINAPI FillRgn(HDC dc, HRGN handle, HBRUSH brush) {
    const Region* region = RegionOf(handle);
    return region != nullptr ? FillLogicalRegion(dc, *region, brush) : FALSE;
}

BOOL WINAPI PaintRgn(HDC dc, HRGN handle) {
    const DeviceContext* context = LookupDc(dc);
    const Region* region = RegionOf(handle);
    if (context == nullptr || region == nullptr) {
        return FALSE;
    }
    return FillLogicalRegion(dc, *region, context->brush);
}

BOOL WINAPI FrameRgn(HDC dc, HRGN handle, HBRUSH brush, int width, int height) {
    const Region* region = RegionOf(handle);
    if (region == nullptr || width < 1 || height < 1) {
        return FALSE;
    }
    // The frame is what is left of the region after taking away every pixel whose
    // neighbours up to width across and height along lie in the region too.
    const RECT bounds = region->Bounds();
    width = std::min<long long>(width, static_cast<long long>(bounds.right) - bounds.left + 1);
    height = std::min<long long>(height, static_cast<long long>(bounds.bottom) - bounds.top + 1);
    Region inner = *region;
    for (int k = 1; k <= width; ++k) {
        for (int sign : {-1, 1}) {
            Region shifted = *region;
            shifted.Offset(sign * k, 0);
            inner.IntersectWith(shifted);
        }
    }
    for (int k = 1; k <= height; ++k) {
        for (int sign : {-1, 1}) {
            Region shifted = *region;
            shifted.Offset(0, sign * k);
            inner.IntersectWith(shifted);
        }
    }
    Region frame = *region;
    frame.Subtract(inner);
    return FillLogicalRegion(dc, frame, brush);
}
