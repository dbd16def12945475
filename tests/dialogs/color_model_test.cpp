#include <gtest/gtest.h>

#include <cstdlib>

#include "common_dialogs/choose_color/color_model.h"
#include "win32.h"

namespace {

using plat::common_dialogs::Hls;
using plat::common_dialogs::HlsFromRgb;
using plat::common_dialogs::RgbFromHls;

// Hue on 0-239 (a sixth of the circle is 40), luminosity (max + min) / 2 and saturation
// spread / (max + min), or spread / (2 x 255 - max - min) above the middle, on 0-240.
TEST(ColorModel, HueLuminosityAndSaturationOfColours) {
    struct Case {
        COLORREF colour;
        Hls hls;
        bool exact = true;  // the fields give the colour back exactly
    };
    const Case cases[] = {
        {RGB(255, 0, 0), {0, 120, 240}},
        {RGB(0, 255, 0), {80, 120, 240}},
        {RGB(0, 0, 255), {160, 120, 240}},
        {RGB(255, 255, 0), {40, 120, 240}},
        {RGB(255, 0, 255), {200, 120, 240}},
        {RGB(255, 128, 128), {0, 180, 240}},
        {RGB(128, 0, 0), {0, 60, 240}},
        {RGB(10, 200, 30), {84, 99, 217}, false},
        // Greys have no hue and are given 160.
        {RGB(0, 0, 0), {160, 0, 0}},
        {RGB(255, 255, 255), {160, 240, 0}},
        {RGB(128, 128, 128), {160, 120, 0}},
    };
    for (const Case& c : cases) {
        const Hls hls = HlsFromRgb(c.colour);
        EXPECT_EQ(hls.hue, c.hls.hue) << std::hex << c.colour;
        EXPECT_EQ(hls.lum, c.hls.lum) << std::hex << c.colour;
        EXPECT_EQ(hls.sat, c.hls.sat) << std::hex << c.colour;
        if (c.exact) {
            EXPECT_EQ(RgbFromHls(c.hls), c.colour) << std::hex << c.colour;
        }
    }
}

TEST(ColorModel, EveryBasicColourComesBackWithinARoundingStep) {
    for (COLORREF colour : plat::common_dialogs::kBasicColors) {
        const COLORREF back = RgbFromHls(HlsFromRgb(colour));
        EXPECT_LE(std::abs(GetRValue(back) - GetRValue(colour)), 2) << std::hex << colour;
        EXPECT_LE(std::abs(GetGValue(back) - GetGValue(colour)), 2) << std::hex << colour;
        EXPECT_LE(std::abs(GetBValue(back) - GetBValue(colour)), 2) << std::hex << colour;
    }
}

TEST(ColorModel, ValuesOutsideTheScaleAreHeldAtItsEdges) {
    EXPECT_EQ(RgbFromHls(Hls{-5, 500, 240}), RGB(255, 255, 255));
    EXPECT_EQ(RgbFromHls(Hls{400, 120, 999}), RgbFromHls(Hls{239, 120, 240}));
    EXPECT_EQ(RgbFromHls(Hls{0, -1, 240}), RGB(0, 0, 0));
}

}  // namespace
