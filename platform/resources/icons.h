// The decoded image behind an HICON, for the layer's drawing calls.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/picture.h"
#include "w32/base.h"

namespace plat::resources {

// Drawing an icon is dest = (dest AND mask) XOR colour, per pixel: where andMask is 1 the
// screen shows through (inverted where colour is not 0), where it is 0 the colour replaces it.
struct IconImage {
    int width = 0;
    int height = 0;
    std::vector<plat::Pixel> colour;    // width * height, rows top first
    std::vector<std::uint8_t> andMask;  // width * height, 1 = transparent, 0 = opaque
};

// The image of a live icon handle, or null for anything else. The pointer stays valid
// until the icon is destroyed.
const IconImage* IconFromHandle(HICON icon);

}  // namespace plat::resources
