// FindNearestHole: truncated distances, ties to the lowest index.
#include <gtest/gtest.h>

#include <vector>

#include "hole_field.h"
#include "hole_settings.h"

namespace {

struct NearestCase {
    const char* what;
    std::vector<Hole> field;
    INT x;
    INT y;
    INT nearest;
};

const NearestCase kNearestCases[] = {
    {"one hole is always the nearest", {{1, 500, 500}}, 0, 0, 0},
    // sqrt(18) = 4.24 and sqrt(16) = 4 both truncate to 4: a tie, the earlier hole wins
    // although the second is nearer.
    {"truncation makes a tie", {{1, 3, 3}, {1, 4, 0}}, 0, 0, 0},
    // 5 against sqrt(18) -> 4: strictly less.
    {"strictly nearer wins", {{1, 5, 0}, {1, 3, 3}}, 0, 0, 1},
    {"exact ties go to the lowest index", {{1, 10, 0}, {1, 0, 10}, {1, 20, 10}}, 10, 10, 0},
    {"the last hole when it alone is nearest", {{1, 10, 0}, {1, 0, 10}, {2, 11, 11}}, 10, 10, 2},
    // Holes to the left of and above the point: the differences are negative.
    {"negative differences", {{1, 90, 90}, {1, 2, 1}}, 5, 5, 1},
    // 46216^2 + 2452^2 = 46281^2 - 1: the root truncates to 46280, below the first hole's
    // 46281. A single-precision root would round it up to 46281 and make a tie.
    {"root of k*k - 1 is k - 1", {{1, 46281, 0}, {1, 46216, 2452}}, 0, 0, 1},
    // 50000^2 * 2 = 5e9 does not fit 32 bits; the true distances are 70710 and 60000.
    {"sums past 32 bits keep their size", {{1, 50000, 50000}, {1, 60000, 0}}, 0, 0, 1},
};

TEST(FindNearestHoleTest, Cases) {
    for (const NearestCase& c : kNearestCases) {
        holeSettings.number = static_cast<INT>(c.field.size());
        for (std::size_t i = 0; i < c.field.size(); ++i) {
            holes[i] = c.field[i];
        }
        EXPECT_EQ(FindNearestHole(c.x, c.y), c.nearest) << c.what;
    }
}

TEST(FindNearestHoleTest, OnlyHolesInUseAreSearched) {
    holes[0] = {1, 100, 100};
    holes[1] = {1, 0, 0};
    holeSettings.number = 1;
    EXPECT_EQ(FindNearestHole(0, 0), 0);
}

}  // namespace
