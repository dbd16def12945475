// Known values of the random source that the other gravwell tests build their draws on.
#include <gtest/gtest.h>

#include <vector>

#include "random_source.h"

namespace {

struct SeedCase {
    DWORD seed;
    std::vector<int> draws;
};

// state = state * 214013 + 2531011 (mod 2^32); draw = (state >> 16) & 0x7FFF.
const SeedCase kSeedCases[] = {
    {1, {41, 18467, 6334, 26500, 19169}},
    // States 0x00269EC3, 0x1E278E7A, 0xD2F65B55 (the high bit is dropped: 0x52F6), 0x098520C4.
    {0, {38, 7719, 21238, 2437}},
    // 0xFFFFFFFF * 214013 wraps to -214013: the first state is 2531011 - 214013 = 0x00235AC6.
    {0xFFFFFFFFu, {35, 29739, 3374, 11141}},
    // The seeds of the drift tests: first states 0x7D021C0F, 0xA580E07F, 0x1902689D, 0xFF8072A3.
    {9788, {32002, 27841, 25700, 30535}},
    {53100, {9600, 27842, 7911, 9004}},
    {704354, {6402, 4800, 6473, 9560}},
    {80224, {32640, 30721, 15281, 29302}},
};

TEST(RandomSourceTest, DrawsFollowTheGenerator) {
    for (const SeedCase& c : kSeedCases) {
        SeedRandomSource(c.seed);
        for (std::size_t i = 0; i < c.draws.size(); ++i) {
            EXPECT_EQ(DrawRandomSource(), c.draws[i]) << "seed " << c.seed << " draw " << i;
        }
    }
}

}  // namespace
