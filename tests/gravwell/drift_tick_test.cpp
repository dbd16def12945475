// One rectangle of DriftTick for each Size, pixel by pixel.
//
// The picture is one colour but for a 4 x 4 block of distinct colours at the top of a
// 640 x 480 window, in its top-left corner unless a case says otherwise. Each seed makes
// the first rectangle of the tick start in that corner, and the other nine start at x >= 8
// or y >= 8, where they move only the plain colour onto itself (a move is at most 2
// pixels). So the whole picture after the tick is the first rectangle's move of the block,
// and nothing else changes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hole_field.h"
#include "hole_settings.h"
#include "layer_window.h"
#include "platform/test_api.h"
#include "random_source.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr plat::Pixel kPlain = 0x336699;

// '.' is the plain colour, 'a' to 'p' the block's colours.
plat::Pixel PixelOf(char c) {
    return c == '.' ? kPlain : 0x101010u * static_cast<plat::Pixel>(c - 'a' + 1);
}

const std::vector<std::string> kBlock = {"abcd", "efgh", "ijkl", "mnop"};

// The plain picture with the block's top-left corner at (blockX, 0).
plat::Picture StartPicture(int blockX) {
    plat::Picture picture(kWidth, kHeight, kPlain);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            picture.Row(y)[blockX + x] = PixelOf(kBlock[y][x]);
        }
    }
    return picture;
}

// The first square of seed 9788, (2, 1)-(34, 33), moved (+1, +1): pixels x >= 3, y >= 2 take
// the pixel up-left of them; row 1 and columns 0 to 2 keep theirs, so the block's edge at the
// rectangle's start is left doubled.
const std::vector<std::string> kSmallDownRight = {"abcd..", "efgh..", "ijkgh.",
                                                  "mnokl.", "...op.", "......"};
// The same square moved (-1, -1): pixels x >= 1, y >= 0 take the pixel down-right of them;
// column 0 keeps its own.
const std::vector<std::string> kSmallUpLeft = {"agh...", "ekl...", "iop...",
                                               "m.....", "......", "......"};
// The first square of seed 704354, (2, 0)-(258, 256), moved (-2, +1), seen at its right edge
// with the block at x = 255 to 258 (the area from x = 252): columns 255 to 257 move two left
// and one down, column 258 lies outside and stays, and the strip x >= 256 that the move
// uncovers keeps its pixels.
const std::vector<std::string> kLargeFarEdge = {"...abcd.", ".abcfgh.", ".efgjkl.",
                                                ".ijknop.", ".mno....", "........"};

struct TickCase {
    const char* what;
    INT size;
    DWORD seed;
    Hole hole;
    std::vector<std::string> area;  // the pixels at (areaX, 0) and on after the tick
    int blockX = 0;
    int areaX = 0;
};

