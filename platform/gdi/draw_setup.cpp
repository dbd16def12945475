#include "gdi/draw_setup.h"

#include <algorithm>

#include "gdi/kinds.h"

namespace plat::gdi {
namespace {

constexpr long long kFar = 1LL << 30;

}  // namespace

LONG ClampFar(long long v) {
    return static_cast<LONG>(std::clamp(v, -kFar, kFar));
}

RECT AreaOf(long long x, long long y, long long width, long long height, POINT origin) {
    long long left = std::min(x, x + width) + origin.x;
    long long right = std::max(x, x + width) + origin.x;
    long long top = std::min(y, y + height) + origin.y;
    long long bottom = std::max(y, y + height) + origin.y;
    return RECT{ClampFar(left), ClampFar(top), ClampFar(right), ClampFar(bottom)};
}

RECT OffsetClamped(const RECT& r, POINT origin) {
    return RECT{ClampFar(static_cast<long long>(r.left) + origin.x),
                ClampFar(static_cast<long long>(r.top) + origin.y),
                ClampFar(static_cast<long long>(r.right) + origin.x),
                ClampFar(static_cast<long long>(r.bottom) + origin.y)};
}

std::optional<POINT> VisiblePoint(const DrawTarget& target, int x, int y) {
    std::optional<POINT> found;
    const RECT logical{x, y, static_cast<LONG>(static_cast<long long>(x) + 1),
                       static_cast<LONG>(static_cast<long long>(y) + 1)};
    ForEachVisible(target, OffsetClamped(logical, target.origin), [&found](const RECT& piece) {
        found = POINT{piece.left, piece.top};
    });
    return found;
}

Pixel MonochromeOf(COLORREF colour) {
    int sum = GetRValue(colour) + GetGValue(colour) + GetBValue(colour);
    return sum >= 3 * 128 ? 0xFFFFFFu : 0u;
}

std::optional<Pixel> PatternPixel(HBRUSH brush, const DrawTarget& target) {
    std::optional<COLORREF> colour = BrushColour(brush);
    if (!colour) {
        return std::nullopt;
    }
    return target.monochrome ? MonochromeOf(*colour) : PixelFromColorRef(*colour);
}

SourceMap MapBetween(const DeviceContext& src, const DrawTarget& srcTarget,
                     const DeviceContext& dest, const DrawTarget& destTarget) {
    SourceMap map;
    if (srcTarget.monochrome && !destTarget.monochrome) {
        map.mode = SourceMap::Mode::MonoToColour;
        map.zero = PixelFromColorRef(dest.textColour);
        map.one = PixelFromColorRef(dest.bkColour);
    } else if (!srcTarget.monochrome && destTarget.monochrome) {
        map.mode = SourceMap::Mode::ColourToMono;
        map.key = PixelFromColorRef(src.bkColour);
    }
    return map;
}

}  // namespace plat::gdi
