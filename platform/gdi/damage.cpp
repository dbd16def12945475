#include "gdi/damage.h"

#include <algorithm>

#include "gdi/region.h"

namespace plat::gdi {
namespace {

// One request to the display costs about as much as sending this many pixels more.
constexpr long long kRequestCostPixels = 1024;
// More rectangles than this cost more in requests than merging saves.
constexpr std::size_t kMostRects = 32;

long long PixelsIn(const RECT& r) {
    return static_cast<long long>(r.right - r.left) * (r.bottom - r.top);
}

RECT UnionBox(const RECT& a, const RECT& b) {
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

// The pixels that the union box of a and b covers beyond a and b themselves (their overlap
// counted once).
long long WasteOf(const RECT& a, const RECT& b) {
    const RECT both = IntersectRects(a, b);
    const long long overlap = RectIsEmpty(both) ? 0 : PixelsIn(both);
    return PixelsIn(UnionBox(a, b)) - (PixelsIn(a) + PixelsIn(b) - overlap);
}

}  // namespace

void Damage::Add(const RECT& r) {
    if (RectIsEmpty(r)) {
        return;
    }
    RECT grown = r;
    // A merge makes a larger rectangle, which may now merge with others: repeat until none.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < rects_.size(); ++i) {
            if (WasteOf(rects_[i], grown) <= kRequestCostPixels) {
                grown = UnionBox(rects_[i], grown);
                rects_[i] = rects_.back();
                rects_.pop_back();
                merged = true;
                break;
            }
        }
    }
    if (rects_.size() < kMostRects) {
        rects_.push_back(grown);
        return;
    }
    auto cheapest = std::min_element(
        rects_.begin(), rects_.end(),
        [&grown](const RECT& a, const RECT& b) { return WasteOf(a, grown) < WasteOf(b, grown); });
    *cheapest = UnionBox(*cheapest, grown);
}

}  // namespace plat::gdi
