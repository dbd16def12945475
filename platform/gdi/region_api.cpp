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
// columns lie in region. The region is cut into bands in which every line has the same
// runs, and each run loses reach pixels at both ends: the work grows with the number of
// rectangles, not with reach.
Region Eroded(const Region& region, int reach, bool across) {
    std::vector<RECT> rects;
    std::vector<LONG> edges;
    for (const RECT& r : region.Rects()) {
        rects.push_back(across ? r : Transposed(r));
        edges.push_back(rects.back().top);
        edges.push_back(rects.back().bottom);
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    Region eroded;
    std::vector<std::pair<LONG, LONG>> runs;
    const auto keep = [&](LONG from, LONG to, LONG top, LONG bottom) {
        if (0LL + to - from > 2LL * reach) {
            const RECT r{from + reach, top, to - reach, bottom};
            eroded.Add(across ? r : Transposed(r));
        }
    };
    for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
        const LONG top = edges[i];
        const LONG bottom = edges[i + 1];
        runs.clear();
        for (const RECT& r : rects) {
            if (r.top <= top && r.bottom >= bottom) {
                runs.emplace_back(r.left, r.right);
            }
        }
        std::sort(runs.begin(), runs.end());
        // Disjoint pieces side by side make one run.
        std::size_t n = 0;
        for (const auto& run : runs) {
            if (n > 0 && run.first <= runs[n - 1].second) {
                runs[n - 1].second = std::max(runs[n - 1].second, run.second);
            } else {
                runs[n++] = run;
            }
        }
        for (std::size_t k = 0; k < n; ++k) {
            keep(runs[k].first, runs[k].second, top, bottom);
        }
    }
    return eroded;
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
        ForEachVisible(target, OffsetClamped(r, target.origin), [&](const RECT& piece) {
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
