// FlipTick on fixture windows with fixed seeds, pixel by pixel.
//
// The fixture picture has no black pixel, so every black pixel after a tick is the outline,
// the black-out or black from the copy. The expected pictures follow the turn's rules: the
// outline one pixel larger than the tile to the right and below, the copy taken after it, and
// at the end of the turn the copy mirrored across the turning axis. Each step's picture is
// recorded at the blit that brings it to the window (BitBlt is wrapped at link time).
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "flip_tick.h"
#include "layer_window.h"
#include "panel_settings.h"
#include "platform/test_api.h"
#include "random_source.h"
#include "tile_picture.h"

using plat::Picture;
using plat::Pixel;
using namespace panel_test;

namespace {

HWND recordedWindow;
std::vector<Picture> recordedSteps;

}  // namespace

// The link-time wrap of the layer's BitBlt: every blit onto a window's device context is
// recorded with the picture it leaves, while a window is being recorded.
BOOL RealBitBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY,
                DWORD rop) __asm__("__real__Z6BitBltP5HDC__iiiiS0_iij");
BOOL WrappedBitBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY,
                   DWORD rop) __asm__("__wrap__Z6BitBltP5HDC__iiiiS0_iij");

BOOL WrappedBitBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY,
                   DWORD rop) {
    const BOOL done = RealBitBlt(dest, x, y, width, height, src, srcX, srcY, rop);
    if (recordedWindow != nullptr && GetObjectType(dest) == OBJ_DC) {
        recordedSteps.push_back(plat::test::ReadWindow(recordedWindow));
    }
    return done;
}

