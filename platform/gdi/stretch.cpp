#include "gdi/stretch.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "gdi/draw_setup.h"
#include "gdi/region.h"
#include "w32/gdi.h"

namespace plat::gdi {
namespace {

// One axis: destination index k (0..destLength-1 from the low edge) takes source indices
// [first, last) counted from the source's low edge. The source is cut at
// (j * srcLength + 1) / destLength, rounded down, for destination index j: the placement
// that the conformance comparison shows for the platform, growing and shrinking alike.
struct Axis {
    long long destStart, destLength;
    long long srcStart, srcLength;
    bool mirrored;

    long long Cut(long long j) const {
        if (j <= 0) {
            return 0;
        }
        if (j >= destLength) {
            return srcLength;
        }
        return std::min(srcLength, (j * srcLength + 1) / destLength);
    }

    // Cut(from), Cut(from + 1), ... into out[0..n), by steps instead of a division each.
    void Cuts(long long from, int n, long long* out) const {
        const long long step = srcLength / destLength;
        const long long carry = srcLength % destLength;
        long long j = std::max<long long>(from, 1);
        long long quotient = (j * srcLength + 1) / destLength;
        long long remainder = (j * srcLength + 1) % destLength;
        for (int i = 0; i < n; ++i) {
            const long long at = from + i;
            if (at <= 0) {
                out[i] = 0;
                continue;
            }
            out[i] = at >= destLength ? srcLength : std::min(srcLength, quotient);
            quotient += step;
            remainder += carry;
            if (remainder >= destLength) {
                remainder -= destLength;
                ++quotient;
            }
        }
    }

    // The source span [first, last) of a destination index from the cuts of its two edges.
    void SpanFromCuts(long long low, long long high, long long& first, long long& last) const {
        first = std::min(low, srcLength - 1);
        last = std::max(high, first + 1);
        first += srcStart;
        last += srcStart;
    }

    void Span(long long k, long long& first, long long& last) const {
        const long long kk = mirrored ? destLength - 1 - k : k;
        SpanFromCuts(Cut(kk), Cut(kk + 1), first, last);
    }
};

long long SourceStart(long long at, long long extent) {
    return extent >= 0 ? at : at + extent + 1;
}

Axis MakeAxis(long long at, long long extent, long long srcAt, long long srcExtent) {
    Axis a;
    a.destStart = extent >= 0 ? at : at + extent;
    a.destLength = std::llabs(extent);
    a.srcStart = SourceStart(srcAt, srcExtent);
    a.srcLength = std::llabs(srcExtent);
    a.mirrored = (extent < 0) != (srcExtent < 0);
    return a;
}

struct Combiner {
    int mode;
    bool monochrome;
    Pixel value = 0;
    unsigned count = 0;
    unsigned long long r = 0, g = 0, b = 0;

