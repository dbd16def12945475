// The text calls on device contexts: fonts selected as GDI objects, extents and metrics,
// output with the DC's colours and background mode.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/test_api.h"
#include "win32.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);

class TextApiTest : public ::testing::Test {
  protected:
    void SetUp() override {
        plat::test::Reset();
        HDC screen = GetDC(nullptr);
        dc = CreateCompatibleDC(screen);
        bitmap = CreateCompatibleBitmap(screen, 60, 30);
        ReleaseDC(nullptr, screen);
        oldBitmap = SelectObject(dc, bitmap);
        RECT all{0, 0, 60, 30};
        HBRUSH white = CreateSolidBrush(kWhite);
        FillRect(dc, &all, white);
        DeleteObject(white);
    }
    void TearDown() override {
        SelectObject(dc, oldBitmap);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }

    static HFONT MakeFont(const char* face, LONG height, BYTE charset = DEFAULT_CHARSET) {
        LOGFONTA request{};
        request.lfHeight = height;
        request.lfCharSet = charset;
        request.lfQuality = NONANTIALIASED_QUALITY;
        std::strncpy(request.lfFaceName, face, LF_FACESIZE - 1);
        return CreateFontIndirectA(&request);
    }

    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ oldBitmap = nullptr;
};

TEST_F(TextApiTest, ANewDcDrawsWithTheSystemFont) {
    TEXTMETRICA metrics{};
    ASSERT_TRUE(GetTextMetricsA(dc, &metrics));
    EXPECT_EQ(metrics.tmHeight, 16);
    EXPECT_EQ(metrics.tmWeight, FW_BOLD);
}

TEST_F(TextApiTest, TheSelectedFontGivesExtentsAndMetrics) {
    HFONT font = MakeFont("Arial", -11);
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICA metrics{};
    ASSERT_TRUE(GetTextMetricsA(dc, &metrics));
    EXPECT_EQ(metrics.tmHeight, 12);
    SIZE size{};
    ASSERT_TRUE(GetTextExtentPointA(dc, "AiXYZ", 2, &size));
    // Only the two bytes counted: the hinted advances of a DC's grey-scale glyphs, A 7 and i 3
    // (the advance of each hinted glyph as the face's hinter gives it at 11 pixels).
    EXPECT_EQ(size.cx, 10);
    EXPECT_EQ(size.cy, 12);
    // An empty text measures nothing, as the peer measures it.
    ASSERT_TRUE(GetTextExtentPoint32A(dc, "", 0, &size));
    EXPECT_EQ(size.cx, 0);
    EXPECT_EQ(size.cy, 0);
    SelectObject(dc, old);
    DeleteObject(font);
}

TEST_F(TextApiTest, ALoneLeadByteIsOneDefaultCharacter) {
    HFONT font = MakeFont("Arial", -12, SHIFTJIS_CHARSET);
    HGDIOBJ old = SelectObject(dc, font);
    SIZE size{};
    // Hiragana A, then a lead byte whose trail byte lies outside the count: two
    // characters of one em each.
    ASSERT_TRUE(GetTextExtentPointA(dc, "\x82\xa0\x82\xa0", 3, &size));
    EXPECT_EQ(size.cx, 24);
    ASSERT_TRUE(GetTextExtentPointA(dc, "\x82\xa0", 1, &size));
    EXPECT_EQ(size.cx, 12);
    EXPECT_TRUE(TextOutA(dc, 0, 0, "\x82", 1));
    SelectObject(dc, old);
    DeleteObject(font);
}

TEST_F(TextApiTest, OpaqueTextFillsItsCellWithTheBackgroundColour) {
    HFONT font = MakeFont("Arial", -11);
    HGDIOBJ old = SelectObject(dc, font);
    EXPECT_EQ(SetBkMode(dc, OPAQUE), OPAQUE);
    EXPECT_EQ(SetBkColor(dc, kRed), kWhite);
    ASSERT_TRUE(TextOutA(dc, 10, 5, " ", 1));
    // The space is 3 pixels wide and the cell 12 high.
    EXPECT_EQ(GetPixel(dc, 10, 5), kRed);
    EXPECT_EQ(GetPixel(dc, 12, 16), kRed);
    EXPECT_EQ(GetPixel(dc, 13, 5), kWhite);
    EXPECT_EQ(GetPixel(dc, 10, 17), kWhite);
    EXPECT_EQ(GetPixel(dc, 9, 5), kWhite);
    SelectObject(dc, old);
    DeleteObject(font);
}

