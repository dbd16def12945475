// Regions: FrameRgn of rectangle regions at every edge, FillRgn, and the region calls.
#include <gtest/gtest.h>

#include <climits>

#include "canvas.h"

namespace {

using gdi_tests::Canvas;
using gdi_tests::CharBrush;
using support::Map;

// Paints regions with a '#' brush into an 8 by 6 canvas and compares the result with drawn maps,
// then reads regions back through return codes, bounding boxes and point queries. The blank map is
// both the starting picture and the expected one where a call must refuse to paint. Each test
// makes its own handles and deletes them before it ends; the checks are EXPECT ones, so a failed
// check still lets the test reach those deletes.
const Map kBlank = {
    "........", "........", "........", "........", "........", "........",
};

// One frame to draw. The width counts columns in from the left and right edges, the height rows in
// from the top and bottom: in wide_sides, 2 and 1 on columns 1-5 and rows 1-4 leave only column 3
// of rows 2-3 unpainted.
struct FrameCase {
    const char* name;
    RECT region;  // as passed to CreateRectRgn
    int width, height;
    Map expected;
};

// The border follows the region's own edges, not the canvas's: past_top_left covers columns -2 to
// 3 and rows -2 to 2, so only its right column 3 and bottom row 2 show. A thickness of 0x7FFFFFFF
// must fill the region, although adding it to the left edge, 1, would pass int.
const FrameCase kFrames[] = {
    {"inside",
     RECT{1, 1, 6, 5},
     1,
     1,
     {"........", ".#####..", ".#...#..", ".#...#..", ".#####..", "........"}},
    {"wide_sides",
     RECT{1, 1, 6, 5},
     2,
     1,
     {"........", ".#####..", ".##.##..", ".##.##..", ".#####..", "........"}},
    {"tall_ends",
     RECT{1, 0, 5, 6},
     1,
     2,
     {".####...", ".####...", ".#..#...", ".#..#...", ".####...", ".####..."}},
    {"one_larger_than_a_tile",
     RECT{2, 1, 2 + 4 + 1, 1 + 3 + 1},
     1,
     1,
     {"........", "..#####.", "..#...#.", "..#...#.", "..#####.", "........"}},
    {"past_top_left",
     RECT{-2, -2, 4, 3},
     1,
     1,
     {"...#....", "...#....", "####....", "........", "........", "........"}},
    {"past_bottom_right",
     RECT{5, 3, 12, 12},
     1,
     1,
     {"........", "........", "........", ".....###", ".....#..", ".....#.."}},
    {"one_column",
     RECT{2, 1, 3, 5},
     1,
     1,
     {"........", "..#.....", "..#.....", "..#.....", "..#.....", "........"}},
    {"inverted_is_ordered",
     RECT{6, 5, 1, 1},
     1,
     1,
     {"........", ".#####..", ".#...#..", ".#...#..", ".#####..", "........"}},
    {"thick",
     RECT{0, 0, 8, 6},
     3,
     2,
     {"########", "########", "###..###", "###..###", "########", "########"}},
    {"thicker_than_the_region",
     RECT{1, 1, 6, 5},
     0x7FFFFFFF,
     0x7FFFFFFF,
     {"........", ".#####..", ".#####..", ".#####..", ".#####..", "........"}},
};

class FrameRgnTest : public testing::TestWithParam<FrameCase> {};

TEST_P(FrameRgnTest, PaintsTheBorderInsideTheRegion) {
    const FrameCase& c = GetParam();
    Canvas dest(kBlank);
    // The corners go in as the table has them: (6, 5)-(1, 1) must give the same frame as (1,
    // 1)-(6, 5).
    HRGN region = CreateRectRgn(c.region.left, c.region.top, c.region.right, c.region.bottom);
    HBRUSH brush = CharBrush('#');
    EXPECT_TRUE(FrameRgn(dest.dc(), region, brush, c.width, c.height));
    EXPECT_EQ(dest.Pixels(), c.expected);
    DeleteObject(brush);
    DeleteObject(region);
}

INSTANTIATE_TEST_SUITE_P(Rectangles, FrameRgnTest, testing::ValuesIn(kFrames),
                         [](const testing::TestParamInfo<FrameCase>& info) {
                             // GoogleTest needs these names to be unique and made of letters,
                             // digits and underscores.
                             return std::string(info.param.name);
                         });

// The top bar is two rows high, so framed alone it would be all border. The gap at (1, 1) shows
// that the joined shape is framed, not each rectangle.
TEST(FrameRgn, FollowsTheInsideCornerOfAnL) {
    Canvas dest(kBlank);
    HRGN top = CreateRectRgn(0, 0, 4, 2);
    HRGN side = CreateRectRgn(0, 2, 2, 6);
    // CombineRgn writes into a region that already exists, so the result starts as an empty one.
    HRGN l = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(CombineRgn(l, top, side, RGN_OR), COMPLEXREGION);
    HBRUSH brush = CharBrush('#');
    EXPECT_TRUE(FrameRgn(dest.dc(), l, brush, 1, 1));
    // Only (1, 1) has all four neighbours in the region.
    EXPECT_EQ(dest.Pixels(),
              (Map{"####....", "#.##....", "##......", "##......", "##......", "##......"}));
    for (HGDIOBJ o : {static_cast<HGDIOBJ>(top), static_cast<HGDIOBJ>(side),
                      static_cast<HGDIOBJ>(l), static_cast<HGDIOBJ>(brush)}) {
        DeleteObject(o);
    }
}

// Regions of several rectangles: frame is the part of the region left after taking away
// the pixels whose neighbours up to width along the row and up to height along the column
// all lie in the region.
TEST(FrameRgn, FramesRegionsOfSeveralRectangles) {
    // Only neighbours along the row and the column count. In ring the hole covers columns 3-4 of
    // rows 2-3: (3, 1) lies right above it and is painted, while (2, 1) meets it only at a corner
    // and is not.
    const struct {
        const char* name;
        RECT first, second;
        int mode, complexity, width, height;
        Map expected;
    } cases[] = {
        // A ring: the hole has its own border.
        {"ring",
         RECT{0, 0, 8, 6},
         RECT{3, 2, 5, 4},
         RGN_DIFF,
         COMPLEXREGION,
         1,
         1,
         {"########", "#..##..#", "#.#..#.#", "#.#..#.#", "#..##..#", "########"}},
        // Two pieces side by side are one run of six: two across, one along.
        {"pieces_side_by_side",
         RECT{0, 1, 3, 5},
         RECT{3, 1, 6, 5},
         RGN_OR,
         SIMPLEREGION,
         2,
         1,
         {"........", "######..", "##..##..", "##..##..", "######..", "........"}},
        // Pieces apart keep their own frames.
        {"pieces_apart",
         RECT{0, 0, 3, 3},
         RECT{4, 2, 8, 6},
         RGN_OR,
         COMPLEXREGION,
         1,
         1,
         {"###.....", "#.#.....", "###.####", "....#..#", "....#..#", "....####"}},
    };
    for (const auto& c : cases) {
        Canvas dest(kBlank);
        HRGN first = CreateRectRgnIndirect(&c.first);
        HRGN second = CreateRectRgnIndirect(&c.second);
        // The first region is source and destination at once, so from here it holds the shape to
        // frame. In pieces_side_by_side the seam at x = 3 must vanish, which is why one simple
        // region is expected.
        EXPECT_EQ(CombineRgn(first, first, second, c.mode), c.complexity) << c.name;
        HBRUSH brush = CharBrush('#');
        EXPECT_TRUE(FrameRgn(dest.dc(), first, brush, c.width, c.height));
        EXPECT_EQ(dest.Pixels(), c.expected) << c.name;
        for (HGDIOBJ o : {static_cast<HGDIOBJ>(first), static_cast<HGDIOBJ>(second),
                          static_cast<HGDIOBJ>(brush)}) {
            DeleteObject(o);
        }
    }
}

// The five refused calls share one canvas, so the single comparison after them shows that none
// painted before failing.
TEST(FrameRgn, RefusesAnEmptyRegionNoThicknessAndBadHandles) {
    Canvas dest(kBlank);
    HRGN region = CreateRectRgn(1, 1, 4, 4);
    HBRUSH brush = CharBrush('#');
    HRGN empty = CreateRectRgn(3, 3, 3, 3);
    EXPECT_FALSE(FrameRgn(dest.dc(), empty, brush, 1, 1));
    DeleteObject(empty);
    EXPECT_FALSE(FrameRgn(dest.dc(), region, brush, 0, 1));
    EXPECT_FALSE(FrameRgn(dest.dc(), region, brush, 1, -1));
    // The handle is live but names a brush, so the kind of object has to be checked, not just its
    // existence.
    EXPECT_FALSE(FrameRgn(dest.dc(), reinterpret_cast<HRGN>(brush), brush, 1, 1));
    // A null brush is a real brush that paints nothing, yet the call must report failure, not an
    // empty success.
    EXPECT_FALSE(
        FrameRgn(dest.dc(), region, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)), 1, 1));
    EXPECT_EQ(dest.Pixels(), kBlank);
    DeleteObject(brush);
    DeleteObject(region);
}

