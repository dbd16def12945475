// StretchBlt in the default mode: growing, shrinking with AND, mirroring on each axis,
// extent 0, and the other stretch modes.
#include <gtest/gtest.h>

#include "canvas.h"

namespace {

using gdi_tests::Canvas;
using support::Map;

struct StretchCase {
    const char* name;
    Map source;
    Map dest;  // the destination before
    int x, y, w, h, sx, sy, sw, sh;
    Map expected;
};

// 'g' & 'm' = 'e' and 'w' & 'k' = 'c': the ANDs of a shrink show as letters.
const StretchCase kCases[] = {
    {"same_size", {"abcd"}, {"...."}, 0, 0, 4, 1, 0, 0, 4, 1, {"abcd"}},
    {"grow_double", {"abcd"}, {"........"}, 0, 0, 8, 1, 0, 0, 4, 1, {"aabbccdd"}},
    {"grow_uneven", {"abc"}, {"....."}, 0, 0, 5, 1, 0, 0, 3, 1, {"aabcc"}},
    {"grow_one", {"a"}, {"..."}, 0, 0, 3, 1, 0, 0, 1, 1, {"aaa"}},
    // Cut after 3 of 5: 'w' & 'w' & 'k' = 'c'.
    {"shrink_uneven", {"wwkkk"}, {".."}, 0, 0, 2, 1, 0, 0, 5, 1, {"ck"}},
    {"grow_down", {"ab"}, {"..", "..", ".."}, 0, 0, 2, 3, 0, 0, 2, 1, {"ab", "ab", "ab"}},
    {"shrink_and", {"gmwk"}, {".."}, 0, 0, 2, 1, 0, 0, 4, 1, {"ec"}},
    {"shrink_and_rows", {"g", "m", "w", "k"}, {".", "."}, 0, 0, 1, 2, 0, 0, 1, 4, {"e", "c"}},
    {"mirror_x", {"abcd"}, {"...."}, 4, 0, -4, 1, 0, 0, 4, 1, {"dcba"}},
    {"mirror_x_covers_left_of_x", {"ab"}, {"......"}, 4, 0, -2, 1, 0, 0, 2, 1, {"..ba.."}},
    {"mirror_y", {"a", "b", "c"}, {".", ".", "."}, 0, 3, 1, -3, 0, 0, 1, 3, {"c", "b", "a"}},
    {"mirror_both", {"ab", "cd"}, {"..", ".."}, 2, 2, -2, -2, 0, 0, 2, 2, {"dc", "ba"}},
    // A negative source extent takes sx + sw + 1 up to and including sx.
    {"mirror_source", {"abcd"}, {"...."}, 0, 0, 4, 1, 3, 0, -4, 1, {"dcba"}},
    {"mirror_source_from_past_the_end", {"abcd"}, {"...."}, 0, 0, 4, 1, 4, 0, -4, 1, {".dcb"}},
    {"mirror_source_grow", {"ab"}, {"...."}, 0, 0, 4, 1, 1, 0, -2, 1, {"bbaa"}},
    {"mirror_source_rows",
     {"a", "b", "c"},
     {".", ".", "."},
     0,
     0,
     1,
     3,
     0,
     2,
     1,
     -3,
     {"c", "b", "a"}},
    // Both extents negative: no mirror, the source band is the one above.
    {"both_negative", {"abcd"}, {"...."}, 4, 0, -2, 1, 3, 0, -2, 1, {"..cd"}},
    {"both_negative_shrink", {"gmwk"}, {"...."}, 4, 0, -2, 1, 3, 0, -4, 1, {"..ec"}},
    {"mirror_grow", {"ab"}, {"...."}, 4, 0, -4, 1, 0, 0, 2, 1, {"bbaa"}},
    {"mirror_shrink_and", {"gmwk"}, {"...."}, 3, 0, -2, 1, 0, 0, 4, 1, {".ce."}},
    {"zero_width", {"abcd"}, {"...."}, 0, 0, 0, 1, 0, 0, 4, 1, {"...."}},
    {"zero_height", {"abcd"}, {"...."}, 0, 0, 4, 0, 0, 0, 4, 1, {"...."}},
    {"zero_source", {"abcd"}, {"...."}, 0, 0, 4, 1, 0, 0, 0, 1, {"...."}},
    {"clipped_left", {"abcd"}, {"...."}, -4, 0, 8, 1, 0, 0, 4, 1, {"ccdd"}},
    {"clipped_right", {"abcd"}, {"...."}, 2, 0, 8, 1, 0, 0, 4, 1, {"..aa"}},
    {"source_partly_outside", {"ab"}, {"...."}, 0, 0, 4, 1, 0, 0, 4, 1, {"ab.."}},
};

class StretchTest : public testing::TestWithParam<StretchCase> {};

TEST_P(StretchTest, MapsSourceOntoDestination) {
    const StretchCase& c = GetParam();
    Canvas dest(c.dest);
    Canvas src(c.source);
    EXPECT_TRUE(
        StretchBlt(dest.dc(), c.x, c.y, c.w, c.h, src.dc(), c.sx, c.sy, c.sw, c.sh, SRCCOPY));
    EXPECT_EQ(dest.Pixels(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(BlackOnWhite, StretchTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<StretchCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(StretchMode, DefaultsToBlackOnWhite) {
    HDC dc = CreateCompatibleDC(nullptr);
    EXPECT_EQ(GetStretchBltMode(dc), BLACKONWHITE);
    EXPECT_EQ(SetStretchBltMode(dc, COLORONCOLOR), BLACKONWHITE);
    EXPECT_EQ(GetStretchBltMode(dc), COLORONCOLOR);
    EXPECT_EQ(SetStretchBltMode(dc, 0), 0);
    EXPECT_EQ(SetStretchBltMode(dc, 5), 0);
    EXPECT_EQ(GetStretchBltMode(dc), COLORONCOLOR);
    DeleteDC(dc);
}

TEST(StretchMode, ShrinkCombinesByMode) {
    struct {
        int mode;
        Map source;
        Map expected;
    } cases[] = {
        {BLACKONWHITE, {"gmwk"}, {"ec"}},
        {WHITEONBLACK, {"abdh"}, {"cl"}},  // 'a' | 'b' = 'c', 'd' | 'h' = 'l'
        {COLORONCOLOR, {"gmwk"}, {"gw"}},
        {HALFTONE, {"acik"}, {"bj"}},  // channel averages
    };
    for (const auto& c : cases) {
        Canvas dest({".."});
        Canvas src(c.source);
        SetStretchBltMode(dest.dc(), c.mode);
        StretchBlt(dest.dc(), 0, 0, 2, 1, src.dc(), 0, 0, 4, 1, SRCCOPY);
        EXPECT_EQ(dest.Pixels(), c.expected) << "mode " << c.mode;
    }
}

// HALFTONE averages the source pixels after their conversion to the destination's format; a
// monochrome destination takes the average as black or white.
TEST(StretchMode, HalftoneAveragesInTheDestinationFormat) {
    constexpr Canvas::Format kColour = Canvas::Format::Colour;
    constexpr Canvas::Format kMono = Canvas::Format::Monochrome;
    const struct {
        const char* name;
        Canvas::Format sourceFormat;
        Map source;
        Canvas::Format destFormat;
        Map expected;
    } cases[] = {
        // Two whites of three average to a light grey, which is white; one of three is black.
        {"mono_to_mono", kMono, {"110100"}, kMono, {"10"}},
        // Black becomes the text colour 'a', white the background 'c'; they average to 'b'.
        {"mono_to_colour", kMono, {"1000"}, kColour, {"ba"}},
        // The source's background 'k' becomes white, the rest black.
        {"colour_to_mono", kColour, {"kkaaak"}, kMono, {"10"}},
    };
    for (const auto& c : cases) {
        Canvas src(c.source, c.sourceFormat);
        Canvas dest({".."}, c.destFormat);
        plat::gdi::LookupDc(src.dc())->bkColour = plat::ColorRefFromPixel('k');
        plat::gdi::LookupDc(dest.dc())->textColour = plat::ColorRefFromPixel('a');
        plat::gdi::LookupDc(dest.dc())->bkColour = plat::ColorRefFromPixel('c');
        SetStretchBltMode(dest.dc(), HALFTONE);
        const int srcWidth = static_cast<int>(c.source[0].size());
        EXPECT_TRUE(StretchBlt(dest.dc(), 0, 0, 2, 1, src.dc(), 0, 0, srcWidth, 1, SRCCOPY));
        EXPECT_EQ(dest.Pixels(), c.expected) << c.name;
    }
}

// The source is stretched as it was before the call, also where the destination overlaps it
// in the same bitmap.
TEST(StretchBlt, ReadsAnOverlappedSourceAsItWas) {
    const struct {
        const char* name;
        Map before;
        int x, w, sx, sw;
        Map expected;
    } cases[] = {
        {"grow_in_place", {"abcd...."}, 0, 8, 0, 4, {"aabbccdd"}},
        {"grow_to_the_right", {"abc....."}, 2, 6, 0, 3, {"abaabbcc"}},
        {"mirror_in_place", {"abcd"}, 4, -4, 0, 4, {"dcba"}},
        {"shrink_in_place", {"gmwkabcd"}, 2, 2, 0, 4, {"gmecabcd"}},
    };
    for (const auto& c : cases) {
        Canvas canvas(c.before);
        EXPECT_TRUE(
            StretchBlt(canvas.dc(), c.x, 0, c.w, 1, canvas.dc(), c.sx, 0, c.sw, 1, SRCCOPY));
        EXPECT_EQ(canvas.Pixels(), c.expected) << c.name;
    }
}

// The turn of a tile of two one-pixel cells (length 4 here, two cells of 2): step i draws
// the picture into columns min(i, 4 - i) up to max(i, 4 - i), mirrored past the middle.
TEST(StretchBlt, TileTurnSteps) {
    const Map expected[] = {{".ec."}, {"...."}, {".ce."}, {"kwmg"}};
    for (int i = 1; i <= 4; ++i) {
        Canvas work({"...."});
        Canvas copy({"gmwk"});
        StretchBlt(work.dc(), i, 0, 4 - 2 * i, 1, copy.dc(), 0, 0, 4, 1, SRCCOPY);
        EXPECT_EQ(work.Pixels(), expected[i - 1]) << "step " << i;
    }
}

}  // namespace
