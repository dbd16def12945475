// The built resources of gravwell: the two hole icons and dialog template 2003.
#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "resources/icons.h"
#include "resources/resource_file.h"
#include "win32.h"

namespace {

int OpaqueCount(const plat::resources::IconImage& image) {
    int opaque = 0;
    for (std::uint8_t transparent : image.andMask) {
        opaque += transparent == 0 ? 1 : 0;
    }
    return opaque;
}

const plat::resources::IconImage& LoadHoleIcon(int id) {
    const HICON icon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id));
    const plat::resources::IconImage* image = plat::resources::IconFromHandle(icon);
    if (image == nullptr) {
        ADD_FAILURE() << "icon " << id << " does not load";
        static const plat::resources::IconImage none;
        return none;
    }
    return *image;
}

TEST(GravwellIconTest, BlackAndWhiteSplashWithOneMask) {
    const plat::resources::IconImage& sink = LoadHoleIcon(100);
    const plat::resources::IconImage& source = LoadHoleIcon(101);
    for (const plat::resources::IconImage* image : {&sink, &source}) {
        EXPECT_EQ(image->width, 32);
        EXPECT_EQ(image->height, 32);
        ASSERT_EQ(image->andMask.size(), 1024u);
        ASSERT_EQ(image->colour.size(), 1024u);
        EXPECT_EQ(OpaqueCount(*image), 373);
    }
    EXPECT_EQ(sink.andMask, source.andMask);
    for (std::size_t i = 0; i < 1024; ++i) {
        if (sink.andMask[i] == 0) {
            EXPECT_EQ(sink.colour[i], 0x000000u) << "pixel " << i;
            EXPECT_EQ(source.colour[i], 0xFFFFFFu) << "pixel " << i;
        } else {
            // Transparent pixels leave the screen as it is: colour 0 under mask 1.
            EXPECT_EQ(sink.colour[i], 0x000000u) << "pixel " << i;
            EXPECT_EQ(source.colour[i], 0x000000u) << "pixel " << i;
        }
    }
}

