/*
 * Converts colours between RGB bytes and the 0-240 scale in integer arithmetic, beside a fixed
 * table of basic colours. HlsFromRgb works from the largest and smallest channel; RgbFromHls
 * rebuilds those two levels, lets Channel place red, green and blue between them, and has ToByte
 * stretch each to a byte. The divisions round to the nearest step, and 241 luminosities cannot
 * tell 256 greys apart, so a round trip may shift a colour slightly.
 */
#include "common_dialogs/choose_color/color_model.h"

#include <algorithm>

namespace plat::common_dialogs {

const std::array<COLORREF, 48> kBasicColors = {
    RGB(255, 128, 128), RGB(255, 255, 128), RGB(128, 255, 128), RGB(0, 255, 128),
    RGB(128, 255, 255), RGB(0, 128, 255),   RGB(255, 128, 192), RGB(255, 128, 255),
    RGB(255, 0, 0),     RGB(255, 255, 0),   RGB(128, 255, 0),   RGB(0, 255, 64),
    RGB(0, 255, 255),   RGB(0, 128, 192),   RGB(128, 128, 192), RGB(255, 0, 255),
    RGB(128, 64, 64),   RGB(255, 128, 64),  RGB(0, 255, 0),     RGB(0, 128, 128),
    RGB(0, 64, 128),    RGB(128, 128, 255), RGB(128, 0, 64),    RGB(255, 0, 128),
    RGB(128, 0, 0),     RGB(255, 128, 0),   RGB(0, 128, 0),     RGB(0, 128, 64),
    RGB(0, 0, 255),     RGB(0, 0, 160),     RGB(128, 0, 128),   RGB(128, 0, 255),
    RGB(64, 0, 0),      RGB(128, 64, 0),    RGB(0, 64, 0),      RGB(0, 64, 64),
    RGB(0, 0, 128),     RGB(0, 0, 64),      RGB(64, 0, 64),     RGB(64, 0, 128),
    RGB(0, 0, 0),       RGB(128, 128, 0),   RGB(128, 128, 64),  RGB(128, 128, 128),
    RGB(64, 128, 128),  RGB(192, 192, 192), RGB(64, 0, 64),     RGB(255, 255, 255),
};

namespace {

constexpr int kRgbMax = 255;

// One channel of a hue between the two magic levels, on the 0-240 scale.
int Channel(int low, int high, int hue) {
    // Blue asks for hue - 80, which can be negative, and % keeps the sign; adding the scale and
    // reducing again turns -80 into 160.
    hue = (hue % kHlsMax + kHlsMax) % kHlsMax;
    constexpr int sixth = kHlsMax / 6;
    if (hue < sixth) {
        return low + ((high - low) * hue + kHlsMax / 12) / sixth;
    }
    if (hue < kHlsMax / 2) {
        return high;
    }
    if (hue < kHlsMax * 2 / 3) {
        return low + ((high - low) * (kHlsMax * 2 / 3 - hue) + kHlsMax / 12) / sixth;
    }
    return low;
}

BYTE ToByte(int level) {
    return static_cast<BYTE>(std::clamp((level * kRgbMax + kHlsMax / 2) / kHlsMax, 0, kRgbMax));
}

}  // namespace

Hls HlsFromRgb(COLORREF colour) {
    const int r = GetRValue(colour);
    const int g = GetGValue(colour);
    const int b = GetBValue(colour);
    const int high = std::max({r, g, b});
    const int low = std::min({r, g, b});
    Hls hls;
    hls.lum = ((high + low) * kHlsMax + kRgbMax) / (2 * kRgbMax);
    if (high == low) {
        hls.hue = kGreyHue;
        return hls;
    }
    const int spread = high - low;
    // The divisor is the widest spread this luminosity allows: pure red has spread 255 over sum
    // 255, so saturation 240. It is above 0 here because high and low differ.
    const int sum = hls.lum <= kHlsMax / 2 ? high + low : 2 * kRgbMax - high - low;
    hls.sat = (spread * kHlsMax + sum / 2) / sum;
    const auto delta = [&](int c) { return ((high - c) * (kHlsMax / 6) + spread / 2) / spread; };
    if (r == high) {
        hls.hue = delta(b) - delta(g);
    } else if (g == high) {
        hls.hue = kHlsMax / 3 + delta(r) - delta(b);
    } else {
        hls.hue = kHlsMax * 2 / 3 + delta(g) - delta(r);
    }
    // Only the red branch can go below 0: magenta (255, 0, 255) gives 0 - 40 = -40, which wraps to
    // 200.
    hls.hue = (hls.hue % kHueCount + kHueCount) % kHueCount;
    return hls;
}

COLORREF RgbFromHls(Hls hls) {
    const int hue = std::clamp(hls.hue, 0, kHueCount - 1);
    const int lum = std::clamp(hls.lum, 0, kHlsMax);
    const int sat = std::clamp(hls.sat, 0, kHlsMax);
    if (sat == 0) {
        const BYTE grey = ToByte(lum);
        return RGB(grey, grey, grey);
    }
    const int high = lum <= kHlsMax / 2 ? (lum * (kHlsMax + sat) + kHlsMax / 2) / kHlsMax
                                        : lum + sat - (lum * sat + kHlsMax / 2) / kHlsMax;
    // Keeps lum midway between the two levels: lum 60 at full saturation gives high 120 and low 0.
    const int low = 2 * lum - high;
    return RGB(ToByte(Channel(low, high, hue + kHlsMax / 3)), ToByte(Channel(low, high, hue)),
               ToByte(Channel(low, high, hue - kHlsMax / 3)));
}

}  // namespace plat::common_dialogs
