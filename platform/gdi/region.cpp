#include "gdi/region.h"

#include <algorithm>
#include <climits>
#include <cstddef>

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

namespace {

// Past every coordinate of int's range, for a side that has run out of rectangles.
constexpr long long kBeyond = LLONG_MAX;

bool Keeps(RegionOperation operation, bool inFirst, bool inSecond) {
    switch (operation) {
        case RegionOperation::Union:
            return inFirst || inSecond;
        case RegionOperation::Intersection:
            return inFirst && inSecond;
        case RegionOperation::Difference:
            return inFirst && !inSecond;
        case RegionOperation::SymmetricDifference:
            return inFirst != inSecond;
    }
    return false;
}

// Rectangles in band order, as a range of an array.
struct Pieces {
    const RECT* begin;
    const RECT* end;
    bool Empty() const { return begin == end; }
};

const RECT* BandEnd(const RECT* band, const RECT* end) {
    const RECT* next = band;
    while (next != end && next->top == band->top) {
        ++next;
    }
    return next;
}

// One step of a sweep along an axis (the columns, left to right, or the rows, top to bottom)
// over two sides: the stretch from the nearest start at or after at up to the nearest edge
// after it, and which sides cover it.
struct Stretch {
    long long from, to;
    bool inFirst, inSecond;
};

Stretch NextStretch(long long at, Pieces first, Pieces second, LONG RECT::*low, LONG RECT::*high) {
    const long long firstLow = first.Empty() ? kBeyond : std::max<long long>(at, first.begin->*low);
    const long long secondLow =
        second.Empty() ? kBeyond : std::max<long long>(at, second.begin->*low);
    Stretch s{std::min(firstLow, secondLow), 0, false, false};
    s.inFirst = firstLow == s.from;
    s.inSecond = secondLow == s.from;
    s.to = std::min<long long>(s.inFirst ? first.begin->*high : firstLow,
                               s.inSecond ? second.begin->*high : secondLow);
    return s;
}

// Appends to out, as rectangles of the rows top to bottom, the columns where operation
// keeps the columns of first and second (the columns of one band each).
void CombineColumns(Pieces first, Pieces second, RegionOperation operation, LONG top, LONG bottom,
                    std::vector<RECT>& out) {
    const std::size_t bandStart = out.size();
    long long x = LLONG_MIN;
    while (!first.Empty() || !second.Empty()) {
        const Stretch s = NextStretch(x, first, second, &RECT::left, &RECT::right);
        if (Keeps(operation, s.inFirst, s.inSecond)) {
            if (out.size() > bandStart && out.back().right == s.from) {
                out.back().right = static_cast<LONG>(s.to);
            } else {
                out.push_back(
                    RECT{static_cast<LONG>(s.from), top, static_cast<LONG>(s.to), bottom});
            }
        }
        x = s.to;
        if (s.inFirst && first.begin->right == x) {
            ++first.begin;
        }
        if (s.inSecond && second.begin->right == x) {
            ++second.begin;
        }
    }
}

// Whether the bands at out[a..b) and out[b..end) have the same columns.
bool SameColumns(const std::vector<RECT>& out, std::size_t a, std::size_t b) {
    if (out.size() - b != b - a) {
        return false;
    }
    for (std::size_t i = 0; i < b - a; ++i) {
        if (out[a + i].left != out[b + i].left || out[a + i].right != out[b + i].right) {
            return false;
        }
    }
    return true;
}

// Appends first operation second to out, which holds no band yet: combines the columns of
// each stretch of rows, and joins the result to the band above when it continues it.
void CombineBands(Pieces first, Pieces second, RegionOperation operation, std::vector<RECT>& out) {
    const RECT* firstBandEnd = BandEnd(first.begin, first.end);
    const RECT* secondBandEnd = BandEnd(second.begin, second.end);
    std::size_t previousBand = out.size();
    long long y = LLONG_MIN;
    while (!first.Empty() || !second.Empty()) {
        const Stretch s = NextStretch(y, first, second, &RECT::top, &RECT::bottom);
        // Where only one side has columns, the operation keeps all of them or none.
        if ((s.inFirst && s.inSecond) || Keeps(operation, s.inFirst, s.inSecond)) {
            const std::size_t band = out.size();
            CombineColumns(Pieces{first.begin, s.inFirst ? firstBandEnd : first.begin},
                           Pieces{second.begin, s.inSecond ? secondBandEnd : second.begin},
                           operation, static_cast<LONG>(s.from), static_cast<LONG>(s.to), out);
            if (out.size() > band) {
                if (band > previousBand && out[previousBand].bottom == s.from &&
                    SameColumns(out, previousBand, band)) {
                    out.resize(band);
                    for (std::size_t i = previousBand; i < band; ++i) {
                        out[i].bottom = static_cast<LONG>(s.to);
                    }
                } else {
                    previousBand = band;
                }
            }
        }
        y = s.to;
        if (s.inFirst && first.begin->bottom == y) {
            first.begin = firstBandEnd;
            firstBandEnd = BandEnd(first.begin, first.end);
        }
        if (s.inSecond && second.begin->bottom == y) {
            second.begin = secondBandEnd;
            secondBandEnd = BandEnd(second.begin, second.end);
        }
    }
}

// Where each operation builds its result before it replaces the region's rectangles; kept
// from call to call, so that work on a warm region allocates nothing.
std::vector<RECT>& Scratch() {
    static thread_local std::vector<RECT> scratch;
    scratch.clear();
    return scratch;
}

Pieces AllOf(const std::vector<RECT>& rects) {
    return Pieces{rects.data(), rects.data() + rects.size()};
}

}  // namespace

