// The desktop picture: SAVER_DESKTOP taken as it is, scaled to cover, or the built-in one.
#include <png.h>
#include <stdlib.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "gdi/desktop.h"

namespace {

using plat::Picture;
using plat::Pixel;

constexpr Pixel kRed = 0xFF0000;
constexpr Pixel kBlue = 0x0000FF;
constexpr Pixel kGreen = 0x00FF00;
constexpr Pixel kWhite = 0xFFFFFF;

class DesktopTest : public testing::Test {
  protected:
    void TearDown() override {
        unsetenv("SAVER_DESKTOP");
        std::remove(path_.c_str());
    }

    // Writes pixels (0x00RRGGBB) as an RGB PNG and points SAVER_DESKTOP at it.
    void UsePng(int width, int height, const std::vector<Pixel>& pixels) {
        std::vector<unsigned char> rgb;
        for (Pixel p : pixels) {
            rgb.push_back(static_cast<unsigned char>(p >> 16));
            rgb.push_back(static_cast<unsigned char>(p >> 8));
            rgb.push_back(static_cast<unsigned char>(p));
        }
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = width;
        image.height = height;
        image.format = PNG_FORMAT_RGB;
        ASSERT_NE(png_image_write_to_file(&image, path_.c_str(), 0, rgb.data(), 0, nullptr), 0);
        setenv("SAVER_DESKTOP", path_.c_str(), 1);
    }

    // One file per test and process: ctest runs the tests side by side.
    std::string path_ = testing::TempDir() + "gdi_desktop_" +
                        testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
                        std::to_string(getpid()) + ".png";
};

TEST_F(DesktopTest, APictureOfTheScreenSizeIsTakenAsItIs) {
    UsePng(3, 2, {kRed, kGreen, kBlue, kWhite, 0x123456, 0});
    const Picture s = plat::gdi::DesktopPicture(3, 2);
    EXPECT_EQ(s.pixels, (std::vector<Pixel>{kRed, kGreen, kBlue, kWhite, 0x123456, 0}));
}

TEST_F(DesktopTest, ASmallerPictureIsScaledUp) {
    UsePng(2, 1, {kRed, kBlue});
    const Picture s = plat::gdi::DesktopPicture(4, 2);
    EXPECT_EQ(s.pixels, (std::vector<Pixel>{kRed, kRed, kBlue, kBlue, kRed, kRed, kBlue, kBlue}));
}

TEST_F(DesktopTest, APictureOfAnotherShapeIsCroppedAboutItsCentre) {
    // 1x4 onto 2x2: scaled to 2x8, of which rows 3 and 4 (picture rows 1 and 2) are kept.
    UsePng(1, 4, {kRed, kGreen, kBlue, kWhite});
    const Picture s = plat::gdi::DesktopPicture(2, 2);
    EXPECT_EQ(s.pixels, (std::vector<Pixel>{kGreen, kGreen, kBlue, kBlue}));
}

TEST_F(DesktopTest, AMissingOrBadFileGivesTheBuiltInPicture) {
    const Picture builtIn = plat::gdi::BuiltInDesktop(64, 48);
    setenv("SAVER_DESKTOP", (path_ + ".missing").c_str(), 1);
    EXPECT_EQ(plat::gdi::DesktopPicture(64, 48).pixels, builtIn.pixels);
    FILE* f = std::fopen(path_.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("not a picture", f);
    std::fclose(f);
    setenv("SAVER_DESKTOP", path_.c_str(), 1);
    EXPECT_EQ(plat::gdi::DesktopPicture(64, 48).pixels, builtIn.pixels);
}

TEST_F(DesktopTest, BuiltInPictureShowsAMoveOfOnePixelAnywhere) {
    const Picture s = plat::gdi::BuiltInDesktop(640, 480);
    ASSERT_EQ(s.width, 640);
    ASSERT_EQ(s.height, 480);
    // In every 16x16 tile some pixel differs from its right and some from its lower
    // neighbour, so a drift by one pixel in any direction changes the tile.
    for (int ty = 0; ty + 16 < s.height; ty += 16) {
        for (int tx = 0; tx + 16 < s.width; tx += 16) {
            bool across = false;
            bool down = false;
            for (int y = ty; y < ty + 16; ++y) {
                for (int x = tx; x < tx + 16; ++x) {
                    across = across || s.At(x, y) != s.At(x + 1, y);
                    down = down || s.At(x, y) != s.At(x, y + 1);
                }
            }
            EXPECT_TRUE(across && down) << "flat tile at " << tx << "," << ty;
        }
    }
    EXPECT_EQ(plat::gdi::BuiltInDesktop(640, 480).pixels, s.pixels);
}

TEST_F(DesktopTest, EmptyAndTinyScreens) {
    EXPECT_TRUE(plat::gdi::DesktopPicture(0, 0).pixels.empty());
    EXPECT_TRUE(plat::gdi::BuiltInDesktop(-5, 10).pixels.empty());
    EXPECT_EQ(plat::gdi::BuiltInDesktop(3, 2).pixels.size(), 6u);
    UsePng(2, 2, {kRed, kGreen, kBlue, kWhite});
    EXPECT_TRUE(plat::gdi::DesktopPicture(0, 7).pixels.empty());
}

}  // namespace
