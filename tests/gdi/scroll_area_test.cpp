// The pixel move of ScrollWindow on a surface: what moves, where it lands, what the
// uncovered part keeps, and which part is reported uncovered.
#include <gtest/gtest.h>

#include "gdi/scroll.h"
#include "pixel_maps.h"

namespace {

using support::FromMap;
using support::Map;
using support::RegionMap;
using support::ToMap;

// Moves a rectangle of pixels within a small picture and checks two results for each table row:
// the picture afterwards and a map of the part left uncovered. The 30 starting pixels are all
// different letters, so a result shows where each one came from and a wrong copying order cannot
// go unnoticed. The move changes the picture in place, so each test builds its own. Uncovered
// pixels are only reported, not cleared: they keep their old letters.
const Map kPicture = {
    "ABCDEF", "GHIJKL", "MNOPQR", "STUVWX", "YZabcd",
};
// Right and bottom are exclusive, so this is exactly the picture's 6 columns and 5 rows; as a
// landing area it holds back nothing that stays on the picture.
const RECT kWhole{0, 0, 6, 5};

// One move and its two expected results, both drawn at the picture's full size.
struct ScrollCase {
    const char* name;
    // May reach past the picture, be empty or be inverted. An inverted one moves nothing; its
    // corners are not put in order as CreateRectRgn does.
    RECT area;
    // Moved pixels are written only inside this. In landing_clipped it ends after column 2, so of
    // the block moved to columns 2-4 only H, N and T appear; column 3 keeps its letters and is not
    // reported uncovered either.
    RECT landing;
    // Positive steps go right and down.
    int dx, dy;
    Map pixels;
    // A '#' marks an uncovered pixel. In moved_out_entirely a step of 7 passes all 6 columns, so
    // nothing lands and the whole picture is marked although its letters stay.
    Map uncovered;
};

// The block H I J / N O P / T U V (columns 1-3, rows 1-3) moved by every step a drift makes;
// the two-pixel steps run into the picture's edges.
const RECT kBlock{1, 1, 4, 4};
// Where source and target overlap, the result must be as if the whole block had been read first.
// In right, GHIJKL becomes GHHIJL; copying in place from left to right would spread the H and give
// GHHHHL. In right_down the block lands on columns 2-4 of rows 2-4, which leaves its own top row
// and left column uncovered, an L of five pixels.
const ScrollCase kCases[] = {
    {"right_down",
     kBlock,
     kWhole,
     1,
     1,
     {"ABCDEF", "GHIJKL", "MNHIJR", "STNOPX", "YZTUVd"},
     {"......", ".###..", ".#....", ".#....", "......"}},
    {"left_up",
     kBlock,
     kWhole,
     -1,
     -1,
     {"HIJDEF", "NOPJKL", "TUVPQR", "STUVWX", "YZabcd"},
     {"......", "...#..", "...#..", ".###..", "......"}},
    {"right_up",
     kBlock,
     kWhole,
     1,
     -1,
     {"ABHIJF", "GHNOPL", "MNTUVR", "STUVWX", "YZabcd"},
     {"......", ".#....", ".#....", ".###..", "......"}},
    {"left_down",
     kBlock,
     kWhole,
     -1,
     1,
     {"ABCDEF", "GHIJKL", "HIJPQR", "NOPVWX", "TUVbcd"},
     {"......", ".###..", "...#..", "...#..", "......"}},
    {"right",
     kBlock,
     kWhole,
     1,
     0,
     {"ABCDEF", "GHHIJL", "MNNOPR", "STTUVX", "YZabcd"},
     {"......", ".#....", ".#....", ".#....", "......"}},
    {"left",
     kBlock,
     kWhole,
     -1,
     0,
     {"ABCDEF", "HIJJKL", "NOPPQR", "TUVVWX", "YZabcd"},
     {"......", "...#..", "...#..", "...#..", "......"}},
    {"down",
     kBlock,
     kWhole,
     0,
     1,
     {"ABCDEF", "GHIJKL", "MHIJQR", "SNOPWX", "YTUVcd"},
     {"......", ".###..", "......", "......", "......"}},
    {"up",
     kBlock,
     kWhole,
     0,
     -1,
     {"AHIJEF", "GNOPKL", "MTUVQR", "STUVWX", "YZabcd"},
     {"......", "......", "......", ".###..", "......"}},
    {"right2_down",
     kBlock,
     kWhole,
     2,
     1,
     {"ABCDEF", "GHIJKL", "MNOHIJ", "STUNOP", "YZaTUV"},
     {"......", ".###..", ".##...", ".##...", "......"}},
    {"left2_up",
     kBlock,
     kWhole,
     -2,
     -1,
     {"IJCDEF", "OPIJKL", "UVOPQR", "STUVWX", "YZabcd"},
     {"......", "..##..", "..##..", ".###..", "......"}},
    {"right2_up",
     kBlock,
     kWhole,
     2,
     -1,
     {"ABCHIJ", "GHINOP", "MNOTUV", "STUVWX", "YZabcd"},
     {"......", ".##...", ".##...", ".###..", "......"}},
    {"right_down2",
     kBlock,
     kWhole,
     1,
     2,
     {"ABCDEF", "GHIJKL", "MNOPQR", "STHIJX", "YZNOPd"},
     {"......", ".###..", ".###..", ".#....", "......"}},
    {"left_up2",
     kBlock,
     kWhole,
     -1,
     -2,
     {"NOPDEF", "TUVJKL", "MNOPQR", "STUVWX", "YZabcd"},
     {"......", "...#..", ".###..", ".###..", "......"}},
    {"left_down2",
     kBlock,
     kWhole,
     -1,
     2,
     {"ABCDEF", "GHIJKL", "MNOPQR", "HIJVWX", "NOPbcd"},
     {"......", ".###..", ".###..", "...#..", "......"}},
    {"right2",
     kBlock,
     kWhole,
     2,
     0,
     {"ABCDEF", "GHIHIJ", "MNONOP", "STUTUV", "YZabcd"},
     {"......", ".##...", ".##...", ".##...", "......"}},
    {"left2",
     kBlock,
     kWhole,
     -2,
     0,
     {"ABCDEF", "IJIJKL", "OPOPQR", "UVUVWX", "YZabcd"},
     {"......", "..##..", "..##..", "..##..", "......"}},
    {"down2",
     kBlock,
     kWhole,
     0,
     2,
     {"ABCDEF", "GHIJKL", "MNOPQR", "SHIJWX", "YNOPcd"},
     {"......", ".###..", ".###..", "......", "......"}},
    {"up2",
     kBlock,
     kWhole,
     0,
     -2,
     {"ANOPEF", "GTUVKL", "MNOPQR", "STUVWX", "YZabcd"},
     {"......", "......", ".###..", ".###..", "......"}},
    // Rectangles at and past the edges: only the part inside moves, and it lands anywhere
    // inside the picture, also outside the rectangle.
    {"past_bottom_right",
     RECT{4, 3, 8, 7},
     kWhole,
     1,
     1,
     {"ABCDEF", "GHIJKL", "MNOPQR", "STUVWX", "YZabcW"},
     {"......", "......", "......", "....##", "....#."}},
    {"past_top_left",
     RECT{-2, -2, 2, 2},
     kWhole,
     -1,
     -1,
     {"HBCDEF", "GHIJKL", "MNOPQR", "STUVWX", "YZabcd"},
     {".#....", "##....", "......", "......", "......"}},
    {"lands_outside_the_rectangle",
     RECT{3, 1, 5, 3},
     kWhole,
     2,
     0,
     {"ABCDEF", "GHIJKJ", "MNOPQP", "STUVWX", "YZabcd"},
     {"......", "...##.", "...##.", "......", "......"}},
    {"moved_out_entirely",
     kWhole,
     kWhole,
     7,
     0,
     kPicture,
     {"######", "######", "######", "######", "######"}},
    {"outside",
     RECT{10, 10, 12, 12},
     kWhole,
     1,
     1,
     kPicture,
     {"......", "......", "......", "......", "......"}},
    {"empty",
     RECT{2, 2, 2, 4},
     kWhole,
     1,
     1,
     kPicture,
     {"......", "......", "......", "......", "......"}},
    {"inverted",
     RECT{4, 3, 1, 1},
     kWhole,
     1,
     1,
     kPicture,
     {"......", "......", "......", "......", "......"}},
    {"no_move", kBlock, kWhole, 0, 0, kPicture, {"......", "......", "......", "......", "......"}},
    // A landing area (ScrollWindow's clip rectangle) narrower than the move.
    {"landing_clipped",
     kBlock,
     RECT{0, 0, 3, 5},
     1,
     0,
     {"ABCDEF", "GHHJKL", "MNNPQR", "STTVWX", "YZabcd"},
     {"......", ".#....", ".#....", ".#....", "......"}},
};

class ScrollAreaTest : public testing::TestWithParam<ScrollCase> {};

TEST_P(ScrollAreaTest, MovesLandsAndUncovers) {
    const ScrollCase& c = GetParam();
    plat::Picture s = FromMap(kPicture);
    plat::gdi::Region uncovered;
    plat::gdi::ScrollArea(s, c.area, c.landing, c.dx, c.dy, uncovered);
    EXPECT_EQ(ToMap(s), c.pixels);
    // The region is compared pixel by pixel over the 6 by 5 picture, so the way it is cut into
    // rectangles does not matter here.
    EXPECT_EQ(RegionMap(uncovered, 6, 5), c.uncovered);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScrollAreaTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ScrollCase>& info) {
                             // The row's name becomes the test's suffix, so a failure names its
                             // case directly.
                             return std::string(info.param.name);
                         });

TEST(ScrollArea, EmptySurfaceMovesNothing) {
    plat::Picture s(0, 0);
    plat::gdi::Region uncovered;
    // The region starts with a piece in it, so the empty result shows that the call drops what it
    // was handed even when the surface has no pixel to move.
    uncovered.Add(RECT{0, 0, 1, 1});
    plat::gdi::ScrollArea(s, RECT{0, 0, 4, 4}, RECT{0, 0, 4, 4}, 1, 1, uncovered);
    EXPECT_TRUE(uncovered.IsEmpty());
}

}  // namespace