RECT Region::Bounds() const {
    if (rects_.empty()) {
        return RECT{0, 0, 0, 0};
    }
    RECT b{rects_.front().left, rects_.front().top, rects_.front().right, rects_.back().bottom};
    for (const RECT& r : rects_) {
        b.left = std::min(b.left, r.left);
        b.right = std::max(b.right, r.right);
    }
    return b;
}

bool Region::Contains(int x, int y) const {
    const auto band = std::partition_point(rects_.begin(), rects_.end(),
                                           [y](const RECT& r) { return r.bottom <= y; });
    if (band == rects_.end() || band->top > y) {
        return false;
    }
    const LONG top = band->top;
    const auto piece = std::partition_point(
        band, rects_.end(), [x, top](const RECT& r) { return r.top == top && r.right <= x; });
    return piece != rects_.end() && piece->top == top && piece->left <= x;
}

void Region::Add(const RECT& r) {
    Combine(r, RegionOperation::Union);
}

void Region::Add(const Region& other) {
    Combine(other, RegionOperation::Union);
}

void Region::Subtract(const RECT& r) {
    Combine(r, RegionOperation::Difference);
}

void Region::Subtract(const Region& other) {
    Combine(other, RegionOperation::Difference);
}

void Region::IntersectWith(const RECT& r) {
    Combine(r, RegionOperation::Intersection);
}

void Region::IntersectWith(const Region& other) {
    Combine(other, RegionOperation::Intersection);
}

void Region::Combine(const Region& other, RegionOperation operation) {
    if (other.rects_.size() == 1) {
        const RECT r = other.rects_.front();  // other may be this region
        Combine(r, operation);
        return;
    }
    std::vector<RECT>& result = Scratch();
    CombineBands(AllOf(rects_), AllOf(other.rects_), operation, result);
    rects_.assign(result.begin(), result.end());
}

void Region::Combine(const RECT& r, RegionOperation operation) {
    if (RectIsEmpty(r)) {
        if (operation == RegionOperation::Intersection) {
            rects_.clear();
        }
        return;
    }
    // Only the bands across r's rows change, and the bands just above and below them may
    // join the changed ones; the rest stay where they are, or go for an intersection.
    const RECT* begin = rects_.data();
    const RECT* end = begin + rects_.size();
    const RECT* from =
        std::partition_point(begin, end, [&r](const RECT& p) { return p.bottom <= r.top; });
    const RECT* to =
        std::partition_point(from, end, [&r](const RECT& p) { return p.top < r.bottom; });
    if (operation != RegionOperation::Intersection) {
        if (from != begin) {
            const LONG above = from[-1].top;
            from =
                std::partition_point(begin, from, [above](const RECT& p) { return p.top < above; });
        }
        to = BandEnd(to, end);
    }
    std::vector<RECT>& result = Scratch();
    CombineBands(Pieces{from, to}, Pieces{&r, &r + 1}, operation, result);
    if (operation == RegionOperation::Intersection) {
        rects_.assign(result.begin(), result.end());
        return;
    }
    const std::ptrdiff_t at = from - begin;
    const std::ptrdiff_t replaced = to - from;
    const auto size = static_cast<std::ptrdiff_t>(result.size());
    if (size > replaced) {
        rects_.insert(rects_.begin() + at + replaced, static_cast<std::size_t>(size - replaced),
                      RECT{});
    } else {
        rects_.erase(rects_.begin() + at + size, rects_.begin() + at + replaced);
    }
    std::copy(result.begin(), result.end(), rects_.begin() + at);
}

void Region::Offset(int dx, int dy) {
    for (RECT& r : rects_) {
        r = OffsetRectBy(r, dx, dy);
    }
}

namespace {

Region UnionOfRange(const RECT* begin, const RECT* end) {
    Region region;
    if (end - begin <= 8) {
        for (const RECT* r = begin; r != end; ++r) {
            region.Add(*r);
        }
        return region;
    }
    const RECT* middle = begin + (end - begin) / 2;
    region = UnionOfRange(begin, middle);
    region.Add(UnionOfRange(middle, end));
    return region;
}

}  // namespace

Region UnionOf(const std::vector<RECT>& rects) {
    return UnionOfRange(rects.data(), rects.data() + rects.size());
}

}  // namespace plat::gdi