TEST_F(TextApiTest, TransparentTextDrawsOnlyItsInkInTheTextColour) {
    HFONT font = MakeFont("Arial", -11);
    HGDIOBJ old = SelectObject(dc, font);
    EXPECT_EQ(SetBkMode(dc, TRANSPARENT), OPAQUE);
    EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
    SetTextColor(dc, kRed);
    EXPECT_EQ(GetTextColor(dc), kRed);
    ASSERT_TRUE(TextOutA(dc, 10, 5, "I", 1));
    int red = 0;
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 60; ++x) {
            const COLORREF p = GetPixel(dc, x, y);
            ASSERT_TRUE(p == kWhite || p == kRed) << x << "," << y;
            red += p == kRed ? 1 : 0;
            if (p == kRed) {
                // Inside the cell of "I": 3 pixels from x 10, 12 from y 5.
                EXPECT_TRUE(x >= 10 && x < 13 && y >= 5 && y < 17) << x << "," << y;
            }
        }
    }
    EXPECT_GT(red, 0);
    SelectObject(dc, old);
    DeleteObject(font);
}

TEST_F(TextApiTest, GetObjectDescribesAFont) {
    HFONT font = MakeFont("Arial", -11);
    EXPECT_EQ(GetObjectA(font, 0, nullptr), static_cast<int>(sizeof(LOGFONTA)));
    LOGFONTA back{};
    EXPECT_EQ(GetObjectA(font, sizeof back, &back), static_cast<int>(sizeof(LOGFONTA)));
    EXPECT_EQ(back.lfHeight, -11);
    EXPECT_STREQ(back.lfFaceName, "Arial");
    EXPECT_EQ(GetObjectType(font), static_cast<DWORD>(OBJ_FONT));
    DeleteObject(font);
}

TEST_F(TextApiTest, GetTextFaceGivesTheFaceThatDraws) {
    struct Case {
        const char* requested;
        const char* face;
    };
    const Case cases[] = {
        {"DejaVu Sans", "DejaVu Sans"},
        {"liberation mono", "Liberation Mono"},  // the face's own spelling
        {"system", "System"},
    };
    for (const Case& c : cases) {
        HFONT font = MakeFont(c.requested, -12);
        HGDIOBJ old = SelectObject(dc, font);
        char face[LF_FACESIZE] = {};
        const int length = static_cast<int>(std::strlen(c.face));
        EXPECT_EQ(GetTextFaceA(dc, sizeof face, face), length) << c.requested;
        EXPECT_STREQ(face, c.face);
        EXPECT_EQ(GetTextFaceA(dc, 0, nullptr), length + 1) << c.requested;
        // A short buffer takes what fits and its terminating zero.
        char shortBuffer[5] = {'x', 'x', 'x', 'x', 'x'};
        EXPECT_EQ(GetTextFaceA(dc, sizeof shortBuffer, shortBuffer), 4) << c.requested;
        EXPECT_EQ(std::string(shortBuffer), std::string(c.face, 4));
        SelectObject(dc, old);
        DeleteObject(font);
    }
    char face[LF_FACESIZE] = {};
    EXPECT_EQ(GetTextFaceA(dc, 0, face), 0);
}

TEST_F(TextApiTest, BadArgumentsFail) {
    HDC bad = reinterpret_cast<HDC>(static_cast<std::uintptr_t>(0x7777));
    SIZE size{};
    TEXTMETRICA metrics{};
    EXPECT_FALSE(TextOutA(bad, 0, 0, "a", 1));
    EXPECT_FALSE(TextOutA(dc, 0, 0, "a", -1));
    EXPECT_FALSE(TextOutA(dc, 0, 0, nullptr, 1));
    EXPECT_TRUE(TextOutA(dc, 0, 0, nullptr, 0));
    EXPECT_FALSE(GetTextExtentPointA(bad, "a", 1, &size));
    EXPECT_FALSE(GetTextExtentPointA(dc, "a", 1, nullptr));
    EXPECT_FALSE(GetTextMetricsA(bad, &metrics));
    EXPECT_EQ(SetBkMode(dc, 7), 0);
    EXPECT_EQ(SetBkMode(bad, OPAQUE), 0);
    EXPECT_EQ(SetTextColor(bad, 0), CLR_INVALID);
    EXPECT_EQ(CreateFontIndirectA(nullptr), nullptr);
    char face[LF_FACESIZE] = {};
    EXPECT_EQ(GetTextFaceA(bad, sizeof face, face), 0);
}

}  // namespace