TEST(FillRgn, FillsTheClippedRegion) {
    Canvas dest(kBlank);
    // Covers columns -1 to 2 and rows 4 to 8, of which columns 0-2 of rows 4-5 lie on the canvas.
    HRGN region = CreateRectRgn(-1, 4, 3, 9);
    HBRUSH brush = CharBrush('#');
    EXPECT_TRUE(FillRgn(dest.dc(), region, brush));
    EXPECT_EQ(dest.Pixels(),
              (Map{"........", "........", "........", "........", "###.....", "###....."}));
    // PaintRgn has no brush argument and uses the one selected into the device context.
    SelectObject(dest.dc(), brush);
    HRGN other = CreateRectRgn(7, 0, 8, 1);
    EXPECT_TRUE(PaintRgn(dest.dc(), other));
    EXPECT_EQ(dest.Surface().At(7, 0), static_cast<unsigned>('#'));
    // GDI does not delete a brush that is still selected, so a stock brush takes its place first.
    SelectObject(dest.dc(), GetStockObject(WHITE_BRUSH));
    DeleteObject(brush);
    DeleteObject(region);
    DeleteObject(other);
}

// The two squares share (2, 2)-(4, 4), so points in both, in one or in neither tell the modes
// apart. The result region is overwritten step by step, so the order of the calls matters.
TEST(Regions, CombineAndDescribe) {
    HRGN a = CreateRectRgn(0, 0, 4, 4);
    HRGN b = CreateRectRgn(2, 2, 6, 6);
    HRGN out = CreateRectRgn(0, 0, 0, 0);
    RECT box{};
    EXPECT_EQ(GetRgnBox(out, &box), NULLREGION);
    EXPECT_EQ(CombineRgn(out, a, b, RGN_AND), SIMPLEREGION);
    EXPECT_EQ(GetRgnBox(out, &box), SIMPLEREGION);
    EXPECT_EQ(box.left, 2);
    EXPECT_EQ(box.top, 2);
    EXPECT_EQ(box.right, 4);
    EXPECT_EQ(box.bottom, 4);
    // (5, 0) lies in neither square but inside their common box (0, 0)-(6, 6), so the point query
    // has to look at the pieces, not the box.
    EXPECT_EQ(CombineRgn(out, a, b, RGN_OR), COMPLEXREGION);
    EXPECT_TRUE(PtInRegion(out, 5, 5));
    EXPECT_FALSE(PtInRegion(out, 5, 0));
    EXPECT_EQ(CombineRgn(out, a, b, RGN_XOR), COMPLEXREGION);
    EXPECT_FALSE(PtInRegion(out, 3, 3));
    EXPECT_TRUE(PtInRegion(out, 1, 1));
    // Unlike XOR, DIFF also drops (5, 5), which lies only in the second source.
    EXPECT_EQ(CombineRgn(out, a, b, RGN_DIFF), COMPLEXREGION);
    EXPECT_FALSE(PtInRegion(out, 3, 3));
    EXPECT_FALSE(PtInRegion(out, 5, 5));
    // RGN_COPY reads only the first source, so the second may be null.
    EXPECT_EQ(CombineRgn(out, b, nullptr, RGN_COPY), SIMPLEREGION);
    EXPECT_EQ(OffsetRgn(out, -2, -2), SIMPLEREGION);
    GetRgnBox(out, &box);
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.bottom, 4);
    EXPECT_EQ(CombineRgn(out, a, b, 9), ERROR);
    // Swapped corners are put in order here too, giving (1, 1)-(5, 5).
    EXPECT_TRUE(SetRectRgn(out, 5, 5, 1, 1));
    EXPECT_EQ(GetRgnBox(out, &box), SIMPLEREGION);
    EXPECT_EQ(box.left, 1);
    EXPECT_EQ(box.right, 5);
    EXPECT_EQ(CreateRectRgnIndirect(nullptr), nullptr);
    DeleteObject(a);
    DeleteObject(b);
    DeleteObject(out);
}

