// The colour chooser's colours: the basic palette, and the hue, saturation and luminosity
// of its fields on Win32's scale (hue 0-239, saturation and luminosity 0-240).
#pragma once

#include <array>

#include "w32/base.h"

namespace plat::common_dialogs {

// The 48 basic colours, row by row of the chooser's 8 x 6 grid.
extern const std::array<COLORREF, 48> kBasicColors;

constexpr int kHlsMax = 240;
constexpr int kHueCount = kHlsMax;  // hues run 0 to 239 and wrap
// The hue given to greys, which have none.
constexpr int kGreyHue = kHlsMax * 2 / 3;

struct Hls {
    int hue = 0;
    int lum = 0;
    int sat = 0;
};

Hls HlsFromRgb(COLORREF colour);
// Values outside the scale are brought into it first.
COLORREF RgbFromHls(Hls hls);

}  // namespace plat::common_dialogs
