#include <algorithm>
#include <climits>
#include <utility>
#include <vector>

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

int Complexity(const Region& region) {
    if (region.IsEmpty()) {
        return NULLREGION;
    }
    return region.IsRectangle() ? SIMPLEREGION : COMPLEXREGION;
}

// Frame thicknesses beyond this reach no visible pixel from any edge that matters.
constexpr long long kFarThickness = 1 << 28;

RECT Transposed(const RECT& r) {
    return RECT{r.top, r.left, r.bottom, r.right};
}

// The pixels whose neighbours up to reach on both sides along the rows (across) or the
// columns lie in region. In a region's bands each piece is a whole run of its rows, so each
// piece loses reach pixels at both ends; for the columns the region is first banded the other
// way. The work grows with the number of pieces, not with reach.
Region Eroded(const Region& region, int reach, bool across) {
    std::vector<RECT> columns;
    if (!across) {
        for (const RECT& r : region.Rects()) {
            columns.push_back(Transposed(r));
        }
    }
    const Region transposed = UnionOf(columns);
    std::vector<RECT> kept;
    for (const RECT& r : (across ? region : transposed).Rects()) {
        if (0LL + r.right - r.left > 2LL * reach) {
            const RECT inside{r.left + reach, r.top, r.right - reach, r.bottom};
            kept.push_back(across ? inside : Transposed(inside));
        }
    }
    return UnionOf(kept);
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
        DrawEachVisible(target, OffsetClamped(r, target.origin), [&](const RECT& piece) {
            PatternArea(*target.surface, piece, *pattern, 0xF0);
        });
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
    if (mode == RGN_COPY) {
        *out = *a;
        return Complexity(*out);
    }
    static constexpr RegionOperation kOperations[] = {
        RegionOperation::Intersection, RegionOperation::Union, RegionOperation::SymmetricDifference,
        RegionOperation::Difference};
    const RegionOperation operation = kOperations[mode - RGN_AND];
    if (out == b && out != a) {
        Region result = *a;
        result.Combine(*b, operation);
        *out = std::move(result);
    } else {
        // In place, so that a region grown piece by piece keeps its storage.
        *out = *a;
        out->Combine(*b, operation);
    }
    return Complexity(*out);
}

int WINAPI OffsetRgn(HRGN handle, int dx, int dy) {
    Region* region = RegionOf(handle);
    if (region == nullptr) {
        return ERROR;
    }
    // A move that takes a coordinate past the range of int fails and leaves the region as
    // it was.
    const RECT box = region->Bounds();
    const auto fits = [](long long v) { return v >= INT_MIN && v <= INT_MAX; };
    if (!region->IsEmpty() && !(fits(0LL + box.left + dx) && fits(0LL + box.right + dx) &&
                                fits(0LL + box.top + dy) && fits(0LL + box.bottom + dy))) {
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
    const DeviceContext* context = LookupDc(dc);
    const Region* region = RegionOf(handle);
    if (context == nullptr || region == nullptr || region->IsEmpty() || width < 1 || height < 1) {
        return FALSE;
    }
    const DrawTarget target = ResolveTarget(*context);
    if (target.surface == nullptr) {
        return BrushColour(brush) ? TRUE : FALSE;
    }
    // Only the region within reach of the visible pixels matters; cutting the rest off
    // keeps every shift below far from overflow.
    const long long across = std::min<long long>(width, kFarThickness);
    const long long along = std::min<long long>(height, kFarThickness);
    const RECT clip = OffsetRectBy(target.clip, -target.origin.x, -target.origin.y);
    Region reach = *region;
    reach.IntersectWith(RECT{
        static_cast<LONG>(clip.left - across - 1), static_cast<LONG>(clip.top - along - 1),
        static_cast<LONG>(clip.right + across + 1), static_cast<LONG>(clip.bottom + along + 1)});
    // The frame is the part of the region left after taking away every pixel whose
    // neighbours up to width across, and up to height along, lie in the region too.
    Region inner = Eroded(reach, static_cast<int>(across), true);
    inner.IntersectWith(Eroded(reach, static_cast<int>(along), false));
    Region frame = std::move(reach);
    frame.Subtract(inner);
    return FillLogicalRegion(dc, frame, brush);
}
