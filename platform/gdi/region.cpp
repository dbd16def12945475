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

bool Region::IsRectangle() const {
    if (rects_.empty()) {
        return false;
    }
    // Sides reach 2^32 - 1 and areas 2^64 - 2^33 + 1: unsigned 64-bit holds them, and the
    // disjoint pieces' sum never passes the bounds' area.
    const auto area = [](const RECT& r) {
        const auto side = [](LONG low, LONG high) {
            return static_cast<unsigned long long>(static_cast<long long>(high) - low);
        };
        return side(r.left, r.right) * side(r.top, r.bottom);
    };
    unsigned long long covered = 0;
    for (const RECT& r : rects_) {
        covered += area(r);
    }
    return covered == area(Bounds());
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
    // In place, so that a region that is cleared and refilled (an update region) stops
    // allocating once its storage has grown: each cut rectangle is replaced by its first
    // remaining piece, the others are appended (they lie outside the cut), and the emptied
    // entries are dropped at the end.
    const std::size_t count = rects_.size();
    bool emptied = false;
    for (std::size_t i = 0; i < count; ++i) {
        const RECT r = rects_[i];
        if (RectIsEmpty(IntersectRects(r, cut))) {
            continue;
        }
        // Up to four pieces of r remain around the cut: above, below, left, right.
        const LONG top = std::max(r.top, cut.top);
        const LONG bottom = std::min(r.bottom, cut.bottom);
        const RECT pieces[4] = {
            RECT{r.left, r.top, r.right, cut.top}, RECT{r.left, cut.bottom, r.right, r.bottom},
            RECT{r.left, top, cut.left, bottom}, RECT{cut.right, top, r.right, bottom}};
        bool replaced = false;
        for (const RECT& piece : pieces) {
            if (RectIsEmpty(piece)) {
                continue;
            }
            if (!replaced) {
                rects_[i] = piece;
                replaced = true;
            } else {
                rects_.push_back(piece);
            }
        }
        if (!replaced) {
            rects_[i] = RECT{0, 0, 0, 0};
            emptied = true;
        }
    }
    if (emptied) {
        rects_.erase(std::remove_if(rects_.begin(), rects_.end(), RectIsEmpty), rects_.end());
    }
}

void Region::Subtract(const Region& other) {
    for (const RECT& r : other.rects_) {
        Subtract(r);
    }
}

void Region::IntersectWith(const RECT& clip) {
    for (RECT& r : rects_) {
        r = IntersectRects(r, clip);
    }
    rects_.erase(std::remove_if(rects_.begin(), rects_.end(), RectIsEmpty), rects_.end());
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
