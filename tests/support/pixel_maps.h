// Small pictures written as rows of characters: each character stands for one pixel whose
// value is the character's code, so that an expected picture reads as text and a failure
// prints the picture it got.
#pragma once

#include <string>
#include <vector>

#include "gdi/region.h"
#include "platform/picture.h"

namespace support {

using Map = std::vector<std::string>;

inline plat::Picture FromMap(const Map& rows) {
    const int height = static_cast<int>(rows.size());
    const int width = height > 0 ? static_cast<int>(rows[0].size()) : 0;
    plat::Picture s(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            s.Row(y)[x] = static_cast<unsigned char>(rows[y][x]);
        }
    }
    return s;
}

// Pixels that are not a printable character show as '?'.
inline Map ToMap(const plat::Picture& s) {
    Map rows(s.height, std::string(s.width, '?'));
    for (int y = 0; y < s.height; ++y) {
        for (int x = 0; x < s.width; ++x) {
            const plat::Pixel p = s.At(x, y);
            if (p >= 0x20 && p < 0x7F) {
                rows[y][x] = static_cast<char>(p);
            }
        }
    }
    return rows;
}

// A region as a picture of width x height: '#' inside, '.' outside.
inline Map RegionMap(const plat::gdi::Region& region, int width, int height) {
    Map rows(height, std::string(width, '.'));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (region.Contains(x, y)) {
                rows[y][x] = '#';
            }
        }
    }
    return rows;
}

}  // namespace support
