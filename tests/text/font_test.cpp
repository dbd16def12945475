// Metrics and extents of the faces that the scripts install: "Arial" is matched by
// Liberation Sans (its metric twin), Japanese by IPAGothic. The expected values are
// worked out from the faces' tables:
//   Liberation Sans: 2048 units per em, win ascent 1854, win descent 434, average
//   width 1208, bounding box x -416..2151, line gap 67; advances A 1366, i 455, space 569.
//   Liberation Sans Bold: A 1479, average width 1255.
//   IPAGothic: 2048 units per em, win ascent 1802, win descent 401; A 1024, U+3042 2048.
#include "text/font.h"

#include <gtest/gtest.h>

#include <limits>
#include <cstdlib>
#include <cstring>

#include "platform/test_api.h"
#include "text/codepage.h"

namespace plat::text {
namespace {

LOGFONTA Request(const char* face, LONG height, LONG weight = FW_NORMAL,
                 BYTE charset = DEFAULT_CHARSET) {
    LOGFONTA font{};
    font.lfHeight = height;
    font.lfWeight = weight;
    font.lfCharSet = charset;
    std::strncpy(font.lfFaceName, face, LF_FACESIZE - 1);
    return font;
}

TEST(Font, NegativeHeightIsTheCharacterHeight) {
    Font font(Request("Arial", -11));
    const TEXTMETRICA& m = font.Metrics();
    EXPECT_EQ(m.tmAscent, 10);  // 1854 * 11 / 2048 = 9.96
    EXPECT_EQ(m.tmDescent, 2);  // 434 * 11 / 2048 = 2.33
    EXPECT_EQ(m.tmHeight, 12);
    EXPECT_EQ(m.tmInternalLeading, 1);  // 12 - 11
    EXPECT_EQ(m.tmExternalLeading, 0);  // 67 * 11 / 2048 = 0.36
    EXPECT_EQ(m.tmAveCharWidth, 6);     // 1208 * 11 / 2048 = 6.49
    EXPECT_EQ(m.tmMaxCharWidth, 14);    // 2567 * 11 / 2048 = 13.79
    EXPECT_EQ(m.tmWeight, FW_NORMAL);
    EXPECT_EQ(m.tmCharSet, ANSI_CHARSET);
    EXPECT_EQ(m.tmPitchAndFamily, TMPF_FIXED_PITCH | TMPF_VECTOR | TMPF_TRUETYPE | FF_SWISS);
}

TEST(Font, PositiveHeightIsTheCellHeight) {
    Font font(Request("Arial", 16));
    const TEXTMETRICA& m = font.Metrics();
    EXPECT_EQ(m.tmHeight, 16);
    EXPECT_EQ(m.tmAscent, 13);  // 1854 * 16 / 2288 = 12.97
    EXPECT_EQ(m.tmDescent, 3);
    // The em is 16 * 2048 / 2288 = 14.32 pixels, hinted at 14.
    EXPECT_EQ(m.tmInternalLeading, 2);
    EXPECT_EQ(font.Extent(U"A").cx, 9);  // 1366 * 14 / 2048 = 9.34
}

TEST(Font, ZeroHeightIsTheDefaultCellOfSixteen) {
    Font font(Request("Arial", 0));
    EXPECT_EQ(font.Metrics().tmHeight, 16);
    EXPECT_EQ(font.Metrics().tmAscent, 13);
}

// Extents add the hinted advances. At 11 pixels the hinter keeps these at the rounded design
// advances, which is how they were worked out here.
TEST(Font, ExtentAddsTheHintedAdvances) {
    Font font(Request("Arial", -11));
    EXPECT_EQ(font.Extent(U"A").cx, 7);   // 1366 * 11 / 2048 = 7.34
    EXPECT_EQ(font.Extent(U"Ai").cx, 9);  // + 455 * 11 / 2048 = 2.44
    EXPECT_EQ(font.Extent(U" ").cx, 3);   // 569 * 11 / 2048 = 3.06
    EXPECT_EQ(font.Extent(U"AAA").cx, 21);
    // An empty text measures nothing, as the peer measures it.
    const SIZE empty = font.Extent(U"");
    EXPECT_EQ(empty.cx, 0);
    EXPECT_EQ(empty.cy, 0);
}

TEST(Font, TheFiftyTwoLettersGiveTheDialogWidthUnit) {
    Font font(Request("Arial", -11));
    // Rounded advances at 11 pixels: A-Z 7 7 8 8 7 7 9 8 3 6 7 6 9 8 9 7 9 8 7 7 8 7 10 7 7 7
    // (193), a-z 6 6 6 6 6 3 6 6 2 2 6 2 9 6 6 6 6 4 6 3 6 6 8 6 6 6 (141).
    EXPECT_EQ(font.Extent(U"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz").cx, 334);
}

TEST(Font, WidthScalesTheAverageCharacter) {
    LOGFONTA request = Request("Arial", -11);
    request.lfWidth = 12;
    Font font(request);
    // The horizontal em becomes 12 * 2048 / 1208 = 20.34 pixels.
    EXPECT_EQ(font.Metrics().tmAveCharWidth, 12);
    // 1366 * 20.34 / 2048 = 13.57 design pixels, which the hinter fits to 13 (the advance of
    // the hinted glyph, as the face's hinter gives it at this em).
    EXPECT_EQ(font.Extent(U"A").cx, 13);
    EXPECT_EQ(font.Metrics().tmHeight, 12);
}

TEST(Font, SystemIsABoldSansWithASixteenPixelCell) {
    for (LONG height : {0, -11, 12, 16}) {
        Font font(Request("System", height, FW_NORMAL));
        const TEXTMETRICA& m = font.Metrics();
        EXPECT_EQ(m.tmHeight, 16) << height;
        EXPECT_EQ(m.tmAscent, 13) << height;
        EXPECT_EQ(m.tmDescent, 3) << height;
        EXPECT_EQ(m.tmInternalLeading, 3) << height;
        EXPECT_EQ(m.tmWeight, FW_BOLD) << height;
        EXPECT_EQ(m.tmAveCharWidth, 8) << height;      // 1255 * 13 / 2048 = 7.97
        EXPECT_EQ(font.Extent(U"A").cx, 9) << height;  // 1479 * 13 / 2048 = 9.39
        EXPECT_FALSE(font.Antialiased());
    }
    // A whole multiple of its size for a request of twice the cell.
    EXPECT_EQ(Font(Request("system", 32)).Metrics().tmHeight, 32);
}

TEST(Font, ShiftJisAsksForAJapaneseFace) {
    Font font(Request("Arial", -12, FW_NORMAL, SHIFTJIS_CHARSET));
    const TEXTMETRICA& m = font.Metrics();
    EXPECT_EQ(m.tmCharSet, SHIFTJIS_CHARSET);
    EXPECT_EQ(font.CodePage(), 932u);
    // IPAGothic's proportions, not Liberation Sans' (11 + 3).
    EXPECT_EQ(m.tmAscent, 11);  // 1802 * 12 / 2048 = 10.56
    EXPECT_EQ(m.tmDescent, 2);  // 401 * 12 / 2048 = 2.35
    EXPECT_EQ(font.Extent(DecodeText(932, "\x82\xa0")).cx, 12);
    EXPECT_EQ(font.Extent(U"A").cx, 6);
    // Half- and full-width characters: a fixed pitch.
    EXPECT_EQ(m.tmPitchAndFamily, TMPF_VECTOR | TMPF_TRUETYPE | FF_MODERN);
}

TEST(Font, OnAJapaneseSystemTheSystemFaceIsJapaneseAndANamedFaceItself) {
    setenv("SAVER_CODEPAGE", "932", 1);
    plat::test::Reset();
    Font system(Request("System", 0));
    Font arial(Request("Arial", -11));
    unsetenv("SAVER_CODEPAGE");
    plat::test::Reset();
    EXPECT_EQ(system.CodePage(), 932u);
    EXPECT_EQ(system.Metrics().tmCharSet, SHIFTJIS_CHARSET);
    // IPAGothic's A is half an em: 1024 * 13 / 2048 = 6.5, one more for the synthesized bold.
    EXPECT_EQ(system.Extent(U"A").cx, 8);
    // Liberation Sans still: A is 7 pixels at 11.
    EXPECT_EQ(arial.Extent(U"A").cx, 7);
    EXPECT_EQ(arial.Extent(U"\u3042").cx, 11);
}

TEST(Font, BoldIsSynthesizedForAFaceWithoutABoldStyle) {
    Font font(Request("IPAGothic", -12, FW_BOLD, SHIFTJIS_CHARSET));
    EXPECT_EQ(font.Metrics().tmWeight, FW_BOLD);
    // One more pixel per character.
    EXPECT_EQ(font.Extent(U"\u3042").cx, 13);
}

TEST(Font, ACharacterTheFaceLacksComesFromAnotherFace) {
    Font font(Request("Arial", -11));
    // Liberation Sans has no hiragana; IPAGothic's is one em wide.
    EXPECT_EQ(font.Extent(U"\u3042").cx, 11);
    EXPECT_FALSE(font.GlyphOf(U'\u3042').coverage.empty());
}

TEST(Font, AnUnknownFamilyFallsBackToAnInstalledFace) {
    Font font(Request("No Such Family Anywhere", -12));
    EXPECT_GT(font.Metrics().tmHeight, 0);
    EXPECT_GT(font.Extent(U"A").cx, 0);
    EXPECT_FALSE(font.GlyphOf(U'A').coverage.empty());
}

TEST(Font, QualityChoosesAntialiasing) {
    LOGFONTA request = Request("Arial", -20);
    request.lfQuality = NONANTIALIASED_QUALITY;
    Font mono(request);
    EXPECT_FALSE(mono.Antialiased());
    for (std::uint8_t c : mono.GlyphOf(U'A').coverage) {
        ASSERT_TRUE(c == 0 || c == 255);
    }
    request.lfQuality = ANTIALIASED_QUALITY;
    Font smooth(request);
    EXPECT_TRUE(smooth.Antialiased());
    int partial = 0;
    for (std::uint8_t c : smooth.GlyphOf(U'A').coverage) {
        partial += (c != 0 && c != 255) ? 1 : 0;
    }
    EXPECT_GT(partial, 0);
}

TEST(Font, AnUnterminatedFaceNameIsReadToItsThirtyTwoBytes) {
    LOGFONTA request = Request("", -11);
    std::memset(request.lfFaceName, 'x', LF_FACESIZE);
    Font font(request);
    EXPECT_EQ(std::memcmp(font.Request().lfFaceName, request.lfFaceName, LF_FACESIZE), 0);
    EXPECT_GT(font.Metrics().tmHeight, 0);
}

TEST(Font, ExtremeSizesAreBounded) {
    for (LONG height : {std::numeric_limits<LONG>::min(), std::numeric_limits<LONG>::max()}) {
        LOGFONTA request = Request("Arial", height);
        request.lfWidth = std::numeric_limits<LONG>::min();
        Font font(request);
        EXPECT_GT(font.Metrics().tmHeight, 0);
        EXPECT_LE(font.Metrics().tmHeight, 2400);
    }
}

}  // namespace
}  // namespace plat::text
