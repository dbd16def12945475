#include <gtest/gtest.h>

#include "icon_bytes.h"
#include "resources/icon_decode.h"

namespace res = plat::resources;
using namespace restest;

namespace {

struct Expected {
    int x;
    int y;
    std::uint32_t colour;
    int transparent;
};

void ExpectPixels(const res::IconImage& icon, const std::vector<Expected>& pixels) {
    for (const auto& p : pixels) {
        const std::size_t at = static_cast<std::size_t>(p.y) * icon.width + p.x;
        EXPECT_EQ(icon.colour[at], p.colour) << "at " << p.x << "," << p.y;
        EXPECT_EQ(icon.andMask[at], p.transparent) << "at " << p.x << "," << p.y;
    }
}

// 2 x 2, 4 bits, a palette of 3 colours: top row indices 1 and 2, bottom row 0 and 5 (past
// the palette). Mask: top right and bottom left transparent.
std::vector<std::uint8_t> FourBitImage() {
    auto image = InfoHeader(2, 2, 4, 3);
    Append(image, Quad(0x112233));
    Append(image, Quad(0xFF0000));
    Append(image, Quad(0x00FF00));
    Append(image, {0x05, 0, 0, 0, 0x12, 0, 0, 0});  // colour rows, bottom first
    Append(image, {0x80, 0, 0, 0, 0x40, 0, 0, 0});  // mask rows, bottom first
    return image;
}

}  // namespace

TEST(IconDecode, FourBitsWithAShortPalette) {
    const auto icon = res::DecodeIconImage(FourBitImage());
    ASSERT_TRUE(icon.has_value());
    EXPECT_EQ(icon->width, 2);
    EXPECT_EQ(icon->height, 2);
    ExpectPixels(*icon, {{0, 0, 0xFF0000, 0},
                         {1, 0, 0x00FF00, 1},
                         {0, 1, 0x112233, 1},
                         {1, 1, 0x000000, 0}});  // an index past the palette is black
}

TEST(IconDecode, OneBitRowsPaddedToFourBytes) {
    auto image = InfoHeader(9, 1, 1);
    Append(image, Quad(0x000000));
    Append(image, Quad(0xFFFFFF));
    Append(image, {0x80, 0x80, 0, 0});  // pixels 0 and 8 take colour 1
    Append(image, {0x00, 0x80, 0, 0});  // pixel 8 transparent
    const auto icon = res::DecodeIconImage(image);
    ASSERT_TRUE(icon.has_value());
    EXPECT_EQ(icon->width, 9);
    ExpectPixels(
        *icon,
        {{0, 0, 0xFFFFFF, 0}, {1, 0, 0x000000, 0}, {7, 0, 0x000000, 0}, {8, 0, 0xFFFFFF, 1}});
}

TEST(IconDecode, EightBitsWithTheFullPalette) {
    auto image = InfoHeader(1, 1, 8);
    for (std::uint32_t i = 0; i < 256; ++i) {
        Append(image, Quad(i * 0x010101));
    }
    Append(image, {0xFF, 0, 0, 0});
    Append(image, {0, 0, 0, 0});
    const auto icon = res::DecodeIconImage(image);
    ASSERT_TRUE(icon.has_value());
    ExpectPixels(*icon, {{0, 0, 0xFFFFFF, 0}});
}

TEST(IconDecode, DirectColoursIn24And32Bits) {
    auto deep = InfoHeader(1, 2, 24);
    Append(deep, {0x30, 0x20, 0x10, 0, 0xAA, 0xBB, 0xCC, 0});  // bottom row, then top row
    Append(deep, {0, 0, 0, 0, 0, 0, 0, 0});
    const auto icon24 = res::DecodeIconImage(deep);
    ASSERT_TRUE(icon24.has_value());
    ExpectPixels(*icon24, {{0, 0, 0xCCBBAA, 0}, {0, 1, 0x102030, 0}});

    auto alpha = InfoHeader(1, 1, 32);
    Append(alpha, {0x44, 0x33, 0x22, 0x11});  // the alpha byte is not part of the colour
    Append(alpha, {0x80, 0, 0, 0});
    const auto icon32 = res::DecodeIconImage(alpha);
    ASSERT_TRUE(icon32.has_value());
    ExpectPixels(*icon32, {{0, 0, 0x223344, 1}});
}

