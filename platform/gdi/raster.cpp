#include "gdi/raster.h"

#include <algorithm>
#include <cstring>

namespace plat::gdi {
namespace {

constexpr Pixel kMask = 0x00FFFFFFu;
constexpr int kChunk = 512;

template <class Op>
void CombineRow(Pixel* d, const Pixel* s, Pixel p, int n, Op op) {
    for (int i = 0; i < n; ++i) {
        d[i] = op(p, s != nullptr ? s[i] : 0u, d[i]) & kMask;
    }
}

// One row of n pixels; s is null for operations without a source.
void RopRow(RopCode code, Pixel* d, const Pixel* s, Pixel p, int n) {
    switch (code) {
        case 0xCC:
            std::memcpy(d, s, sizeof(Pixel) * n);
            return;
        case 0xAA:
            return;
        case 0xEE:
            return CombineRow(d, s, p, n, [](Pixel, Pixel sv, Pixel dv) { return sv | dv; });
        case 0x88:
            return CombineRow(d, s, p, n, [](Pixel, Pixel sv, Pixel dv) { return sv & dv; });
        case 0x66:
            return CombineRow(d, s, p, n, [](Pixel, Pixel sv, Pixel dv) { return sv ^ dv; });
        case 0x44:
            return CombineRow(d, s, p, n, [](Pixel, Pixel sv, Pixel dv) { return sv & ~dv; });
        case 0x33:
            return CombineRow(d, s, p, n, [](Pixel, Pixel sv, Pixel) { return ~sv; });
        case 0x11:
            return CombineRow(d, s, p, n, [](Pixel, Pixel sv, Pixel dv) { return ~(sv | dv); });
        case 0xC0:
            return CombineRow(d, s, p, n, [](Pixel pv, Pixel sv, Pixel) { return pv & sv; });
        case 0xBB:
            return CombineRow(d, s, p, n, [](Pixel, Pixel sv, Pixel dv) { return ~sv | dv; });
        case 0xF0:
            std::fill(d, d + n, p & kMask);
            return;
        case 0xFB:
            return CombineRow(d, s, p, n,
                              [](Pixel pv, Pixel sv, Pixel dv) { return pv | ~sv | dv; });
        case 0x5A:
            return CombineRow(d, s, p, n, [](Pixel pv, Pixel, Pixel dv) { return pv ^ dv; });
        case 0x55:
            return CombineRow(d, s, p, n, [](Pixel, Pixel, Pixel dv) { return ~dv; });
        case 0x00:
            std::fill(d, d + n, 0u);
            return;
        case 0xFF:
            std::fill(d, d + n, kMask);
            return;
        default:
            return CombineRow(d, s, p, n, [code](Pixel pv, Pixel sv, Pixel dv) {
                return ApplyRop(code, pv, sv, dv);
            });
    }
}

}  // namespace

Pixel ApplyRop(RopCode code, Pixel pattern, Pixel source, Pixel dest) {
    Pixel result = 0;
    for (int i = 0; i < 8; ++i) {
        if ((code >> i) & 1) {
            result |= ((i & 4) ? pattern : ~pattern) & ((i & 2) ? source : ~source) &
                      ((i & 1) ? dest : ~dest);
        }
    }
    return result & kMask;
}

void BlitArea(Surface& dest, const RECT& area, const Surface& src, POINT srcTopLeft, Pixel pattern,
              RopCode code, const SourceMap& map) {
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    if (width <= 0 || height <= 0) {
        return;
    }
    const bool same = &dest == &src;
    const int dy = area.top - srcTopLeft.y;
    const int dx = area.left - srcTopLeft.x;
    const bool bottomUp = same && dy > 0;
    const bool rightToLeft = same && dy == 0 && dx > 0;
    const bool plainCopy = code == 0xCC && map.mode == SourceMap::Mode::Same;
    Pixel chunk[kChunk];
    for (int row = 0; row < height; ++row) {
        const int r = bottomUp ? height - 1 - row : row;
        Pixel* d = dest.Row(area.top + r) + area.left;
        const Pixel* s = src.Row(srcTopLeft.y + r) + srcTopLeft.x;
        if (plainCopy) {
            std::memmove(d, s, sizeof(Pixel) * width);
            continue;
        }
        const int chunks = (width + kChunk - 1) / kChunk;
        for (int c = 0; c < chunks; ++c) {
            const int k = rightToLeft ? chunks - 1 - c : c;
            const int start = k * kChunk;
            const int n = std::min(kChunk, width - start);
            std::memcpy(chunk, s + start, sizeof(Pixel) * n);
            if (map.mode != SourceMap::Mode::Same) {
                for (int i = 0; i < n; ++i) {
                    chunk[i] = map(chunk[i]);
                }
            }
            RopRow(code, d + start, chunk, pattern, n);
        }
    }
}

void PatternArea(Surface& dest, const RECT& area, Pixel pattern, RopCode code) {
    const int width = area.right - area.left;
    if (width <= 0 || RopUsesSource(code)) {
        return;
    }
    for (int y = area.top; y < area.bottom; ++y) {
        RopRow(code, dest.Row(y) + area.left, nullptr, pattern, width);
    }
}

void MoveArea(Surface& s, const RECT& from, int dx, int dy) {
    const int width = from.right - from.left;
    const int height = from.bottom - from.top;
    if (width <= 0 || height <= 0 || (dx == 0 && dy == 0)) {
        return;
    }
    const std::size_t bytes = sizeof(Pixel) * width;
    if (dy > 0) {
        for (int y = from.bottom - 1; y >= from.top; --y) {
            std::memmove(s.Row(y + dy) + from.left + dx, s.Row(y) + from.left, bytes);
        }
    } else {
        for (int y = from.top; y < from.bottom; ++y) {
            std::memmove(s.Row(y + dy) + from.left + dx, s.Row(y) + from.left, bytes);
        }
    }
}

}  // namespace plat::gdi
