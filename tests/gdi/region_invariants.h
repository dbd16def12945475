// What every region holds: its pieces are not empty and lie in y-x bands (sorted by top
// then left; a band's pieces share their rows and neither overlap nor touch; bands do not
// overlap, and bands that touch differ in their columns), so they are disjoint.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "gdi/region.h"

namespace gdi_tests {

// Sides reach 2^32 - 1 and areas 2^64 - 2^33 + 1: unsigned 64-bit holds them.
inline unsigned long long AreaOf(const RECT& r) {
    const auto side = [](LONG low, LONG high) {
        return static_cast<unsigned long long>(static_cast<long long>(high) - low);
    };
    return side(r.left, r.right) * side(r.top, r.bottom);
}

// The sum of the pieces' areas; the pieces are disjoint, so it never passes the bounds' area.
inline unsigned long long AreaOf(const plat::gdi::Region& region) {
    unsigned long long area = 0;
    for (const RECT& r : region.Rects()) {
        area += AreaOf(r);
    }
    return area;
}

inline std::string Describe(std::size_t index, const RECT& r) {
    return "piece " + std::to_string(index) + " (" + std::to_string(r.left) + "," +
           std::to_string(r.top) + "," + std::to_string(r.right) + "," + std::to_string(r.bottom) +
           ")";
}

// Empty when region holds every invariant, else the first one it breaks.
inline std::string RegionFault(const plat::gdi::Region& region) {
    const auto& rects = region.Rects();
    for (std::size_t i = 0; i < rects.size(); ++i) {
        if (plat::gdi::RectIsEmpty(rects[i])) {
            return Describe(i, rects[i]) + " is empty";
        }
        for (std::size_t k = 0; k < i; ++k) {
            if (!plat::gdi::RectIsEmpty(plat::gdi::IntersectRects(rects[i], rects[k]))) {
                return Describe(i, rects[i]) + " overlaps " + Describe(k, rects[k]);
            }
        }
    }
    // The bands as ranges of pieces with the same top.
    std::vector<std::pair<std::size_t, std::size_t>> bands;
    for (std::size_t i = 0; i < rects.size(); ++i) {
        if (i == 0 || rects[i].top != rects[i - 1].top) {
            bands.emplace_back(i, i);
        }
        bands.back().second = i + 1;
    }
    for (std::size_t b = 0; b < bands.size(); ++b) {
        const auto [first, last] = bands[b];
        for (std::size_t i = first + 1; i < last; ++i) {
            if (rects[i].bottom != rects[first].bottom) {
                return Describe(i, rects[i]) + " shares its band's top but not its bottom";
            }
            if (rects[i].left <= rects[i - 1].right) {
                return Describe(i, rects[i]) + " is not apart to the right of the piece before";
            }
        }
        if (b == 0) {
            continue;
        }
        const auto [aboveFirst, aboveLast] = bands[b - 1];
        if (rects[first].top < rects[aboveFirst].bottom) {
            return Describe(first, rects[first]) + " starts a band above the end of the one before";
        }
        bool sameColumns = last - first == aboveLast - aboveFirst;
        for (std::size_t k = 0; sameColumns && k < last - first; ++k) {
            sameColumns = rects[first + k].left == rects[aboveFirst + k].left &&
                          rects[first + k].right == rects[aboveFirst + k].right;
        }
        if (sameColumns && rects[first].top == rects[aboveFirst].bottom) {
            return Describe(first, rects[first]) + " starts a band that continues the one above";
        }
    }
    return {};
}

}  // namespace gdi_tests