    void Add(Pixel p) {
        if (count == 0) {
            value = p;
        } else if (mode == BLACKONWHITE) {
            value &= p;
        } else if (mode == WHITEONBLACK) {
            value |= p;
        }
        r += (p >> 16) & 0xFF;
        g += (p >> 8) & 0xFF;
        b += p & 0xFF;
        ++count;
    }
    Pixel Result() const {
        if (mode != HALFTONE || count <= 1) {
            return value;
        }
        const Pixel average =
            static_cast<Pixel>(((r / count) << 16) | ((g / count) << 8) | (b / count));
        return monochrome ? MonochromeOf(ColorRefFromPixel(average)) : average;
    }
};

// The source pixels of rows [rowFirst, rowLast) and columns [first, last) combined by mode.
Pixel Combine(const Surface& src, long long rowFirst, long long rowLast, long long first,
              long long last, int mode, bool monochrome, const SourceMap& map) {
    if (mode == BLACKONWHITE || mode == WHITEONBLACK) {
        const bool both = mode == BLACKONWHITE;
        Pixel value = both ? ~Pixel{0} : 0;
        for (long long sy = rowFirst; sy < rowLast; ++sy) {
            const Pixel* in = src.Row(static_cast<int>(sy));
            for (long long sx = first; sx < last; ++sx) {
                value = both ? value & map(in[sx]) : value | map(in[sx]);
            }
        }
        return value;
    }
    Combiner combined{mode, monochrome};
    for (long long sy = rowFirst; sy < rowLast; ++sy) {
        const Pixel* in = src.Row(static_cast<int>(sy));
        for (long long sx = first; sx < last; ++sx) {
            combined.Add(map(in[sx]));
        }
    }
    return combined.Result();
}

// The source spans of a run of destination columns; last is inclusive.
struct ColumnSpans {
    static constexpr int kMost = 256;
    int count = 0;
    int first[kMost];
    int last[kMost];
    bool complete = true;  // every column reads at least one source pixel
    bool narrow = true;    // and at most two
    int direction = 0;     // one to one, left to right (1) or mirrored (-1); else 0
};

// out[i] takes in[i] (kStart), or in[i] folded into it, for i < count: eight pixels at a
// time as one vector where it can.
template <bool kOr, bool kStart>
void FoldRun(Pixel* out, const Pixel* in, int count) {
    using Eight = Pixel __attribute__((vector_size(8 * sizeof(Pixel))));
    constexpr Pixel kMask = 0x00FFFFFFu;
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        Eight v;
        std::memcpy(&v, in + i, sizeof v);
        if constexpr (!kStart) {
            Eight d;
            std::memcpy(&d, out + i, sizeof d);
            v = kOr ? (v | d) : (v & d);
        }
        v &= kMask;
        std::memcpy(out + i, &v, sizeof v);
    }
    for (; i < count; ++i) {
        out[i] = (kStart ? in[i] : kOr ? (in[i] | out[i]) : (in[i] & out[i])) & kMask;
    }
}

// Folds one source row into out, column by column: out[i] becomes the fold (AND, or OR)
// of the row's pixels in column i's span, taken alone for the span's first row (start) or
// folded into what out holds for a later row.
template <bool kOr, bool kStart>
void FoldRow(Pixel* out, const Pixel* row, const ColumnSpans& c) {
    const auto fold = [](Pixel x, Pixel y) { return kOr ? x | y : x & y; };
    const auto put = [&](int i, Pixel v) { out[i] = (kStart ? v : fold(out[i], v)) & 0x00FFFFFFu; };
    if (c.direction == 1) {
        FoldRun<kOr, kStart>(out, row + c.first[0], c.count);
    } else if (c.direction == -1) {
        const Pixel* in = row + c.first[0];
        for (int i = 0; i < c.count; ++i) {
            put(i, in[-i]);
        }
    } else if (c.narrow) {
        for (int i = 0; i < c.count; ++i) {
            put(i, fold(row[c.first[i]], row[c.last[i]]));
        }
    } else {
        for (int i = 0; i < c.count; ++i) {
            Pixel v = row[c.first[i]];
            for (int x = c.first[i] + 1; x <= c.last[i]; ++x) {
                v = fold(v, row[x]);
            }
            put(i, v);
        }
    }
}

// The source spans of destination columns [left, left + count) of ax, cut to valid.
void SpanColumns(ColumnSpans& c, const Axis& ax, const RECT& valid, int mode, int left, int count) {
    c.count = count;
    c.complete = true;
    c.narrow = true;
    // The cuts of the run's column edges: Cut(kk) and Cut(kk + 1) for each column's kk,
    // which runs down from the right for a mirrored axis.
    const long long k0 = left - ax.destStart;
    const long long lowest = ax.mirrored ? ax.destLength - k0 - c.count : k0;
    long long cuts[ColumnSpans::kMost + 1];
    ax.Cuts(lowest, c.count + 1, cuts);
    for (int i = 0; i < c.count; ++i) {
        const int at = ax.mirrored ? c.count - 1 - i : i;
        long long first, last;
        ax.SpanFromCuts(cuts[at], cuts[at + 1], first, last);
        first = std::max<long long>(first, valid.left);
        last = std::min<long long>(last, valid.right);
        if (first >= last) {
            c.first[i] = 0;
            c.last[i] = -1;  // nothing to read: the pixel keeps its value
            c.complete = false;
            continue;
        }
        if (mode == COLORONCOLOR) {
            last = first + 1;
        }
        c.narrow = c.narrow && last - first <= 2;
        c.first[i] = static_cast<int>(first);
        c.last[i] = static_cast<int>(last - 1);
    }
    c.direction = 0;
    for (const int step : {1, -1}) {
        bool all = c.complete;
        for (int i = 0; i < c.count && all; ++i) {
            all = c.first[i] == c.last[i] && c.first[i] == c.first[0] + step * i;
        }
        if (all) {
            c.direction = step;
            break;
        }
    }
}

template <bool kOr>
void FoldRows(Pixel* out, const Surface& src, long long rowFirst, long long rowLast,
              const ColumnSpans& c) {
    FoldRow<kOr, true>(out, src.Row(static_cast<int>(rowFirst)), c);
    for (long long y = rowFirst + 1; y < rowLast; ++y) {
        FoldRow<kOr, false>(out, src.Row(static_cast<int>(y)), c);
    }
}

}  // namespace

