// PlaceHoles for each Type and Location, with the draws of known seeds.
#include <gtest/gtest.h>

#include <vector>

#include "hole_field.h"
#include "hole_settings.h"
#include "random_source.h"

namespace {

struct PlaceCase {
    const char* what;
    DWORD seed;
    INT type;
    INT location;
    INT number;
    INT width;
    INT height;
    std::vector<Hole> expected;
    int nextDraw;  // the draw after placement: shows how many were taken
};

// Seed 1 draws 41, 18467, 6334, 26500, 19169, 15724, 11478, ...
// Seed 0 draws 38, 7719, 21238, 2437, 8855, 11797, 8365, ...
const PlaceCase kPlaceCases[] = {
    // x = 41 % 100, y = 18467 % 50; x = 6334 % 100, y = 26500 % 50; x = 19169 % 100,
    // y = 15724 % 50. No kind draws.
    {"sinks at random", 1, 1, 2, 3, 100, 50, {{1, 41, 17}, {1, 34, 0}, {1, 69, 24}}, 11478},
    {"sources at random", 1, 2, 2, 1, 100, 50, {{2, 41, 17}}, 6334},
    // Per hole x, y, kind: 38 % 100, 7719 % 50, 21238 even -> sink; 2437 % 100, 8855 % 50,
    // 11797 odd -> source.
    {"random kinds at random", 0, 3, 2, 2, 100, 50, {{1, 38, 19}, {2, 37, 5}}, 8365},
    // Any Location but 1 places at random.
    {"location 5 places at random", 1, 1, 5, 1, 100, 50, {{1, 41, 17}}, 6334},
    // The centre is the halved size, rounded down; no position draws.
    {"centre", 1, 1, 1, 1, 101, 51, {{1, 50, 25}}, 41},
    // Kind draws only: 41 odd, 18467 odd, 6334 even.
    {"random kinds at the centre",
     1,
     3,
     1,
     3,
     100,
     50,
     {{2, 50, 25}, {2, 50, 25}, {1, 50, 25}},
     26500},
    // Other types are given as they are.
    {"type 0 is kept", 1, 0, 1, 1, 100, 50, {{0, 50, 25}}, 41},
    {"type 7 is kept", 1, 7, 2, 1, 100, 50, {{7, 41, 17}}, 6334},
    {"number 0 places nothing", 1, 1, 2, 0, 100, 50, {}, 41},
    {"zero width places nothing", 1, 1, 2, 1, 0, 50, {}, 41},
    {"zero height places nothing", 1, 3, 1, 1, 100, 0, {}, 41},
};

TEST(PlaceHolesTest, Cases) {
    for (const PlaceCase& c : kPlaceCases) {
        for (Hole& hole : holes) {
            hole = {-1, -1, -1};
        }
        holeSettings.type = c.type;
        holeSettings.location = c.location;
        holeSettings.number = c.number;
        fieldWidth = c.width;
        fieldHeight = c.height;
        SeedRandomSource(c.seed);
        PlaceHoles();
        for (std::size_t i = 0; i < kMaxHoles; ++i) {
            const Hole expected = i < c.expected.size() ? c.expected[i] : Hole{-1, -1, -1};
            EXPECT_EQ(holes[i].kind, expected.kind) << c.what << ", hole " << i;
            EXPECT_EQ(holes[i].x, expected.x) << c.what << ", hole " << i;
            EXPECT_EQ(holes[i].y, expected.y) << c.what << ", hole " << i;
        }
        EXPECT_EQ(DrawRandomSource(), c.nextDraw) << c.what;
    }
}

}  // namespace