// The full range is 2^32 - 1 wide, more than int holds, so a width computed in int would overflow.
TEST(Regions, ReachTheWholeRangeOfInt) {
    HRGN all = CreateRectRgn(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    RECT box{};
    EXPECT_EQ(GetRgnBox(all, &box), SIMPLEREGION);
    EXPECT_EQ(box.left, INT_MIN);
    EXPECT_EQ(box.bottom, INT_MAX);
    // Two halves of a row as wide as int's range make one rectangle; with a gap they do not.
    HRGN left = CreateRectRgn(INT_MIN, 0, 0, 1);
    HRGN right = CreateRectRgn(0, 0, INT_MAX, 1);
    EXPECT_EQ(CombineRgn(all, left, right, RGN_OR), SIMPLEREGION);
    // Column 0 is now uncovered, because the other half's right edge of 0 is exclusive.
    EXPECT_TRUE(SetRectRgn(right, 1, 0, INT_MAX, 1));
    EXPECT_EQ(CombineRgn(all, left, right, RGN_OR), COMPLEXREGION);
    for (HRGN r : {all, left, right}) {
        DeleteObject(r);
    }
}

// One edge passing int refuses the whole move. From (-5, 0)-(10, 10), a dy of INT_MAX - 9 would
// put the bottom at INT_MAX + 1, and a dx of INT_MIN + 4 the left at INT_MIN - 1, each just one
// too far; the last move fails on both axes.
TEST(OffsetRgn, FailsWithoutMovingWhenACoordinateWouldPassInt) {
    HRGN region = CreateRectRgn(-5, 0, 10, 10);
    const struct {
        int dx, dy;
    } moves[] = {{INT_MAX, 0}, {0, INT_MAX - 9}, {INT_MIN + 4, 0}, {INT_MIN, INT_MAX}};
    for (const auto& m : moves) {
        EXPECT_EQ(OffsetRgn(region, m.dx, m.dy), ERROR) << m.dx << "," << m.dy;
        RECT box{};
        GetRgnBox(region, &box);
        // All four edges are read back, since a move given up halfway could have shifted some of
        // them.
        EXPECT_EQ(box.left, -5);
        EXPECT_EQ(box.top, 0);
        EXPECT_EQ(box.right, 10);
        EXPECT_EQ(box.bottom, 10);
    }
    // Up to the edge of the range is fine.
    EXPECT_EQ(OffsetRgn(region, INT_MAX - 10, INT_MIN), SIMPLEREGION);
    RECT box{};
    GetRgnBox(region, &box);
    EXPECT_EQ(box.right, INT_MAX);
    EXPECT_EQ(box.top, INT_MIN);
    DeleteObject(region);
}

}  // namespace