namespace {

HWND StartWindow(int width, int height, INT cellSize) {
    const HWND window = support::CreatePictureWindow(Fixture(width, height), DefWindowProcA);
    panelSettings.cellSize = cellSize;
    windowWidth = width;
    windowHeight = height;
    return window;
}

// One tick on a fresh fixture window with the random source seeded: the window after it.
Picture TickOnce(int width, int height, INT cellSize, DWORD seed) {
    const HWND window = StartWindow(width, height, cellSize);
    SeedRandomSource(seed);
    FlipTick(window);
    return plat::test::ReadWindow(window);
}

struct TickCase {
    const char* what;
    int width, height;
    INT cellSize;
    DWORD seed;
    Tile tile;
};

// The draws of each seed, 0 to 32767, are noted beside it: column = first % columns,
// row = second % rows, the shape from the lowest bit of the third.
const TickCase kTickCases[] = {
    // 6 columns, 4 rows. Draws 116, 3537, 23994: column 2, row 1, even: horizontal.
    {"horizontal tile inside the window", 60, 40, 10, 24, {20, 10, 20, 10, true}},
    // Draws 211, 20329, 17767: column 1, row 1, odd: vertical.
    {"vertical tile inside the window", 60, 40, 10, 53, {10, 10, 10, 20, false}},
    // Draws 773, 1278, 10212: column 5, row 2, even: horizontal, 10 of its 20 columns shown.
    {"horizontal tile cut at the right edge", 60, 40, 10, 225, {50, 20, 20, 10, true}},
    // Draws 165, 923, 29813: column 3, row 3, odd: vertical, 10 of its 20 rows shown.
    {"vertical tile cut at the bottom edge", 60, 40, 10, 39, {30, 30, 10, 20, false}},
    // The defaults on a 1024 x 768 screen: 20 columns, 15 rows. Draws 459, 18007, 31956:
    // column 19, row 7, even: a horizontal tile at x = 950, cut after 74 pixels.
    {"1024 x 768, last column", 1024, 768, 50, 129, {950, 350, 100, 50, true}},
    // A 152 x 112 preview: 3 columns, 2 rows. Draws 41, 18467, 6334: column 2, row 1, even.
    {"152 x 112, horizontal", 152, 112, 50, 1, {100, 50, 100, 50, true}},
    // Draws 68, 6151, 18175: column 2, row 1, odd: vertical, 62 of its 100 rows shown.
    {"152 x 112, vertical", 152, 112, 50, 9, {100, 50, 50, 100, false}},
    // cellSize 1 on 60 x 40: 60 columns, 40 rows. Draws 4027, 12325, 3136: column 7, row 5.
    {"cellSize 1, horizontal", 60, 40, 1, 11256, {7, 5, 2, 1, true}},
    // Draws 7268, 15123, 21537: column 8, row 3, odd.
    {"cellSize 1, vertical", 60, 40, 1, 2214, {8, 3, 1, 2, false}},
};

TEST(FlipTickTest, TurnsTheTileThatTheThreeDrawsPick) {
    for (const TickCase& c : kTickCases) {
        const Picture after = TickOnce(c.width, c.height, c.cellSize, c.seed);
        const Picture expected = Turned(Fixture(c.width, c.height), c.tile);
        EXPECT_EQ(after.pixels, expected.pixels) << c.what << ":" << Differences(after, expected);
    }
}

// The marks of one turn, as they are stated for a tile of cellSize 50 at (150, 100).
TEST(FlipTickTest, AHorizontalTileKeepsItsOutlineAndShowsItsLeftLineMirrored) {
    // 640 x 480: 12 columns, 9 rows. Draws 87, 5105, 27056: column 3, row 2, even.
    const Picture after = TickOnce(640, 480, 50, 15);
    for (int x = 150; x <= 250; ++x) {
        EXPECT_EQ(after.At(x, 100), kBlack) << "top line, column " << x;
        EXPECT_EQ(after.At(x, 150), kBlack) << "bottom line, column " << x;
    }
    for (int y = 100; y <= 150; ++y) {
        EXPECT_EQ(after.At(250, y), kBlack) << "right line, row " << y;
    }
    for (int y = 100; y < 150; ++y) {
        // The copy's left column is the outline: mirrored, it is the tile's last column, and
        // the first column shows what was the last.
        EXPECT_EQ(after.At(249, y), kBlack) << "column 249, row " << y;
        if (y > 100) {
            EXPECT_EQ(after.At(150, y), FixturePixel(249, y)) << "column 150, row " << y;
        }
    }
    // Inside: the picture mirrored left to right, the copy's top row staying on top.
    EXPECT_EQ(after.At(248, 101), FixturePixel(151, 101));
    EXPECT_EQ(after.At(151, 149), FixturePixel(248, 149));
    EXPECT_EQ(after.At(200, 120), FixturePixel(199, 120));
    // Just outside the outline nothing changed.
    EXPECT_EQ(after.At(251, 120), FixturePixel(251, 120));
    EXPECT_EQ(after.At(200, 151), FixturePixel(200, 151));
    EXPECT_EQ(after.At(149, 99), FixturePixel(149, 99));
}

TEST(FlipTickTest, AVerticalTileShowsItsTopLineMirroredAtItsLastRow) {
    // Draws 211, 20329, 17767 on 60 x 40 with cellSize 10: the tile (10, 10), 10 x 20.
    const Picture after = TickOnce(60, 40, 10, 53);
    for (int y = 10; y <= 30; ++y) {
        EXPECT_EQ(after.At(10, y), kBlack) << "left column, row " << y;
        EXPECT_EQ(after.At(20, y), kBlack) << "right line, row " << y;
    }
    for (int x = 10; x <= 20; ++x) {
        EXPECT_EQ(after.At(x, 29), kBlack) << "row 29 (the top line mirrored), column " << x;
        EXPECT_EQ(after.At(x, 30), kBlack) << "bottom line, column " << x;
    }
    EXPECT_EQ(after.At(11, 10), FixturePixel(11, 29)) << "the tile's bottom row comes on top";
    EXPECT_EQ(after.At(15, 28), FixturePixel(15, 11));
}

// Offsets along the turning axis inside the band of step i: [min(i, L-i), max(i, L-i)).
bool InBand(int offset, int i, int length) {
    const int low = i < length - i ? i : length - i;
    const int high = i < length - i ? length - i : i;
    return offset >= low && offset < high;
}

void ExpectSteps(const TickCase& c) {
    const HWND window = StartWindow(c.width, c.height, c.cellSize);
    SeedRandomSource(c.seed);
    recordedSteps.clear();
    recordedWindow = window;
    FlipTick(window);
    recordedWindow = nullptr;
    const Tile& t = c.tile;
    const int length = t.horizontal ? t.w : t.h;
    ASSERT_EQ(recordedSteps.size(), static_cast<std::size_t>(length)) << c.what;
    for (int i : {1, 2, length / 2 - 1, length / 2, length / 2 + 1, length - 3, length}) {
        const Picture& step = recordedSteps[static_cast<std::size_t>(i - 1)];
        int pictureInBand = 0;
        for (int y = 0; y < t.h; ++y) {
            for (int x = 0; x < t.w; ++x) {
                const Pixel pixel = step.At(t.x + x, t.y + y);
                if (InBand(t.horizontal ? x : y, i, length)) {
                    pictureInBand += pixel != kBlack ? 1 : 0;
                } else {
                    ASSERT_EQ(pixel, kBlack)
                        << c.what << ", step " << i << " at " << x << ", " << y;
                }
            }
        }
        const int bandWidth = length > 2 * i ? length - 2 * i : 2 * i - length;
        // Across the other axis the band shows the copy, whose outline row or column alone is
        // black; along the turning axis at most one of its lines is the outline squeezed in.
        const int across = t.horizontal ? t.h : t.w;
        EXPECT_GE(pictureInBand, bandWidth == 0 ? 0 : (bandWidth - 1) * (across - 1))
            << c.what << ", step " << i;
        // Outside the tile the outline stays.
        EXPECT_EQ(step.At(t.x + t.w, t.y), kBlack) << c.what << ", step " << i;
        EXPECT_EQ(step.At(t.x, t.y + t.h), kBlack) << c.what << ", step " << i;
    }
    EXPECT_EQ(recordedSteps.back().pixels, Turned(Fixture(c.width, c.height), t).pixels) << c.what;
}

TEST(FlipTickTest, EachStepShowsThePictureOnlyInABandAboutTheMiddleLine) {
    ExpectSteps(kTickCases[0]);
    ExpectSteps(kTickCases[1]);
}

TEST(FlipTickTest, AtTheMiddleStepTheTileIsAllBlack) {
    const TickCase& c = kTickCases[0];
    const HWND window = StartWindow(c.width, c.height, c.cellSize);
    SeedRandomSource(c.seed);
    recordedSteps.clear();
    recordedWindow = window;
    FlipTick(window);
    recordedWindow = nullptr;
    ASSERT_EQ(recordedSteps.size(), 20u);
    const Picture& middle = recordedSteps[9];  // i = 10 = cellSize: extent 0
    for (int y = c.tile.y; y < c.tile.y + c.tile.h; ++y) {
        for (int x = c.tile.x; x < c.tile.x + c.tile.w; ++x) {
            ASSERT_EQ(middle.At(x, y), kBlack) << x << ", " << y;
        }
    }
}

struct NoCellCase {
    const char* what;
    INT cellSize;
};

TEST(FlipTickTest, WithNoCellToPickATickDrawsNothingAndTakesNoDraw) {
    const NoCellCase cases[] = {
        {"cellSize 0", 0},
        {"wider than the window", 61},
        {"higher than the window", 41},
        {"negative, a huge unsigned value", -1},
        {"the most negative value", INT_MIN},
    };
    for (const NoCellCase& c : cases) {
        const HWND window = StartWindow(60, 40, c.cellSize);
        SeedRandomSource(77);
        const int firstDraw = DrawRandomSource();
        SeedRandomSource(77);
        FlipTick(window);
        EXPECT_EQ(DrawRandomSource(), firstDraw) << c.what;
        EXPECT_EQ(plat::test::ReadWindow(window).pixels, Fixture(60, 40).pixels) << c.what;
    }
}

TEST(FlipTickTest, ACellAsLargeAsTheWindowIsTheOnlyCell) {
    // 40 x 40 with cellSize 40: one column, one row; draw 3's lowest bit picks the shape.
    // Draws 116, 3537, 23994: even, horizontal.
    const Picture after = TickOnce(40, 40, 40, 24);
    const Picture expected = Turned(Fixture(40, 40), {0, 0, 80, 40, true});
    EXPECT_EQ(after.pixels, expected.pixels) << Differences(after, expected);
}

}  // namespace
