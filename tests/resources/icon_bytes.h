// Icon images and group directories written byte by byte for the decoder's tests.
#pragma once

#include <cstdint>
#include <vector>

#include "res_builder.h"

namespace restest {

// A BITMAPINFOHEADER of an icon image: the height doubled for the AND mask.
inline std::vector<std::uint8_t> InfoHeader(int width, int height, int bits,
                                            std::uint32_t coloursUsed = 0,
                                            std::uint32_t compression = 0) {
    std::vector<std::uint8_t> out;
    ResBuilder::Put32(out, 40);
    ResBuilder::Put32(out, static_cast<std::uint32_t>(width));
    ResBuilder::Put32(out, static_cast<std::uint32_t>(2 * height));
    ResBuilder::Put16(out, 1);
    ResBuilder::Put16(out, static_cast<std::uint32_t>(bits));
    ResBuilder::Put32(out, compression);
    for (int i = 0; i < 3; ++i) {
        ResBuilder::Put32(out, 0);
    }
    ResBuilder::Put32(out, coloursUsed);
    ResBuilder::Put32(out, 0);
    return out;
}

inline void Append(std::vector<std::uint8_t>& out, const std::vector<std::uint8_t>& more) {
    out.insert(out.end(), more.begin(), more.end());
}

// A palette entry: blue, green, red, 0.
inline std::vector<std::uint8_t> Quad(std::uint32_t rgb) {
    return {static_cast<std::uint8_t>(rgb), static_cast<std::uint8_t>(rgb >> 8),
            static_cast<std::uint8_t>(rgb >> 16), 0};
}

struct GroupEntry {
    int width;
    int height;
    int bits;
    int id;
};

inline std::vector<std::uint8_t> GroupDirectory(const std::vector<GroupEntry>& entries) {
    std::vector<std::uint8_t> out;
    ResBuilder::Put16(out, 0);
    ResBuilder::Put16(out, 1);
    ResBuilder::Put16(out, static_cast<std::uint32_t>(entries.size()));
    for (const auto& e : entries) {
        out.push_back(static_cast<std::uint8_t>(e.width));
        out.push_back(static_cast<std::uint8_t>(e.height));
        out.push_back(0);
        out.push_back(0);
        ResBuilder::Put16(out, 1);
        ResBuilder::Put16(out, static_cast<std::uint32_t>(e.bits));
        ResBuilder::Put32(out, 0);
        ResBuilder::Put16(out, static_cast<std::uint32_t>(e.id));
    }
    return out;
}

}  // namespace restest
