// The built resources of panel: icon 100 and dialog template 2003.
#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>

#include "dialogs/dialog_template.h"
#include "resources/icons.h"
#include "resources/resource_file.h"
#include "win32.h"

namespace {

constexpr std::uint32_t kBlue = 0x0000FF;
constexpr std::uint32_t kNavy = 0x000080;
constexpr std::uint32_t kRed = 0xFF0000;

// Reads a little-endian 16-bit value: the bytes 04 00 give 4. There is no bounds check, so callers
// first assert that the span holds the byte at + 1.
std::uint16_t Word(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

TEST(PanelIconTest, OneSixteenColourImageOf32By32) {
    const auto group = plat::resources::Find(RT_GROUP_ICON, MAKEINTRESOURCEA(100));
    ASSERT_TRUE(group.has_value());
    // The group directory: reserved, type 1, count; then 14-byte entries.
    ASSERT_GE(group->size(), 20u);
    EXPECT_EQ(Word(*group, 2), 1);
    // The size check above covers 20 bytes, the 6-byte header and one 14-byte entry, and the
    // offsets below all fall in that first entry.
    ASSERT_EQ(Word(*group, 4), 1);
    EXPECT_EQ((*group)[6], 32);      // width
    EXPECT_EQ((*group)[7], 32);      // height
    EXPECT_EQ((*group)[8], 16);      // colours
    // The entry starts at byte 6 and its bit count lies 6 bytes into it, hence offset 12.
    EXPECT_EQ(Word(*group, 12), 4);  // bits per pixel
}

// Collects the bounding box and coordinate sums of one colour's pixels. The bounds start outside
// the 0 to 31 range and inverted, so the first Add sets all four: after Add(20, 5) alone, left and
// right are 20, top and bottom 5. With no pixels, left stays 32 and right -1. The sums divided by
// count would give the centre.
struct Extent {
    int count = 0, left = 32, top = 32, right = -1, bottom = -1;
    long sumX = 0, sumY = 0;
    void Add(int x, int y) {
        ++count;
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x);
        bottom = std::max(bottom, y);
        sumX += x;
        sumY += y;
    }
};

TEST(PanelIconTest, ABlueBallAtTheUpperRightAndRedDottedLinesMeetingNearTheBottom) {
    const HICON icon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(100));
    const plat::resources::IconImage* image = plat::resources::IconFromHandle(icon);
    ASSERT_NE(image, nullptr);
    // The loops below index the mask and the colours as 32 rows of 32, so any other size has to
    // end the test here.
    ASSERT_EQ(image->width, 32);
    ASSERT_EQ(image->height, 32);
    Extent blue, navy, red;
    int transparent = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * 32 + static_cast<std::size_t>(x);
            // A set mask bit keeps the screen's pixel, and the colour is then XORed onto it. Only
            // colour 0 leaves the screen unchanged there, so anything else would not be truly
            // transparent.
            if (image->andMask[i] != 0) {
                ++transparent;
                EXPECT_EQ(image->colour[i], 0u) << x << ", " << y;
                continue;
            }
            const std::uint32_t colour = image->colour[i];
            // An unexpected colour must stop the test, because the selection that follows counts
            // whatever is neither blue nor navy as red.
            ASSERT_TRUE(colour == kBlue || colour == kNavy || colour == kRed)
                << "colour " << std::hex << colour << " at " << std::dec << x << ", " << y;
            (colour == kBlue ? blue : colour == kNavy ? navy : red).Add(x, y);
        }
    }
    // A ground mostly transparent; the ball in the upper right quarter.
    EXPECT_GT(transparent, 32 * 32 * 3 / 4);
    for (const Extent* ball : {&blue, &navy}) {
        EXPECT_GT(ball->count, 20);
        EXPECT_GE(ball->left, 16);
        EXPECT_LT(ball->bottom, 16);
    }
    // The shaded side lies toward the lower right of the lit one.
    EXPECT_GT(navy.sumX * blue.count, blue.sumX * navy.count);
    // Compares the mean positions, navy.sumY / navy.count > blue.sumY / blue.count, multiplied out
    // by both counts. Integer division would lose small shifts: means of 8.2 and 8.9 would both
    // become 8. If either colour has no pixels, both sides are 0 and the check fails.
    EXPECT_GT(navy.sumY * blue.count, blue.sumY * navy.count);
    // The lines start at the left edge and below the ball, and end near the bottom edge.
    EXPECT_EQ(red.left, 0);
    EXPECT_GE(red.bottom, 28);
    EXPECT_LT(red.top, 16);
    // Dotted: no two red pixels are neighbours along a row or a column.
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * 32 + static_cast<std::size_t>(x);
            if (image->andMask[i] != 0 || image->colour[i] != kRed) {
                continue;
            }
            // Looking only right and down meets each adjacent pair once, from its left or upper
            // pixel; diagonal neighbours are allowed. Without the bounds tests, i + 1 at x = 31
            // would be the first pixel of the next row, and i + 32 at y = 31 would lie past the
            // image.
            if (x + 1 < 32) {
                EXPECT_FALSE(image->andMask[i + 1] == 0 && image->colour[i + 1] == kRed)
                    << x << ", " << y;
            }
            if (y + 1 < 32) {
                EXPECT_FALSE(image->andMask[i + 32] == 0 && image->colour[i + 32] == kRed)
                    << x << ", " << y;
            }
        }
    }
}

