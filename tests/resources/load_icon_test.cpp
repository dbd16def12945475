// LoadIconA and Find over the resources embedded in this test program (resources_test.rc,
// with icons drawn from the text maps beside it).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/test_api.h"
#include "resources/icons.h"
#include "resources/resource_file.h"
#include "win32.h"

namespace res = plat::resources;

namespace {

constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kBlue = 0x0000FF;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kYellow = 0xFFFF00;

HINSTANCE Program() {
    return GetModuleHandleA(nullptr);
}

const res::IconImage& Load(LPCSTR name) {
    const HICON icon = LoadIconA(Program(), name);
    EXPECT_NE(icon, nullptr);
    static const res::IconImage none;
    const res::IconImage* image = res::IconFromHandle(icon);
    return image ? *image : none;
}

std::uint32_t ColourAt(const res::IconImage& icon, int x, int y) {
    return icon.colour[static_cast<std::size_t>(y) * icon.width + x];
}
int MaskAt(const res::IconImage& icon, int x, int y) {
    return icon.andMask[static_cast<std::size_t>(y) * icon.width + x];
}

// The picture of test100 to test104 (see test100.icon.txt), worked out from its map.
void ExpectCornerPicture(const res::IconImage& icon) {
    ASSERT_EQ(icon.width, 32);
    ASSERT_EQ(icon.height, 32);
    struct Pixel {
        int x, y;
        std::uint32_t colour;
        int transparent;
    };
    const Pixel pixels[] = {
        {0, 0, kRed, 0},     {31, 0, kBlue, 0},   {0, 31, kWhite, 0},  {5, 0, kBlack, 0},
        {5, 1, kYellow, 0},  {5, 23, kYellow, 0}, {5, 24, kBlack, 0},  {4, 10, kBlack, 0},
        {23, 24, kBlack, 0}, {24, 23, kBlack, 0}, {24, 24, kBlack, 1}, {31, 31, kBlack, 1},
        {23, 31, kBlack, 0}, {31, 23, kBlack, 0},
    };
    for (const auto& p : pixels) {
        EXPECT_EQ(ColourAt(icon, p.x, p.y), p.colour) << p.x << "," << p.y;
        EXPECT_EQ(MaskAt(icon, p.x, p.y), p.transparent) << p.x << "," << p.y;
    }
    EXPECT_EQ(std::count(icon.andMask.begin(), icon.andMask.end(), 1), 64);
    EXPECT_EQ(std::count(icon.colour.begin(), icon.colour.end(), kYellow), 23);
}

}  // namespace

TEST(LoadIcon, PicksThe32x32ImageOfTheGroup) {
    // Group 100 holds a green 16 x 16 image before the 32 x 32 one.
    ExpectCornerPicture(Load(MAKEINTRESOURCEA(100)));
}

TEST(LoadIcon, DecodesEveryColourDepthAlike) {
    for (int id : {102, 103, 104}) {
        SCOPED_TRACE(id);
        ExpectCornerPicture(Load(MAKEINTRESOURCEA(id)));
    }
}

TEST(LoadIcon, DecodesOneBitImages) {
    const auto& icon = Load(MAKEINTRESOURCEA(101));
    ASSERT_EQ(icon.width, 32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const bool transparent = x < 2 && y < 2;
            const std::uint32_t colour =
                transparent ? kBlack : ((x + y) % 2 == 0 ? kWhite : kBlack);
            ASSERT_EQ(ColourAt(icon, x, y), colour) << x << "," << y;
            ASSERT_EQ(MaskAt(icon, x, y), transparent ? 1 : 0) << x << "," << y;
        }
    }
}