const TickCase kTickCases[] = {
    // Draws 32002, 27841, 25700, 30535: left 32002 % 640 = 2, top 27841 % 480 = 1, the
    // square (2, 1)-(34, 33), centre (18, 17). The sink at (320, 240) lies right of and
    // below it: (+1, +1). 25700 % 3 = 2: no drop; 30535 % 10 = 5: no doubling.
    // The other nine start at (101, 165), (40, 13), (394, 424), (23, 29), (542, 175),
    // (468, 31), (204, 97), (398, 303), (115, 46).
    {"small square moves (+1, +1)", kSmallCapture, 9788, {kSinkHoles, 320, 240}, kSmallDownRight},
    // Draws 9600, 27842, 7911, 9004, 28404: left 0, top 2, the square (0, 2)-(128, 130),
    // centre (64, 66). The source at (320, 240) lies right and below: away from it is
    // (-1, -1). 7911 % 3 = 0: drop; 9004 is even: dx = 0. 28404 % 10 = 4: no doubling.
    // Rows 2 to 129 move up by one onto rows 1 to 128; row 0 is outside the square.
    // The other nine start at (449, 249), (471, 35), (531, 426), (624, 298), (40, 281),
    // (328, 375), (543, 456), (427, 387), (189, 161).
    {"medium square moves (0, -1)",
     kMediumCapture,
     53100,
     {kSourceHoles, 320, 240},
     {"abcd..", "ijkl..", "mnop..", "......", "......", "......"}},
    // Draws 6402, 4800, 6473, 9560, 29020: left 2, top 0, the square (2, 0)-(258, 256),
    // centre (130, 128). The sink at (0, 400) lies left and below: (-1, +1). 6473 % 3 = 2:
    // no drop; 9560 % 10 = 0: doubling, 29020 even: dx = -2. Columns 2 to 257 move two to
    // the left onto 0 to 255 and one down; columns 0 and 1 of the block are overwritten.
    // The other nine start at (42, 224), (348, 116), (513, 113), (221, 45), (211, 187),
    // (265, 370), (249, 185), (231, 53), (434, 138).
    {"large square moves (-2, +1)",
     kLargeCapture,
     704354,
     {kSinkHoles, 0, 400},
     {"abcd..", "cd....", "gh....", "kl....", "op....", "......"}},
    // Draws 32640, 30721, 15281, 29302, 27737, 30990, 9474: left 0, top 1, right
    // 0 + 15281 % 640 = 561, bottom 1 + 29302 % 480 = 23, centre (280, 12). The sink at
    // (600, 20) lies right and below: (+1, +1). 27737 % 3 = 2: no drop; 30990 % 10 = 0:
    // doubling, 9474 even: dx = +2. Rows 1 to 22 move two right and one down.
    // The other nine start at (473, 77), (160, 296), (471, 475), (213, 197), (182, 34),
    // (503, 112), (449, 283), (266, 459), (109, 71).
    {"random rectangle moves (+2, +1)",
     kRandomCapture,
     80224,
     {kSinkHoles, 600, 20},
     {"abcd..", "efgh..", "ijefgh", "mnijkl", "..mnop", "......"}},
    // Seed 9788 again: the square (2, 1)-(34, 33) with centre (18, 17), no drop, no doubling.
    // A centre on the hole's column or row counts as left of or above it: toward a sink that
    // is (+1, +1), away from a source (-1, -1).
    {"centre on a sink's column moves right",
     kSmallCapture,
     9788,
     {kSinkHoles, 18, 240},
     kSmallDownRight},
    {"centre on a source's column moves left",
     kSmallCapture,
     9788,
     {kSourceHoles, 18, 240},
     kSmallUpLeft},
    {"centre on a sink's row moves down",
     kSmallCapture,
     9788,
     {kSinkHoles, 320, 17},
     kSmallDownRight},
    {"centre on a source's row moves up",
     kSmallCapture,
     9788,
     {kSourceHoles, 320, 17},
     kSmallUpLeft},
    // Kinds other than sink and source draw toward the hole, like a sink: as the first case.
    {"kind 0 moves like a sink", kSmallCapture, 9788, {0, 320, 240}, kSmallDownRight},
    {"kind 4 moves like a sink", kSmallCapture, 9788, {4, 320, 240}, kSmallDownRight},
    {"kind 9 moves like a sink", kSmallCapture, 9788, {9, 320, 240}, kSmallDownRight},
    // Every Size but 1, 2 and 4 gives the 256-pixel square, seen at its far edge x = 258. No
    // extent is drawn, so the values and the other nine rectangles are the large case's, none
    // of which reaches above y = 45. A smaller square would leave the block alone.
    {"size 3 reaches x = 258",
     kLargeCapture,
     704354,
     {kSinkHoles, 0, 400},
     kLargeFarEdge,
     255,
     252},
    {"size 0 reaches x = 258", 0, 704354, {kSinkHoles, 0, 400}, kLargeFarEdge, 255, 252},
    {"size 5 reaches x = 258", 5, 704354, {kSinkHoles, 0, 400}, kLargeFarEdge, 255, 252},
    {"size -1 reaches x = 258", -1, 704354, {kSinkHoles, 0, 400}, kLargeFarEdge, 255, 252},
};