RECT SourceBand(const StretchGeometry& g) {
    const long long left = SourceStart(g.srcX, g.srcWidth);
    const long long top = SourceStart(g.srcY, g.srcHeight);
    return RECT{ClampFar(left), ClampFar(top), ClampFar(left + std::llabs(g.srcWidth)),
                ClampFar(top + std::llabs(g.srcHeight))};
}

void StretchArea(Surface& dest, bool monochrome, const RECT& destClip, const Surface& src,
                 const RECT& srcValid, const StretchGeometry& g, int mode, Pixel pattern,
                 RopCode code, const SourceMap& map) {
    if (g.width == 0 || g.height == 0 || g.srcWidth == 0 || g.srcHeight == 0) {
        return;
    }
    const Axis ax = MakeAxis(g.x, g.width, g.srcX, g.srcWidth);
    const Axis ay = MakeAxis(g.y, g.height, g.srcY, g.srcHeight);
    const RECT valid = IntersectRects(srcValid, src.Bounds());
    RECT area{
        static_cast<LONG>(std::max<long long>(ax.destStart, destClip.left)),
        static_cast<LONG>(std::max<long long>(ay.destStart, destClip.top)),
        static_cast<LONG>(std::min<long long>(ax.destStart + ax.destLength, destClip.right)),
        static_cast<LONG>(std::min<long long>(ay.destStart + ay.destLength, destClip.bottom))};
    area = IntersectRects(area, dest.Bounds());
    if (RectIsEmpty(area) || RectIsEmpty(valid)) {
        return;
    }
    // A plain copy in a mode that keeps one pixel, or ANDs or ORs them, folds the source
    // straight into the destination row.
    const bool foldable = code == 0xCC && map.mode == SourceMap::Mode::Same &&
                          (mode == BLACKONWHITE || mode == WHITEONBLACK || mode == COLORONCOLOR);
    // The columns' source spans are worked out once for a run of columns and serve every row.
    ColumnSpans c;
    for (int left = area.left; left < area.right; left += ColumnSpans::kMost) {
        SpanColumns(c, ax, valid, mode, left, std::min(ColumnSpans::kMost, area.right - left));
        for (int y = area.top; y < area.bottom; ++y) {
            long long rowFirst, rowLast;
            ay.Span(y - ay.destStart, rowFirst, rowLast);
            rowFirst = std::max<long long>(rowFirst, valid.top);
            rowLast = std::min<long long>(rowLast, valid.bottom);
            if (rowFirst >= rowLast) {
                continue;
            }
            if (mode == COLORONCOLOR) {
                rowLast = rowFirst + 1;
            }
            Pixel* out = dest.Row(y) + left;
            if (foldable && c.complete) {
                if (mode == WHITEONBLACK) {
                    FoldRows<true>(out, src, rowFirst, rowLast, c);
                } else {
                    FoldRows<false>(out, src, rowFirst, rowLast, c);
                }
                continue;
            }
            const Pixel* a = src.Row(static_cast<int>(rowFirst));
            for (int i = 0; i < c.count; ++i) {
                if (c.first[i] > c.last[i]) {
                    continue;
                }
                Pixel result = map(a[c.first[i]]);
                // One source pixel: every stretch mode takes it as it is.
                if (rowLast - rowFirst > 1 || c.first[i] != c.last[i]) {
                    result = Combine(src, rowFirst, rowLast, c.first[i], c.last[i] + 1, mode,
                                     monochrome, map);
                }
                out[i] =
                    code == 0xCC ? result & 0x00FFFFFFu : ApplyRop(code, pattern, result, out[i]);
            }
        }
    }
}

}  // namespace plat::gdi
