// BitBlt, PatBlt and FillRect between memory DCs: every raster operation, and clipping at
// every edge.
#include <gtest/gtest.h>

#include "canvas.h"

namespace {

using gdi_tests::Canvas;
using gdi_tests::CharBrush;
using support::Map;

// An 8x6 picture of dots. It is the starting destination of the clipping tests below and also the
// expected result wherever a call must draw nothing.
const Map kBlank = {
    "........", "........", "........", "........", "........", "........",
};

// --- raster operations: with pattern 0xF0, source 0xCC and destination 0xAA in every
// channel, each operation leaves its own operation index in every channel ---

struct RopCase {
    const char* name;
    DWORD rop;
    // The value of one 8-bit channel; the test repeats it in red, green and blue.
    unsigned expectedChannel;
};

// The operands 0xF0, 0xCC and 0xAA put the eight combinations of pattern, source and destination
// bits at the eight bit positions, so the result spells out the operation's truth table. DSPDxax,
// read as D ^ (S & (P ^ D)): 0xF0 ^ 0xAA is 0x5A, & 0xCC is 0x48, ^ 0xAA is 0xE2. It takes the
// pattern where the source bit is set and keeps the destination elsewhere.
const RopCase kRops[] = {
    {"SRCCOPY", SRCCOPY, 0xCC},         {"SRCPAINT", SRCPAINT, 0xEE},
    {"SRCAND", SRCAND, 0x88},           {"SRCINVERT", SRCINVERT, 0x66},
    {"SRCERASE", SRCERASE, 0x44},       {"NOTSRCCOPY", NOTSRCCOPY, 0x33},
    {"NOTSRCERASE", NOTSRCERASE, 0x11}, {"MERGECOPY", MERGECOPY, 0xC0},
    {"MERGEPAINT", MERGEPAINT, 0xBB},   {"PATCOPY", PATCOPY, 0xF0},
    {"PATPAINT", PATPAINT, 0xFB},       {"PATINVERT", PATINVERT, 0x5A},
    {"DSTINVERT", DSTINVERT, 0x55},     {"BLACKNESS", BLACKNESS, 0x00},
    {"WHITENESS", WHITENESS, 0xFF},     {"DSPDxax", 0x00E20746, 0xE2},
};

class RopTest : public testing::TestWithParam<RopCase> {};

TEST_P(RopTest, BitBltCombinesPatternSourceAndDest) {
    Canvas dest({"..", ".."});
    Canvas src({"..", ".."});
    // The pixels are written straight into the surfaces, since these operand values are not map
    // characters.
    for (auto& p : dest.Surface().pixels) {
        p = 0xAAAAAA;
    }
    for (auto& p : src.Surface().pixels) {
        p = 0xCCCCCC;
    }
    // The pattern operand comes from the brush selected into the destination DC. Its three
    // channels are equal, so the differing channel order of COLORREF and pixel values cannot
    // affect the result.
    HBRUSH brush = CreateSolidBrush(RGB(0xF0, 0xF0, 0xF0));
    SelectObject(dest.dc(), brush);
    // One column of two is covered, so the pixel at (1, 0) can show that the operation stays
    // within its width.
    ASSERT_TRUE(BitBlt(dest.dc(), 0, 0, 1, 2, src.dc(), 0, 0, GetParam().rop));
    // SRCAND, for example, has 0x88 here, which makes the expected pixel 0x888888.
    const unsigned c = GetParam().expectedChannel;
    EXPECT_EQ(dest.Surface().At(0, 0), (c << 16) | (c << 8) | c);
    EXPECT_EQ(dest.Surface().At(0, 1), (c << 16) | (c << 8) | c);
    EXPECT_EQ(dest.Surface().At(1, 0), 0xAAAAAAu);  // outside the blit
    // A brush deleted while selected lives on until it is let go, so the stock brush goes back in
    // first.
    SelectObject(dest.dc(), GetStockObject(WHITE_BRUSH));
    DeleteObject(brush);
}

INSTANTIATE_TEST_SUITE_P(AllOperations, RopTest, testing::ValuesIn(kRops),
                         [](const testing::TestParamInfo<RopCase>& info) {
                             // The name becomes part of the test's name, so it must be unique in
                             // the table and hold only letters, digits and underscores.
                             return std::string(info.param.name);
                         });

// Three different source channels catch an operation that mixes channels up or treats them alike:
// 0x123456 ^ 0x0F0F0F is 0x1D3B59. For NOTSRCCOPY the expected value also demands that the byte
// above the colour stays zero.
TEST(Rop, ColoursCombineBitwise) {
    Canvas dest({"..."});
    Canvas src({"..."});
    struct {
        DWORD rop;
        unsigned expected;
    } cases[] = {{SRCINVERT, 0x1D3B59}, {SRCAND, 0x020406}, {NOTSRCCOPY, 0xEDCBA9}};
    for (const auto& c : cases) {
        // Each case needs fresh operands, because the previous blit has overwritten the
        // destination.
        dest.Surface().pixels.assign(3, 0x0F0F0F);
        src.Surface().pixels.assign(3, 0x123456);
        BitBlt(dest.dc(), 0, 0, 3, 1, src.dc(), 0, 0, c.rop);
        EXPECT_EQ(dest.Surface().At(2, 0), c.expected) << std::hex << c.rop;
    }
}

// PatBlt has no source DC, so an operation that reads a source must fail and leave the pixels
// alone. The accepted ones work on one pixel each: 'a' is 0x61, which DSTINVERT turns into
// 0xFFFF9E.
TEST(Rop, PatBltTakesOnlyOperationsWithoutSource) {
    Canvas dest({"ab"});
    EXPECT_FALSE(PatBlt(dest.dc(), 0, 0, 2, 1, SRCCOPY));
    EXPECT_EQ(dest.Pixels(), Map{"ab"});
    EXPECT_TRUE(PatBlt(dest.dc(), 0, 0, 1, 1, DSTINVERT));
    EXPECT_EQ(dest.Surface().At(0, 0), 0xFFFFFFu ^ 'a');
    EXPECT_TRUE(PatBlt(dest.dc(), 1, 0, 1, 1, BLACKNESS));
    EXPECT_EQ(dest.Surface().At(1, 0), 0u);
}

// --- BitBlt clipping: a 4x3 source onto an 8x6 destination ---

const Map kSource = {"abcd", "efgh", "ijkl"};

struct BlitCase {
    const char* name;
    // Destination origin, signed extent and source origin, in BitBlt's argument order.
    int x, y, w, h, sx, sy;
    Map expected;
};

// Clipping one side must shift the other by the same amount. In negative_dest, two columns and one
// row fall off the destination, so source pixel (2, 1), 'g', lands at (0, 0). In negative_source,
// the first column and row have no source pixel, so 'a' lands at (2, 2) rather than (1, 1). In
// negative_extents_normalized, x = 5 and w = -3 cover columns 2 to 4, read from source columns 1
// to 3.
const BlitCase kBlits[] = {
    {"inside",
     2,
     1,
     4,
     3,
     0,
     0,
     {"........", "..abcd..", "..efgh..", "..ijkl..", "........", "........"}},
    {"negative_dest",
     -2,
     -1,
     4,
     3,
     0,
     0,
     {"gh......", "kl......", "........", "........", "........", "........"}},
    {"past_right_bottom",
     6,
     4,
     4,
     3,
     0,
     0,
     {"........", "........", "........", "........", "......ab", "......ef"}},
    {"source_past_its_edges",
     1,
     1,
     4,
     3,
     2,
     1,
     {"........", ".gh.....", ".kl.....", "........", "........", "........"}},
    {"negative_source",
     1,
     1,
     3,
     2,
     -1,
     -1,
     {"........", "........", "..ab....", "........", "........", "........"}},
    {"zero_width", 2, 1, 0, 3, 0, 0, kBlank},
    {"zero_height", 2, 1, 4, 0, 0, 0, kBlank},
    // Negative extents: the destination covers x + w up to, not including, x; the source
    // sx + w + 1 up to and including sx.
    {"negative_extents_normalized",
     5,
     3,
     -3,
     -2,
     3,
     2,
     {"........", "..fgh...", "..jkl...", "........", "........", "........"}},
    {"source_outside", 0, 0, 4, 3, 10, 10, kBlank},
    {"dest_outside", 9, 0, 4, 3, 0, 0, kBlank},
};

class BitBltClipTest : public testing::TestWithParam<BlitCase> {};

TEST_P(BitBltClipTest, CopiesOnlyWhatLiesInsideBoth) {
    const BlitCase& c = GetParam();
    Canvas dest(kBlank);
    Canvas src(kSource);
    // Success is expected even when clipping leaves nothing to copy, as with zero extents or a
    // source wholly outside.
    EXPECT_TRUE(BitBlt(dest.dc(), c.x, c.y, c.w, c.h, src.dc(), c.sx, c.sy, SRCCOPY));
    EXPECT_EQ(dest.Pixels(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Edges, BitBltClipTest, testing::ValuesIn(kBlits),
                         [](const testing::TestParamInfo<BlitCase>& info) {
                             return std::string(info.param.name);
                         });

// --- overlap inside one surface, in every direction ---

struct OverlapCase {
    const char* name;
    // Destination and source origins; the extent is always the full 4x3, so each move also runs
    // past an edge of the picture.
    int x, y, sx, sy;
    Map expected;
};

// Pixels with no source inside the picture keep their old value: moving right by one leaves column
// 0 as it was, giving "aabc". A plain left-to-right copy in place would smear the first pixel into
// "aaaa".
const OverlapCase kOverlaps[] = {
    {"right", 1, 0, 0, 0, {"aabc", "eefg", "iijk"}},
    {"left", 0, 0, 1, 0, {"bcdd", "fghh", "jkll"}},
    {"down", 0, 1, 0, 0, {"abcd", "abcd", "efgh"}},
    {"up", 0, 0, 0, 1, {"efgh", "ijkl", "ijkl"}},
    {"right_down", 1, 1, 0, 0, {"abcd", "eabc", "iefg"}},
};

class OverlapTest : public testing::TestWithParam<OverlapCase> {};

TEST_P(OverlapTest, MovesAsIfThroughACopy) {
    const OverlapCase& c = GetParam();
    Canvas canvas(kSource);
    // Both DC arguments are the same, so source and destination share one surface.
    BitBlt(canvas.dc(), c.x, c.y, 4, 3, canvas.dc(), c.sx, c.sy, SRCCOPY);
    EXPECT_EQ(canvas.Pixels(), c.expected);
}

// The same moves through the general path of the raster operations: the pixels that land
// are the inverted ones of the copy.
TEST_P(OverlapTest, OperationsOtherThanCopyReadTheSourceBeforeWritingIt) {
    const OverlapCase& c = GetParam();
    Canvas canvas(kSource);
    BitBlt(canvas.dc(), c.x, c.y, 4, 3, canvas.dc(), c.sx, c.sy, NOTSRCCOPY);
    // Start from the copy's result, then invert just the pixels that were written.
    plat::Picture expected = support::FromMap(c.expected);
    // Landed: inside the picture, and read from inside it.
    for (int y = c.y; y < 3 && y - c.y + c.sy < 3; ++y) {
        // For "right" this visits columns 1 to 3; for "left" columns 0 to 2, since column 3 would
        // read from column 4.
        for (int x = c.x; x < 4 && x - c.x + c.sx < 4; ++x) {
            expected.Row(y)[x] ^= 0xFFFFFFu;
        }
    }
    // Inverted values no longer fit a map character, so the raw pixels are compared.
    EXPECT_EQ(canvas.Surface().pixels, expected.pixels);
}

INSTANTIATE_TEST_SUITE_P(Directions, OverlapTest, testing::ValuesIn(kOverlaps),
                         [](const testing::TestParamInfo<OverlapCase>& info) {
                             return std::string(info.param.name);
                         });

// --- PatBlt and FillRect clipping with a brush of colour '#' ---

struct PatCase {
    const char* name;
    int x, y, w, h;
    Map expected;
};

// PatBlt normalizes negative extents: x = 4 with w = -2 paints columns 2 and 3. Clipping cuts from
// the far side too: x = -3 with w = 5 leaves columns 0 and 1.
const PatCase kPats[] = {
    {"inside",
     1,
     1,
     3,
     2,
     {"........", ".###....", ".###....", "........", "........", "........"}},
    {"negative",
     -3,
     -3,
     5,
     4,
     {"##......", "........", "........", "........", "........", "........"}},
    {"past_right_bottom",
     6,
     4,
     20,
     20,
     {"........", "........", "........", "........", "......##", "......##"}},
    {"negative_extents",
     4,
     3,
     -2,
     -2,
     {"........", "..##....", "..##....", "........", "........", "........"}},
    {"zero_width", 2, 2, 0, 3, kBlank},
    {"outside", 8, 6, 2, 2, kBlank},
};

class PatBltClipTest : public testing::TestWithParam<PatCase> {};

TEST_P(PatBltClipTest, PaintsTheClippedRectangle) {
    const PatCase& c = GetParam();
    Canvas dest(kBlank);
    HBRUSH brush = CharBrush('#');
    // PATCOPY paints with the DC's selected brush, whereas FillRect below is handed its brush.
    SelectObject(dest.dc(), brush);
    EXPECT_TRUE(PatBlt(dest.dc(), c.x, c.y, c.w, c.h, PATCOPY));
    EXPECT_EQ(dest.Pixels(), c.expected);
    SelectObject(dest.dc(), GetStockObject(WHITE_BRUSH));
    DeleteObject(brush);
}

INSTANTIATE_TEST_SUITE_P(Edges, PatBltClipTest, testing::ValuesIn(kPats),
                         [](const testing::TestParamInfo<PatCase>& info) {
                             return std::string(info.param.name);
                         });

struct FillCase {
    const char* name;
    RECT rect;
    Map expected;
};

// Right and bottom are exclusive, so {1, 1, 3, 2} fills columns 1 and 2 of row 1. Unlike PatBlt's
// negative extents, a rectangle with its edges swapped is not normalized, even if only one axis is
// inverted.
const FillCase kFills[] = {
    {"inside",
     RECT{1, 1, 3, 2},
     {"........", ".##.....", "........", "........", "........", "........"}},
    {"negative",
     RECT{-3, -3, 2, 1},
     {"##......", "........", "........", "........", "........", "........"}},
    {"past_right_bottom",
     RECT{6, 4, 20, 20},
     {"........", "........", "........", "........", "......##", "......##"}},
    {"empty", RECT{2, 2, 2, 5}, kBlank},
    {"inverted_draws_nothing", RECT{5, 4, 2, 1}, kBlank},
    {"inverted_across_draws_nothing", RECT{5, 1, 2, 4}, kBlank},
    {"whole_and_more",
     RECT{-100, -100, 100, 100},
     {"########", "########", "########", "########", "########", "########"}},
};

class FillRectTest : public testing::TestWithParam<FillCase> {};

TEST_P(FillRectTest, FillsTheClippedRectangle) {
    const FillCase& c = GetParam();
    Canvas dest(kBlank);
    HBRUSH brush = CharBrush('#');
    // An empty or inverted rectangle still counts as success; the return value does not tell
    // whether anything was painted.
    EXPECT_NE(FillRect(dest.dc(), &c.rect, brush), 0);
    EXPECT_EQ(dest.Pixels(), c.expected);
    DeleteObject(brush);
}

INSTANTIATE_TEST_SUITE_P(Edges, FillRectTest, testing::ValuesIn(kFills),
                         [](const testing::TestParamInfo<FillCase>& info) {
                             return std::string(info.param.name);
                         });

// Three ways to have nothing to paint with or on: the hollow stock brush, a handle value the test
// never obtained, and a null rectangle. Each returns 0.
TEST(FillRect, HollowAndUnknownBrushesPaintNothing) {
    Canvas dest({"ab"});
    const RECT all{0, 0, 2, 1};
    EXPECT_EQ(FillRect(dest.dc(), &all, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH))), 0);
    EXPECT_EQ(FillRect(dest.dc(), &all, reinterpret_cast<HBRUSH>(0x7FFF1234)), 0);
    EXPECT_EQ(FillRect(dest.dc(), nullptr, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))), 0);
    EXPECT_EQ(dest.Pixels(), Map{"ab"});
}

TEST(FillRect, SystemColourBrushValues) {
    Canvas dest({"ab"});
    const RECT all{0, 0, 2, 1};
    // COLOR_WINDOW (5) + 1: white in this layer's scheme.
    EXPECT_NE(FillRect(dest.dc(), &all, reinterpret_cast<HBRUSH>(6)), 0);
    EXPECT_EQ(dest.Surface().At(1, 0), 0xFFFFFFu);
}

}  // namespace