TEST(DriftTickTest, FirstRectangleOfEachSize) {
    for (const TickCase& c : kTickCases) {
        HWND window = support::CreatePictureWindow(StartPicture(c.blockX), DefWindowProcA);
        ASSERT_NE(window, nullptr);
        holeSettings.size = c.size;
        holeSettings.show = 0;
        holeSettings.number = 1;
        holes[0] = c.hole;
        fieldWidth = kWidth;
        fieldHeight = kHeight;
        SeedRandomSource(c.seed);
        DriftTick(window);

        const plat::Picture after = plat::test::ReadWindow(window);
        ASSERT_EQ(after.width, kWidth);
        ASSERT_EQ(after.height, kHeight);
        int wrong = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const int column = x - c.areaX;
                const bool inArea = column >= 0 && column < static_cast<int>(c.area[0].size()) &&
                                    y < static_cast<int>(c.area.size());
                const char expected = inArea ? c.area[y][column] : '.';
                if (after.At(x, y) != PixelOf(expected) && ++wrong <= 5) {
                    ADD_FAILURE() << c.what << ": pixel (" << x << ", " << y << ") is " << std::hex
                                  << after.At(x, y) << ", expected " << PixelOf(expected);
                }
            }
        }
        EXPECT_EQ(wrong, 0) << c.what;
    }
}

// Size 4 on a 1 x 1 window: every value modulo 1 is 0, so all ten rectangles are empty and
// nothing moves, yet every value of each rectangle is drawn and the icon is drawn each time.
// With seed 1, per rectangle: left, top, width, height, the drop test [and its axis], the
// doubling test [and its axis]:
//   1: 41 18467 6334 26500, 19169 % 3 = 2, 15724 % 10 = 4
//   2: 11478 29358 26962 24464, 5705 % 3 = 2, 28145 % 10 = 5
//   3: 23281 16827 9961 491, 2995 % 3 = 1, 11942 % 10 = 2
//   4: 4827 5436 32391 14604, 3902 % 3 = 2, 153 % 10 = 3
//   5: 292 12382 17421 18716, 19718 % 3 = 2, 19895 % 10 = 5
//   6: 5447 21726 14771 11538, 1869 % 3 = 0 and 19912, 25667 % 10 = 7
//   7: 26299 17035 9894 28703, 23811 % 3 = 0 and 31322, 30333 % 10 = 3
//   8: 17673 4664 15141 7711, 28253 % 3 = 2, 6868 % 10 = 8
//   9: 25547 27644 32662 32757, 20037 % 3 = 0 and 12859, 8723 % 10 = 3
//  10: 9741 27529 778 12316, 3035 % 3 = 2, 22190 % 10 = 0 and 1842
// 64 values; the next one is 288.
TEST(DriftTickTest, EmptyRectanglesDrawAllTheirValuesAndTheIcon) {
    const HWND window = support::CreatePictureWindow(plat::Picture(1, 1, 0xFFFFFF), DefWindowProcA);
    ASSERT_NE(window, nullptr);
    sinkIcon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(100));
    ASSERT_NE(sinkIcon, nullptr);
    holeSettings.size = kRandomCapture;
    holeSettings.show = 1;
    holeSettings.number = 1;
    holes[0] = {kSinkHoles, 0, 0};
    fieldWidth = 1;
    fieldHeight = 1;
    SeedRandomSource(1);
    DriftTick(window);
    EXPECT_EQ(DrawRandomSource(), 288);
    // The icon drawn at (-16, -16) puts its pixel (16, 16), opaque black, on the window.
    EXPECT_EQ(plat::test::ReadWindow(window).At(0, 0), 0x000000u);
}

}  // namespace
