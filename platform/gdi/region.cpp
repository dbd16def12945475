#include "gdi/region.h"

#include <algorithm>

namespace plat::gdi {

bool RectIsEmpty(const RECT& r) {
    return r.left >= r.right || r.top >= r.bottom;
}

RECT IntersectRects(const RECT& a, const RECT& b) {
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    if (RectIsEmpty(r)) {
        return RECT{0, 0, 0, 0};
    }
    return r;
}

RECT OffsetRectBy(const RECT& r, int dx, int dy) {
    return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

RECT Region::Bounds() const {
    if (rects_.empty()) {
        return RECT{0, 0, 0, 0};
    }
    RECT b = rects_.front();
    for (const RECT& r : rects_) {
        b.left = std::min(b.left, r.left);
        b.top = std::min(b.top, r.top);
        b.right = std::max(b.right, r.right);
        b.bottom = std::max(b.bottom, r.bottom);
    }
    return b;
}

bool Region::Contains(int x, int y) const {
    return std::any_of(rects_.begin(), rects_.end(), [x, y](const RECT& r) {
        return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
    });
}

void Region::Add(const RECT& r) {
    if (RectIsEmpty(r)) {
        return;
    }
    Subtract(r);
    rects_.push_back(r);
}

void Region::Add(const Region& other) {
    for (const RECT& r : other.rects_) {
        Add(r);
    }
}

void Region::Subtract(const RECT& cut) {
    if (RectIsEmpty(cut)) {
        return;
    }
    std::vector<RECT> kept;
    kept.reserve(rects_.size() + 4);
    for (const RECT& r : rects_) {
        if (RectIsEmpty(IntersectRects(r, cut))) {
            kept.push_back(r);
            continue;
        }
        // Up to four pieces of r remain around the cut: above, below, left, right.
        if (r.top < cut.top) {
            kept.push_back(RECT{r.left, r.top, r.right, cut.top});
        }
        if (cut.bottom < r.bottom) {
            kept.push_back(RECT{r.left, cut.bottom, r.right, r.bottom});
        }
        LONG top = std::max(r.top, cut.top);
        LONG bottom = std::min(r.bottom, cut.bottom);
        if (r.left < cut.left) {
            kept.push_back(RECT{r.left, top, cut.left, bottom});
        }
        if (cut.right < r.right) {
            kept.push_back(RECT{cut.right, top, r.right, bottom});
        }
    }
    rects_.swap(kept);
}

void Region::Subtract(const Region& other) {
    for (const RECT& r : other.rects_) {
        Subtract(r);
    }
}

void Region::IntersectWith(const RECT& clip) {
    std::vector<RECT> kept;
    kept.reserve(rects_.size());
    for (const RECT& r : rects_) {
        RECT i = IntersectRects(r, clip);
        if (!RectIsEmpty(i)) {
            kept.push_back(i);
        }
    }
    rects_.swap(kept);
}

void Region::IntersectWith(const Region& other) {
    std::vector<RECT> kept;
    for (const RECT& a : rects_) {
        for (const RECT& b : other.rects_) {
            RECT i = IntersectRects(a, b);
            if (!RectIsEmpty(i)) {
                kept.push_back(i);
            }
        }
    }
    rects_.swap(kept);
}

void Region::Offset(int dx, int dy) {
    for (RECT& r : rects_) {
        r = OffsetRectBy(r, dx, dy);
    }
}

}  // namespace plat::gdi
