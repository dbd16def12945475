// A set of pixels as rectangles in y-x bands: update regions, clip regions, GDI regions.
#pragma once

#include <vector>

#include "w32/base.h"

namespace plat::gdi {

bool RectIsEmpty(const RECT& r);
RECT IntersectRects(const RECT& a, const RECT& b);
RECT OffsetRectBy(const RECT& r, int dx, int dy);

enum class RegionOperation { Union, Intersection, Difference, SymmetricDifference };

// The rectangles are kept as Win32 keeps a region's: sorted by top, then left; the
// rectangles of one band share top and bottom and neither overlap nor touch; bands do not
// overlap, and two bands that touch differ in their columns (else they would be one band).
// So each set of pixels has exactly one form, and a rectangle is one piece however it was
// built.
class Region {
  public:
    Region() = default;
    explicit Region(const RECT& r) { Add(r); }

    bool IsEmpty() const { return rects_.empty(); }
    const std::vector<RECT>& Rects() const { return rects_; }
    RECT Bounds() const;
    bool Contains(int x, int y) const;
    bool IsRectangle() const { return rects_.size() == 1; }

    void Clear() { rects_.clear(); }
    void Add(const RECT& r);
    void Add(const Region& other);
    void Subtract(const RECT& r);
    void Subtract(const Region& other);
    void IntersectWith(const RECT& r);
    void IntersectWith(const Region& other);
    // This region becomes this region operation other (this minus other for a difference).
    void Combine(const Region& other, RegionOperation operation);
    void Offset(int dx, int dy);

  private:
    void Combine(const RECT& r, RegionOperation operation);

    std::vector<RECT> rects_;
};

// The union of rects. Built by halves, so that the work grows as n log n where adding the
// rectangles one by one in no particular order can grow as n squared.
Region UnionOf(const std::vector<RECT>& rects);

}  // namespace plat::gdi