TEST(LoadIcon, ScalesAGroupWithout32x32To32x32) {
    const auto& icon = Load(MAKEINTRESOURCEA(105));
    ASSERT_EQ(icon.width, 32);
    ASSERT_EQ(icon.height, 32);
    EXPECT_EQ(ColourAt(icon, 0, 0), kRed);
    EXPECT_EQ(ColourAt(icon, 15, 15), kRed);
    EXPECT_EQ(ColourAt(icon, 16, 0), kBlue);
    EXPECT_EQ(ColourAt(icon, 31, 15), kBlue);
    EXPECT_EQ(ColourAt(icon, 0, 16), kWhite);
    EXPECT_EQ(MaskAt(icon, 15, 31), 0);
    EXPECT_EQ(MaskAt(icon, 16, 16), 1);
    EXPECT_EQ(std::count(icon.andMask.begin(), icon.andMask.end(), 1), 256);
}

TEST(LoadIcon, StringNamesIgnoreCaseAndHashNamesAnOrdinal) {
    ExpectCornerPicture(Load("Splash"));
    EXPECT_EQ(LoadIconA(Program(), "SPLASH"), LoadIconA(Program(), "splash"));
    EXPECT_EQ(LoadIconA(Program(), "#100"), LoadIconA(Program(), MAKEINTRESOURCEA(100)));
}

TEST(LoadIcon, MissingResourcesAndOtherModulesGiveNull) {
    EXPECT_EQ(LoadIconA(Program(), MAKEINTRESOURCEA(999)), nullptr);
    EXPECT_EQ(LoadIconA(Program(), "NOSUCHICON"), nullptr);
    // Image ids are not group ids: windres numbers the images from 1.
    EXPECT_EQ(LoadIconA(Program(), MAKEINTRESOURCEA(1)), nullptr);
    // Not an icon group, though the id exists.
    EXPECT_EQ(LoadIconA(Program(), MAKEINTRESOURCEA(300)), nullptr);
    EXPECT_EQ(LoadIconA(nullptr, MAKEINTRESOURCEA(100)), nullptr);
    const HMODULE other = plat::test::AddModule("OTHER.DLL", {}, true);
    EXPECT_EQ(LoadIconA(other, MAKEINTRESOURCEA(100)), nullptr);
}

TEST(LoadIcon, IconsAreSharedAndOutliveDestroyIcon) {
    const HICON first = LoadIconA(Program(), MAKEINTRESOURCEA(100));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(LoadIconA(Program(), MAKEINTRESOURCEA(100)), first);
    EXPECT_NE(LoadIconA(Program(), MAKEINTRESOURCEA(102)), first);
    EXPECT_EQ(DestroyIcon(first), TRUE);
    EXPECT_NE(res::IconFromHandle(first), nullptr);
    EXPECT_EQ(LoadIconA(Program(), MAKEINTRESOURCEA(100)), first);
}

TEST(LoadIcon, DestroyIconRefusesWhatIsNoIcon) {
    EXPECT_EQ(DestroyIcon(nullptr), FALSE);
    EXPECT_EQ(DestroyIcon(reinterpret_cast<HICON>(std::uintptr_t{12345})), FALSE);
    EXPECT_EQ(res::IconFromHandle(nullptr), nullptr);
}

TEST(FindResource, ReadsDataOfOddLengthsAndStringTypes) {
    const auto text = [](std::span<const std::uint8_t> bytes) {
        return std::string(bytes.begin(), bytes.end());
    };
    const auto abc = res::Find(RT_RCDATA, MAKEINTRESOURCEA(300));
    const auto defgh = res::Find(RT_RCDATA, MAKEINTRESOURCEA(301));
    const auto xy = res::Find("OddType", MAKEINTRESOURCEA(302));
    ASSERT_TRUE(abc && defgh && xy);
    EXPECT_EQ(text(*abc), "abc");
    EXPECT_EQ(text(*defgh), "defgh");
    EXPECT_EQ(text(*xy), "xy");
    EXPECT_FALSE(res::Find(RT_RCDATA, MAKEINTRESOURCEA(302)).has_value());
    EXPECT_FALSE(res::Find(RT_DIALOG, MAKEINTRESOURCEA(2003)).has_value());
    EXPECT_FALSE(res::Find(nullptr, MAKEINTRESOURCEA(300)).has_value());
}