// One expected control of the dialog, with position and size in dialog units. Labels carry the id
// -1, as nothing needs to address them singly.
struct ControlRow {
    int id;
    WORD kind;  // 0x80 button, 0x81 edit, 0x82 static
    std::u16string text;
    short x, y, cx, cy;
    DWORD style;
};

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kLabel = kChild | SS_LEFT | WS_GROUP;
// No ES_AUTOHSCROLL and no ES_NUMBER: any character, and no more than the field shows.
constexpr DWORD kEdit = kChild | ES_LEFT | WS_BORDER | WS_TABSTOP;

TEST(PanelDialogTemplateTest, MatchesTheLayoutWithItsJapaneseTexts) {
    const auto bytes = plat::resources::Find(RT_DIALOG, MAKEINTRESOURCEA(2003));
    ASSERT_TRUE(bytes.has_value());
    ASSERT_GE(bytes->size(), 4u);
    // In an extended template the second word is the signature 0xFFFF. In a plain one it is the
    // high half of the style, so this check tells the two forms apart.
    EXPECT_NE(Word(*bytes, 2), 0xFFFF) << "a plain template, not the extended form";
    const auto parsed = plat::dialogs::ParseDialogTemplate(*bytes);
    ASSERT_TRUE(parsed.has_value());
    const plat::dialogs::DialogTemplate& t = *parsed;
    EXPECT_EQ(t.style,
              DWORD{WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT});
    EXPECT_EQ(t.exStyle, 0u);
    EXPECT_EQ(t.x, 34);
    EXPECT_EQ(t.y, 32);
    EXPECT_EQ(t.cx, 97);
    EXPECT_EQ(t.cy, 66);
    EXPECT_FALSE(t.menu.ordinal.has_value());
    EXPECT_TRUE(t.menu.name.empty());
    EXPECT_TRUE(t.windowClass.name.empty());
    EXPECT_EQ(t.title, u"\u8A2D\u5B9A");  // "settings"
    EXPECT_TRUE(t.hasFont);
    EXPECT_EQ(t.pointSize, 8);
    EXPECT_EQ(t.faceName, u"System");

    // The rows stand in template order, which also sets the Tab order, and are compared by index,
    // so a control that merely changed places fails too.
    const ControlRow rows[] = {
        {-1, 0x82, u"\u30B5\u30A4\u30BA", 5, 9, 25, 10, kLabel},  // "size"
        {1003, 0x81, u"", 30, 8, 20, 12, kEdit},
        {-1, 0x82, u"\u30C9\u30C3\u30C8", 55, 10, 25, 8, kLabel},  // "dots"
        {-1, 0x82, u"\u901F\u5EA6", 5, 30, 17, 10, kLabel},        // "speed"
        {1004, 0x81, u"", 25, 29, 25, 12, kEdit},
        {-1, 0x82, u"\u30DF\u30EA\u79D2", 55, 30, 25, 10, kLabel},  // "milliseconds"
        {1, 0x80, u"OK", 5, 50, 40, 14, kChild | BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP},
        {2, 0x80, u"\uFF77\uFF6C\uFF9D\uFF7E\uFF99", 50, 50, 40, 14,
         kChild | BS_PUSHBUTTON | WS_TABSTOP},  // "cancel" in half-width katakana
    };
    // The loop indexes t.items by the rows' count, so a shorter list must stop the test first.
    ASSERT_EQ(t.items.size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const ControlRow& row = rows[i];
        const plat::dialogs::DialogItemTemplate& item = t.items[i];
        EXPECT_EQ(item.style, row.style) << "control " << i;
        EXPECT_EQ(item.exStyle, 0u) << "control " << i;
        EXPECT_EQ(item.x, row.x) << "control " << i;
        EXPECT_EQ(item.y, row.y) << "control " << i;
        EXPECT_EQ(item.cx, row.cx) << "control " << i;
        EXPECT_EQ(item.cy, row.cy) << "control " << i;
        // Both sides are cut to 16 bits, so the label id -1 matches whether the parser gives -1 or
        // 65535.
        EXPECT_EQ(static_cast<WORD>(item.id), static_cast<WORD>(row.id)) << "control " << i;
        // Comparing with an optional makes a class given by name, which has no ordinal, fail
        // without reading an empty value.
        EXPECT_EQ(item.windowClass.ordinal, std::optional<WORD>(row.kind)) << "control " << i;
        EXPECT_EQ(item.text.name, row.text) << "control " << i;
        EXPECT_TRUE(item.creationData.empty()) << "control " << i;
    }
}

}  // namespace
