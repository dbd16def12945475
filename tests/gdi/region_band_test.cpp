// Regions in y-x bands: pieces merge into as few as the bands allow, every operation keeps
// the bands' invariants, and one set of pixels has one form however it was built.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <random>
#include <string>
#include <vector>

#include "gdi/kinds.h"
#include "region_invariants.h"
#include "w32/gdi.h"

namespace {

using gdi_tests::AreaOf;
using gdi_tests::RegionFault;
using plat::gdi::Region;
using plat::gdi::RegionOperation;
using Rects = std::vector<RECT>;

// Adds the rectangles one by one, so merging happens step by step in the given order. An empty
// list gives an empty region.
Region Built(const Rects& rects) {
    Region region;
    for (const RECT& r : rects) {
        region.Add(r);
    }
    return region;
}

// Piece lists are compared as text: order counts, and a failed check prints the coordinates.
std::string Text(const Rects& rects) {
    std::string text;
    for (const RECT& r : rects) {
        text += "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," +
                std::to_string(r.right) + "," + std::to_string(r.bottom) + ")";
    }
    return text;
}

TEST(RegionBands, RowsOfARectangleBecomeOnePiece) {
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    HRGN row = CreateRectRgn(0, 0, 0, 0);
    for (int y = 0; y < 480; ++y) {
        SetRectRgn(row, 0, y, 640, y + 1);
        // The region is both target and first operand, so the operation has to cope with its
        // result replacing its input.
        CombineRgn(region, region, row, RGN_OR);
    }
    RECT box{};
    EXPECT_EQ(GetRgnBox(region, &box), SIMPLEREGION);
    // Each row has the same columns as the piece above and touches it, so 480 unions must still
    // leave a single piece.
    EXPECT_EQ(Text(plat::gdi::RegionOf(region)->Rects()), Text({RECT{0, 0, 640, 480}}));
    DeleteObject(row);
    DeleteObject(region);
}

TEST(RegionBands, PiecesMergeInAnyOrder) {
    Rects rows, columns;
    for (int i = 0; i < 480; ++i) {
        rows.push_back(RECT{0, i, 640, i + 1});
        // Columns one pixel wide and 640 high: here the joining is sideways within one band, while
        // the rows join downwards.
        columns.push_back(RECT{i, 0, i + 1, 640});
    }
    // A fixed seed keeps the shuffled orders the same on each run.
    std::minstd_rand rng(7);
    for (Rects pieces : {rows, columns}) {
        Rects backwards(pieces.rbegin(), pieces.rend());
        Rects shuffled = pieces;
        std::shuffle(shuffled.begin(), shuffled.end(), rng);
        // The pieces are listed in ascending order here, so the last one ends at the far corner of
        // the whole: 640 by 480 for the rows, 480 by 640 for the columns.
        const RECT whole{0, 0, pieces.back().right, pieces.back().bottom};
        for (const Rects& order : {pieces, backwards, shuffled}) {
            EXPECT_EQ(Text(Built(order).Rects()), Text({whole}));
        }
        // The union made from the complete list at once must agree with adding piece by piece.
        EXPECT_EQ(Text(plat::gdi::UnionOf(shuffled).Rects()), Text({whole}));
    }
}

struct OperationCase {
    const char* name;
    Rects first, second;
    // The pieces in band order for union, intersection, difference and symmetric difference.
    Rects unionOf, intersection, difference, symmetric;
};

// Bands run top to bottom, pieces left to right within a band. In overlapping_squares, rows 0 to 2
// hold the first square, rows 2 to 4 both, rows 4 to 6 the second, so the union has three bands,
// the middle one spanning 0 to 6. Touching bands join only when their columns are identical, as
// the two stacked cases show. In the cases that span all of int, right minus left does not fit in
// 32 bits, so the operations cannot rely on such widths.
const OperationCase kOperations[] = {
    {"overlapping_squares",
     {{0, 0, 4, 4}},
     {{2, 2, 6, 6}},
     {{0, 0, 4, 2}, {0, 2, 6, 4}, {2, 4, 6, 6}},
     {{2, 2, 4, 4}},
     {{0, 0, 4, 2}, {0, 2, 2, 4}},
     {{0, 0, 4, 2}, {0, 2, 2, 4}, {4, 2, 6, 4}, {2, 4, 6, 6}}},
    {"side_by_side",
     {{0, 0, 2, 3}},
     {{2, 0, 5, 3}},
     {{0, 0, 5, 3}},
     {},
     {{0, 0, 2, 3}},
     {{0, 0, 5, 3}}},
    {"stacked_same_columns",
     {{1, 0, 4, 2}},
     {{1, 2, 4, 5}},
     {{1, 0, 4, 5}},
     {},
     {{1, 0, 4, 2}},
     {{1, 0, 4, 5}}},
    {"stacked_other_columns",
     {{0, 0, 4, 2}},
     {{1, 2, 3, 4}},
     {{0, 0, 4, 2}, {1, 2, 3, 4}},
     {},
     {{0, 0, 4, 2}},
     {{0, 0, 4, 2}, {1, 2, 3, 4}}},
    {"hole",
     {{0, 0, 6, 6}},
     {{2, 2, 4, 4}},
     {{0, 0, 6, 6}},
     {{2, 2, 4, 4}},
     {{0, 0, 6, 2}, {0, 2, 2, 4}, {4, 2, 6, 4}, {0, 4, 6, 6}},
     {{0, 0, 6, 2}, {0, 2, 2, 4}, {4, 2, 6, 4}, {0, 4, 6, 6}}},
    {"ring_and_its_hole",
     {{0, 0, 6, 2}, {0, 2, 2, 4}, {4, 2, 6, 4}, {0, 4, 6, 6}},
     {{2, 2, 4, 4}},
     {{0, 0, 6, 6}},
     {},
     {{0, 0, 6, 2}, {0, 2, 2, 4}, {4, 2, 6, 4}, {0, 4, 6, 6}},
     {{0, 0, 6, 6}}},
    {"two_columns_across_a_bar",
     {{0, 0, 1, 5}, {3, 0, 4, 5}},
     {{0, 2, 4, 3}},
     {{0, 0, 1, 2}, {3, 0, 4, 2}, {0, 2, 4, 3}, {0, 3, 1, 5}, {3, 3, 4, 5}},
     {{0, 2, 1, 3}, {3, 2, 4, 3}},
     {{0, 0, 1, 2}, {3, 0, 4, 2}, {0, 3, 1, 5}, {3, 3, 4, 5}},
     {{0, 0, 1, 2}, {3, 0, 4, 2}, {1, 2, 3, 3}, {0, 3, 1, 5}, {3, 3, 4, 5}}},
    {"halves_of_int",
     {{INT_MIN, 0, 0, 1}},
     {{0, 0, INT_MAX, 1}},
     {{INT_MIN, 0, INT_MAX, 1}},
     {},
     {{INT_MIN, 0, 0, 1}},
     {{INT_MIN, 0, INT_MAX, 1}}},
    {"hole_in_all_of_int",
     {{INT_MIN, INT_MIN, INT_MAX, INT_MAX}},
     {{-1, -1, 1, 1}},
     {{INT_MIN, INT_MIN, INT_MAX, INT_MAX}},
     {{-1, -1, 1, 1}},
     {{INT_MIN, INT_MIN, INT_MAX, -1},
      {INT_MIN, -1, -1, 1},
      {1, -1, INT_MAX, 1},
      {INT_MIN, 1, INT_MAX, INT_MAX}},
     {{INT_MIN, INT_MIN, INT_MAX, -1},
      {INT_MIN, -1, -1, 1},
      {1, -1, INT_MAX, 1},
      {INT_MIN, 1, INT_MAX, INT_MAX}}},
};

class RegionOperationTest : public testing::TestWithParam<OperationCase> {};

TEST_P(RegionOperationTest, GivesTheBandedPieces) {
    const OperationCase& c = GetParam();
    // Each operation is paired with a pointer to its expected list in the case, which outlives the
    // loop.
    const std::array<std::pair<RegionOperation, const Rects*>, 4> results = {{
        {RegionOperation::Union, &c.unionOf},
        {RegionOperation::Intersection, &c.intersection},
        {RegionOperation::Difference, &c.difference},
        {RegionOperation::SymmetricDifference, &c.symmetric},
    }};
    for (const auto& [operation, expected] : results) {
        // Combine changes the region in place, so each operation starts from a newly built one.
        Region region = Built(c.first);
        region.Combine(Built(c.second), operation);
        EXPECT_EQ(Text(region.Rects()), Text(*expected)) << static_cast<int>(operation);
        EXPECT_EQ(RegionFault(region), "");
        // The same with the second side one rectangle at a time, where that is the same thing.
        if (c.second.size() == 1 && operation != RegionOperation::SymmetricDifference) {
            // Limited to a single rectangle because intersecting with several in turn would keep
            // just what they all share, not the intersection with their union.
            Region byRect = Built(c.first);
            if (operation == RegionOperation::Union) {
                byRect.Add(c.second.front());
            } else if (operation == RegionOperation::Intersection) {
                byRect.IntersectWith(c.second.front());
            } else {
                byRect.Subtract(c.second.front());
            }
            EXPECT_EQ(Text(byRect.Rects()), Text(*expected)) << static_cast<int>(operation);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Tables, RegionOperationTest, testing::ValuesIn(kOperations),
                         [](const testing::TestParamInfo<OperationCase>& info) {
                             return std::string(info.param.name);
                         });

// A region's pixels on a small world, one flag a pixel: the model the operations must match.
constexpr int kWorld = 16;
using Pixels = std::array<bool, kWorld * kWorld>;

// Right and bottom are exclusive, matching RECT. Parts outside the world are cut off, so the index
// stays within the array.
void Paint(Pixels& pixels, const RECT& r, bool on) {
    for (int y = std::max<LONG>(r.top, 0); y < std::min<LONG>(r.bottom, kWorld); ++y) {
        for (int x = std::max<LONG>(r.left, 0); x < std::min<LONG>(r.right, kWorld); ++x) {
            pixels[y * kWorld + x] = on;
        }
    }
}

// The region of the pixels, added as one-pixel pieces in a shuffled order.
Region FromPixels(const Pixels& pixels, std::minstd_rand& rng) {
    Rects dots;
    for (int i = 0; i < kWorld * kWorld; ++i) {
        if (pixels[i]) {
            // Index 35, for example, is column 3 of row 2 and becomes {3, 2, 4, 3}.
            dots.push_back(RECT{i % kWorld, i / kWorld, i % kWorld + 1, i / kWorld + 1});
        }
    }
    std::shuffle(dots.begin(), dots.end(), rng);
    return Built(dots);
}

TEST(RegionBands, EveryOperationMatchesThePixelsInOneForm) {
    std::minstd_rand rng(1);
    // Both ends are included: 16 is needed as the exclusive right or bottom edge of a rectangle
    // that reaches the border.
    std::uniform_int_distribution<int> coordinate(0, kWorld);
    const auto randomRect = [&] {
        const int a = coordinate(rng), b = coordinate(rng), c = coordinate(rng),
                  d = coordinate(rng);
        // Sorting each pair keeps the rectangle from being inverted. Equal coordinates remain
        // possible, so empty rectangles are tried too.
        return RECT{std::min(a, b), std::min(c, d), std::max(a, b), std::max(c, d)};
    };
    // A region of a few rectangles added and taken away, beside its pixels.
    const auto randomRegion = [&](Region& region, Pixels& pixels) {
        pixels.fill(false);
        // One to six steps, of which about two in three add. The first may subtract from a still
        // empty region.
        for (int i = 1 + static_cast<int>(rng() % 6); i > 0; --i) {
            const RECT r = randomRect();
            const bool add = rng() % 3 != 0;
            add ? region.Add(r) : region.Subtract(r);
            // The model must follow the same order as the region, since a later step overrides an
            // earlier one where they overlap.
            Paint(pixels, r, add);
        }
    };
    for (int round = 0; round < 300; ++round) {
        Region first, second;
        Pixels firstPixels, secondPixels;
        randomRegion(first, firstPixels);
        randomRegion(second, secondPixels);
        for (RegionOperation operation :
             {RegionOperation::Union, RegionOperation::Intersection, RegionOperation::Difference,
              RegionOperation::SymmetricDifference}) {
            Pixels expected;
            for (int i = 0; i < kWorld * kWorld; ++i) {
                const bool a = firstPixels[i], b = secondPixels[i];
                expected[i] = operation == RegionOperation::Union          ? a || b
                              : operation == RegionOperation::Intersection ? a && b
                              : operation == RegionOperation::Difference   ? a && !b
                                                                           : a != b;
            }
            // Working on a copy leaves the first region unchanged for the operations that follow.
            Region result = first;
            result.Combine(second, operation);
            // The round number identifies a failure, which the fixed seed makes repeatable.
            ASSERT_EQ(RegionFault(result), "") << round;
            unsigned long long count = 0;
            // The scan goes one pixel beyond the world on each side, so a piece that spills over
            // the border is noticed.
            for (int y = -1; y <= kWorld; ++y) {
                for (int x = -1; x <= kWorld; ++x) {
                    // The bounds are tested first, so the array is not indexed for pixels outside
                    // the world.
                    const bool inside =
                        x >= 0 && y >= 0 && x < kWorld && y < kWorld && expected[y * kWorld + x];
                    ASSERT_EQ(result.Contains(x, y), inside) << round << " at " << x << "," << y;
                    count += inside ? 1 : 0;
                }
            }
            EXPECT_EQ(AreaOf(result), count) << round;
            // The same pixels, rebuilt from single dots in random order, must give identical
            // pieces, which shows that the form does not depend on the history of operations.
            EXPECT_EQ(Text(result.Rects()), Text(FromPixels(expected, rng).Rects())) << round;
            // A region is a rectangle when its pixels fill its bounding box: six pixels in a 3x2
            // box qualify, five do not. The count test keeps an empty region from passing as one.
            EXPECT_EQ(result.IsRectangle(), count > 0 && AreaOf(result.Bounds()) == count) << round;
        }
    }
}

TEST(RegionBands, OffsetAndClipKeepTheForm) {
    Region region = Built({{0, 0, 4, 4}, {2, 2, 6, 6}});
    // Shifting moves the pieces without changing how they are split: {0, 0, 4, 2} becomes {10,
    // -20, 14, -18}.
    region.Offset(10, -20);
    EXPECT_EQ(Text(region.Rects()),
              Text({{10, -20, 14, -18}, {10, -18, 16, -16}, {12, -16, 16, -14}}));
    // Clipping the columns makes the two upper bands alike, so they join.
    region.IntersectWith(RECT{10, -20, 13, -14});
    EXPECT_EQ(Text(region.Rects()), Text({{10, -20, 13, -16}, {12, -16, 13, -14}}));
    // This cuts through the joined piece at row -18, so it splits into two bands again, 10 to 13
    // above and 10 to 12 below. The last piece, columns 12 to 13, disappears entirely.
    region.Subtract(RECT{12, -18, 13, -14});
    EXPECT_EQ(Text(region.Rects()), Text({{10, -20, 13, -18}, {10, -18, 12, -16}}));
    // Clipping with an empty rectangle empties the region.
    region.IntersectWith(RECT{0, 0, 0, 0});
    EXPECT_TRUE(region.IsEmpty());
}

}  // namespace