std::uint16_t Word(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

std::uint32_t Dword(std::span<const std::uint8_t> bytes, std::size_t at) {
    return Word(bytes, at) | static_cast<std::uint32_t>(Word(bytes, at + 2)) << 16;
}

TEST(GravwellIconTest, SixteenColourImagesOf32By32) {
    for (int id : {100, 101}) {
        const auto group = plat::resources::Find(RT_GROUP_ICON, MAKEINTRESOURCEA(id));
        ASSERT_TRUE(group.has_value()) << id;
        // The group directory: reserved, type 1, count; then 14-byte entries.
        ASSERT_GE(group->size(), 20u);
        EXPECT_EQ(Word(*group, 2), 1);
        ASSERT_EQ(Word(*group, 4), 1) << "one image in icon " << id;
        EXPECT_EQ((*group)[6], 32);      // width
        EXPECT_EQ((*group)[7], 32);      // height
        EXPECT_EQ((*group)[8], 16);      // colours
        EXPECT_EQ(Word(*group, 12), 4);  // bits per pixel
    }
}

// Reads the parts of a DLGTEMPLATE (not the extended form) that the test compares.
struct TemplateReader {
    std::span<const std::uint8_t> bytes;
    std::size_t at = 0;

    std::uint16_t NextWord() {
        const std::uint16_t value = Word(bytes, at);
        at += 2;
        return value;
    }
    std::uint32_t NextDword() {
        const std::uint32_t value = Dword(bytes, at);
        at += 4;
        return value;
    }
    // A text or an ordinal (0xFFFF then the number), as "#n" for the ordinal.
    std::string NextText() {
        if (Word(bytes, at) == 0xFFFF) {
            at += 2;
            return "#" + std::to_string(NextWord());
        }
        std::string text;
        for (std::uint16_t c = NextWord(); c != 0; c = NextWord()) {
            text += static_cast<char>(c);
        }
        return text;
    }
    void AlignToDword() { at = (at + 3) & ~std::size_t{3}; }
};

struct ControlRow {
    int id;
    const char* kind;  // "#128" button, "#129" edit, "#130" static
    const char* text;
    int x, y, cx, cy;
    DWORD style;
};

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kGroupBox = kChild | BS_GROUPBOX | WS_GROUP;
constexpr DWORD kRadio = kChild | BS_AUTORADIOBUTTON | WS_TABSTOP;
constexpr DWORD kCheck = kChild | BS_AUTOCHECKBOX | WS_TABSTOP;
constexpr DWORD kLabel = kChild | SS_LEFT | WS_GROUP;
constexpr DWORD kEdit = kChild | ES_LEFT | WS_BORDER | WS_TABSTOP;

const ControlRow kControls[] = {
    {-1, "#128", "Hole Style", 5, 0, 150, 25, kGroupBox},
    {1004, "#128", "Gravwell", 10, 10, 46, 10, kRadio},
    {1005, "#128", "White Hole", 60, 10, 46, 10, kRadio},
    {1006, "#128", "Random", 110, 10, 40, 10, kRadio},
    {-1, "#128", "Capture Size", 5, 25, 155, 25, kGroupBox},
    {1010, "#128", "Small", 10, 35, 32, 10, kRadio},
    {1011, "#128", "Medium", 45, 35, 34, 10, kRadio},
    {1012, "#128", "Large", 85, 35, 32, 10, kRadio},
    {1013, "#128", "Random", 120, 35, 36, 10, kRadio},
    {-1, "#128", "Hole Location", 5, 50, 88, 25, kGroupBox},
    {1007, "#128", "Center", 10, 60, 34, 10, kRadio},
    {1008, "#128", "Random", 50, 60, 40, 10, kRadio},
    {1014, "#128", "Show Hole", 10, 80, 50, 10, kCheck},
    {1017, "#128", "Enable Circlation", 65, 80, 69, 10, kCheck},
    {1016, "#128", "Clear Screen When Circlate", 10, 95, 104, 10, kCheck},
    {-1, "#130", "Number of Hole", 10, 115, 52, 8, kLabel},
    {1002, "#129", "", 65, 110, 15, 12, kEdit},
    {-1, "#130", "Time Interval", 10, 130, 42, 8, kLabel},
    {1000, "#129", "", 65, 125, 25, 12, kEdit},
    {-1, "#130", "Circlation Time", 10, 145, 50, 8, kLabel},
    {1015, "#129", "", 65, 141, 25, 12, kEdit},
    {-1, "#130", "msec", 95, 130, 20, 8, kLabel},
    {-1, "#130", "msec", 95, 145, 20, 8, kLabel},
    {1, "#128", "OK", 125, 120, 40, 14, kChild | BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP},
    {2, "#128", "CANCEL", 125, 140, 40, 14, kChild | BS_PUSHBUTTON | WS_TABSTOP},
};

TEST(GravwellDialogTemplateTest, MatchesTheLayout) {
    const auto bytes = plat::resources::Find(RT_DIALOG, MAKEINTRESOURCEA(2003));
    ASSERT_TRUE(bytes.has_value());
    TemplateReader reader{*bytes};
    EXPECT_EQ(reader.NextDword(),
              DWORD{WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT});
    EXPECT_EQ(reader.NextDword(), 0u);  // extended style
    const int count = reader.NextWord();
    ASSERT_EQ(count, static_cast<int>(std::size(kControls)));
    EXPECT_EQ(static_cast<std::int16_t>(reader.NextWord()), 34);
    EXPECT_EQ(static_cast<std::int16_t>(reader.NextWord()), 32);
    EXPECT_EQ(static_cast<std::int16_t>(reader.NextWord()), 171);
    EXPECT_EQ(static_cast<std::int16_t>(reader.NextWord()), 159);
    EXPECT_EQ(reader.NextText(), "");  // no menu
    EXPECT_EQ(reader.NextText(), "");  // the dialog class
    EXPECT_EQ(reader.NextText(), "CONFIGURE");
    EXPECT_EQ(reader.NextWord(), 8);
    EXPECT_EQ(reader.NextText(), "Arial");
    for (const ControlRow& row : kControls) {
        reader.AlignToDword();
        ASSERT_LE(reader.at + 18, reader.bytes.size());
        EXPECT_EQ(reader.NextDword(), row.style) << row.text;
        EXPECT_EQ(reader.NextDword(), 0u) << row.text;
        EXPECT_EQ(static_cast<std::int16_t>(reader.NextWord()), row.x) << row.text;
        EXPECT_EQ(static_cast<std::int16_t>(reader.NextWord()), row.y) << row.text;
        EXPECT_EQ(static_cast<std::int16_t>(reader.NextWord()), row.cx) << row.text;
        EXPECT_EQ(static_cast<std::int16_t>(reader.NextWord()), row.cy) << row.text;
        EXPECT_EQ(static_cast<std::int16_t>(reader.NextWord()), row.id) << row.text;
        EXPECT_EQ(reader.NextText(), row.kind) << row.text;
        EXPECT_EQ(reader.NextText(), row.text);
        EXPECT_EQ(reader.NextWord(), 0) << "no creation data for " << row.text;
    }
}

}  // namespace