namespace {

// The 2 x 2 image above with one header byte changed: every other byte would decode.
std::vector<std::uint8_t> FourBitImageWith(std::size_t offset, std::uint8_t value) {
    auto image = FourBitImage();
    image[offset] = value;
    return image;
}

}  // namespace

TEST(IconDecode, RefusesWhatIsNotAPlainIconImage) {
    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    png.resize(200, 0);
    auto truncated = FourBitImage();
    truncated.pop_back();
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    const Case cases[] = {
        {"empty", {}},
        {"PNG image", png},
        {"mask cut short", truncated},
        {"BITMAPCOREHEADER", FourBitImageWith(0, 12)},
        {"header size past the end", FourBitImageWith(3, 0x7F)},
        {"negative width", FourBitImageWith(7, 0xFF)},
        {"width 0", FourBitImageWith(4, 0)},
        {"odd doubled height", FourBitImageWith(8, 3)},
        {"RLE compression", FourBitImageWith(16, 1)},
        {"2 bits", FourBitImageWith(14, 2)},
        {"16 bits", FourBitImageWith(14, 16)},
        {"wider than 256", InfoHeader(257, 1, 24)},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(res::DecodeIconImage(c.bytes).has_value()) << c.what;
    }
}

TEST(IconGroup, PicksTheDeepest32x32Entry) {
    EXPECT_EQ(res::PickGroupEntry(GroupDirectory(
                  {{16, 16, 4, 1}, {32, 32, 4, 2}, {32, 32, 8, 3}, {48, 48, 32, 4}})),
              3);
    EXPECT_EQ(res::PickGroupEntry(GroupDirectory({{32, 32, 8, 7}, {32, 32, 4, 8}})), 7);
}

TEST(IconGroup, WithoutA32x32EntryPicksTheNearestSize) {
    EXPECT_EQ(res::PickGroupEntry(GroupDirectory({{16, 16, 4, 1}, {24, 24, 4, 2}})), 2);
    EXPECT_EQ(res::PickGroupEntry(GroupDirectory({{0, 0, 32, 5}, {16, 16, 4, 6}})), 6);  // 0: 256
}

TEST(IconGroup, MalformedDirectoriesGiveNothing) {
    auto shortOfEntries = GroupDirectory({{32, 32, 4, 1}, {16, 16, 4, 2}});
    shortOfEntries[4] = 3;  // three entries announced, two present
    auto cursor = GroupDirectory({{32, 32, 4, 1}});
    cursor[2] = 2;  // a cursor directory
    EXPECT_FALSE(res::PickGroupEntry(shortOfEntries).has_value());
    EXPECT_FALSE(res::PickGroupEntry(cursor).has_value());
    EXPECT_FALSE(res::PickGroupEntry(GroupDirectory({})).has_value());
    EXPECT_FALSE(res::PickGroupEntry({}).has_value());
}

TEST(IconScale, NearestPixelDoublesEachPixel) {
    const auto icon = res::DecodeIconImage(FourBitImage());
    ASSERT_TRUE(icon.has_value());
    const auto scaled = res::ScaleIcon(*icon, 4, 4);
    ExpectPixels(scaled, {{0, 0, 0xFF0000, 0},
                          {1, 1, 0xFF0000, 0},
                          {2, 0, 0x00FF00, 1},
                          {3, 1, 0x00FF00, 1},
                          {0, 2, 0x112233, 1},
                          {3, 3, 0x000000, 0}});
}
