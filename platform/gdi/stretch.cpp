#include "gdi/stretch.h"

#include <algorithm>
#include <cstdlib>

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

    void Span(long long k, long long& first, long long& last) const {
        const long long kk = mirrored ? destLength - 1 - k : k;
        first = std::min(Cut(kk), srcLength - 1);
        last = std::max(Cut(kk + 1), first + 1);
        first += srcStart;
        last += srcStart;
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
        Pixel* out = dest.Row(y);
        for (int x = area.left; x < area.right; ++x) {
            long long colFirst, colLast;
            ax.Span(x - ax.destStart, colFirst, colLast);
            colFirst = std::max<long long>(colFirst, valid.left);
            colLast = std::min<long long>(colLast, valid.right);
            if (colFirst >= colLast) {
                continue;
            }
            if (mode == COLORONCOLOR) {
                colLast = colFirst + 1;
            }
            Combiner combined{mode, monochrome};
            for (long long sy = rowFirst; sy < rowLast; ++sy) {
                const Pixel* in = src.Row(static_cast<int>(sy));
                for (long long sx = colFirst; sx < colLast; ++sx) {
                    combined.Add(map(in[sx]));
                }
            }
            out[x] = ApplyRop(code, pattern, combined.Result(), out[x]);
        }
    }
}

}  // namespace plat::gdi
