// Text drawn onto a surface with Arial (Liberation Sans) at 11 pixels: cell height 12,
// ascent 10, space 3 pixels wide, I 3 pixels (569 units).
#include "text/text_draw.h"

#include <gtest/gtest.h>

#include <cstring>

namespace plat::text {
namespace {

constexpr gdi::Pixel kWhite = 0xFFFFFF;
constexpr gdi::Pixel kRed = 0xFF0000;

LOGFONTA Arial11(BYTE quality = NONANTIALIASED_QUALITY) {
    LOGFONTA font{};
    font.lfHeight = -11;
    font.lfQuality = quality;
    std::strcpy(font.lfFaceName, "Arial");
    return font;
}

// The pixels that differ from white, as a bounding box (empty when none).
RECT Ink(const gdi::Surface& s) {
    RECT box{s.width, s.height, 0, 0};
    for (int y = 0; y < s.height; ++y) {
        for (int x = 0; x < s.width; ++x) {
            if (s.At(x, y) != kWhite) {
                box = RECT{std::min<LONG>(box.left, x), std::min<LONG>(box.top, y),
                           std::max<LONG>(box.right, x + 1), std::max<LONG>(box.bottom, y + 1)};
            }
        }
    }
    return box;
}

TEST(DrawText, OpaqueFillsTheCellBoxWithTheBackground) {
    Font font(Arial11());
    gdi::Surface surface(40, 30, kWhite);
    const int advance = DrawText(surface, gdi::Region(surface.Bounds()), nullptr, 5, 3, font, U" ",
                                 TextPaint{0, true, kRed});
    EXPECT_EQ(advance, 3);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            const bool inBox = x >= 5 && x < 8 && y >= 3 && y < 15;
            ASSERT_EQ(surface.At(x, y), inBox ? kRed : kWhite) << x << "," << y;
        }
    }
}

TEST(DrawText, TransparentLeavesTheBackgroundAlone) {
    Font font(Arial11());
    gdi::Surface surface(40, 30, kWhite);
    DrawText(surface, gdi::Region(surface.Bounds()), nullptr, 5, 3, font, U"  ",
             TextPaint{0, false, kRed});
    const RECT ink = Ink(surface);
    EXPECT_TRUE(gdi::RectIsEmpty(ink));
}

TEST(DrawText, TouchesOnlyPixelsInsideTheClip) {
    Font font(Arial11());
    gdi::Surface surface(40, 30, kWhite);
    const RECT clip{2, 2, 6, 5};
    DrawText(surface, gdi::Region(clip), nullptr, 0, 0, font, U"    ", TextPaint{0, true, kRed});
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            const bool inClip = x >= 2 && x < 6 && y >= 2 && y < 5;
            ASSERT_EQ(surface.At(x, y), inClip ? kRed : kWhite) << x << "," << y;
        }
    }
}

TEST(DrawText, GlyphsStandOnTheBaselineInsideTheCell) {
    Font font(Arial11());
    gdi::Surface surface(40, 30, kWhite);
    DrawText(surface, gdi::Region(surface.Bounds()), nullptr, 10, 4, font, U"I",
             TextPaint{0, false, 0});
    const RECT ink = Ink(surface);
    ASSERT_FALSE(gdi::RectIsEmpty(ink));
    // The stem ends on the row above the baseline at 4 + 10, and stays in the cell.
    EXPECT_EQ(ink.bottom, 14);
    EXPECT_GE(ink.top, 4);
    EXPECT_GE(ink.left, 10);
    EXPECT_LE(ink.right, 13);
    for (int y = ink.top; y < ink.bottom; ++y) {
        for (int x = ink.left; x < ink.right; ++x) {
            const gdi::Pixel p = surface.At(x, y);
            ASSERT_TRUE(p == 0 || p == kWhite);
        }
    }
}

TEST(DrawText, AntialiasedInkBlendsTheTextColourIntoTheSurface) {
    Font font(Arial11(ANTIALIASED_QUALITY));
    gdi::Surface surface(60, 30, kWhite);
    DrawText(surface, gdi::Region(surface.Bounds()), nullptr, 2, 2, font, U"Aw",
             TextPaint{kRed, false, 0});
    int blended = 0;
    for (gdi::Pixel p : surface.pixels) {
        // Between white and red only the green and blue fall, together.
        ASSERT_EQ(p >> 16, 0xFFu);
        ASSERT_EQ((p >> 8) & 0xFF, p & 0xFF);
        blended += (p != kWhite && p != kRed) ? 1 : 0;
    }
    EXPECT_GT(blended, 0);
}

TEST(DrawText, FarAwayTextDrawsNothing) {
    Font font(Arial11());
    gdi::Surface surface(20, 20, kWhite);
    const gdi::Region clip(surface.Bounds());
    DrawText(surface, clip, nullptr, 0x7FFFFFF0, 0x7FFFFFF0, font, U"WWW",
             TextPaint{0, true, kRed});
    DrawText(surface, clip, nullptr, -0x7FFFFFFF, 5, font, U"WWW", TextPaint{0, true, kRed});
    DrawText(surface, clip, nullptr, -30, 5, font, U"WW", TextPaint{0, true, kRed});
    EXPECT_TRUE(gdi::RectIsEmpty(Ink(surface)));
}

}  // namespace
}  // namespace plat::text
