// A set of pixels as disjoint rectangles: update regions, clip regions, GDI regions.
#pragma once

#include <vector>

#include "w32/base.h"

namespace plat::gdi {

bool RectIsEmpty(const RECT& r);
RECT IntersectRects(const RECT& a, const RECT& b);
RECT OffsetRectBy(const RECT& r, int dx, int dy);

class Region {
  public:
    Region() = default;
    explicit Region(const RECT& r) { Add(r); }

    bool IsEmpty() const { return rects_.empty(); }
    const std::vector<RECT>& Rects() const { return rects_; }
    RECT Bounds() const;
    bool Contains(int x, int y) const;
    // Whether the pixels form one rectangle, however they are split.
    bool IsRectangle() const;

    void Clear() { rects_.clear(); }
    void Add(const RECT& r);
    void Add(const Region& other);
    void Subtract(const RECT& r);
    void Subtract(const Region& other);
    void IntersectWith(const RECT& r);
    void IntersectWith(const Region& other);
    void Offset(int dx, int dy);

  private:
    std::vector<RECT> rects_;  // pairwise disjoint, none empty
};

}  // namespace plat::gdi
