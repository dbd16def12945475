// The saver window procedure on the layer: creation, timers, circulation and the icons.
#include <gtest/gtest.h>

#include <string>

#include "hole_field.h"
#include "hole_settings.h"
#include "layer_window.h"
#include "platform/test_api.h"
#include "random_source.h"
#include "resources/icons.h"
#include "saver_module.h"
#include "saver_process.h"
#include "windows_directory.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

// A picture in which every pixel differs from its neighbours, so any move shows.
plat::Picture GradientPicture(int width, int height) {
    plat::Picture picture(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            picture.Row(y)[x] = static_cast<plat::Pixel>((x * 7) & 0xFF) << 16 |
                                static_cast<plat::Pixel>((y * 5) & 0xFF) << 8 |
                                static_cast<plat::Pixel>((x + y) & 0xFF);
        }
    }
    return picture;
}

class SaverWindowTest : public ::testing::Test {
  protected:
    // Creates the saver window over picture with the settings text of control.ini, the
    // calendar time at 1 second: the random source then draws 41, 18467, 6334, 26500, ...
    // The window has the picture's size unless one is given.
    HWND CreateSaver(const std::string& settings, const plat::Picture& picture, int width = -1,
                     int height = -1) {
        windir_.WriteControlIni("[]\r\n" + settings);
        support::FreshSaverProcess();
        plat::test::SetCalendarTime(1);
        plat::test::SetScreenSize(kWidth, kHeight);
        plat::test::SetScreenPicture(picture);
        WNDCLASSA cls{};
        cls.lpfnWndProc = SaverWindowProc;
        cls.hInstance = appInstance;
        cls.lpszClassName = "GravwellSaverTest";
        RegisterClassA(&cls);
        return CreateWindowExA(0, "GravwellSaverTest", "", WS_POPUP | WS_VISIBLE, 0, 0,
                               width < 0 ? picture.width : width,
                               height < 0 ? picture.height : height, nullptr, nullptr, appInstance,
                               nullptr);
    }

    support::TemporaryWindowsDirectory windir_;
};

void ExpectHole(int index, INT kind, INT x, INT y) {
    EXPECT_EQ(holes[index].kind, kind) << "hole " << index;
    EXPECT_EQ(holes[index].x, x) << "hole " << index;
    EXPECT_EQ(holes[index].y, y) << "hole " << index;
}

TEST_F(SaverWindowTest, CentreLocationGivesOneHoleWithoutPositionDraws) {
    const HWND window =
        CreateSaver("Type=3\r\nLocation=1\r\nNumber=7\r\n", GradientPicture(kWidth, kHeight));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(fieldWidth, kWidth);
    EXPECT_EQ(fieldHeight, kHeight);
    EXPECT_EQ(holeSettings.number, 1);
    // Only the kind is drawn: 41 is odd, a source.
    ExpectHole(0, kSourceHoles, 320, 240);
    EXPECT_EQ(DrawRandomSource(), 18467);
    DestroyWindow(window);
}

TEST_F(SaverWindowTest, NumberAboveTheTableIsTen) {
    const HWND window = CreateSaver("Location=2\r\nNumber=50\r\nCirclation=0\r\n",
                                    GradientPicture(kWidth, kHeight));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(holeSettings.number, 10);
    // x = draw % 640, y = draw % 480 with seed 1's first twenty draws.
    ExpectHole(0, kSinkHoles, 41 % 640, 18467 % 480);    // 41, 227
    ExpectHole(1, kSinkHoles, 6334 % 640, 26500 % 480);  // 574, 100
    ExpectHole(2, kSinkHoles, 609, 364);                 // 19169, 15724
    ExpectHole(3, kSinkHoles, 598, 78);                  // 11478, 29358
    ExpectHole(4, kSinkHoles, 82, 464);                  // 26962, 24464
    ExpectHole(5, kSinkHoles, 585, 305);                 // 5705, 28145
    ExpectHole(6, kSinkHoles, 241, 27);                  // 23281, 16827
    ExpectHole(7, kSinkHoles, 361, 11);                  // 9961, 491
    ExpectHole(8, kSinkHoles, 435, 422);                 // 2995, 11942
    ExpectHole(9, kSinkHoles, 347, 156);                 // 4827, 5436
    EXPECT_EQ(DrawRandomSource(), 32391);
    DestroyWindow(window);
}

TEST_F(SaverWindowTest, NumberBelowOneIsOne) {
    // 4294967293 is -3 as a 32-bit integer.
    for (const char* number : {"0", "4294967293"}) {
        const HWND window =
            CreateSaver(std::string("Location=2\r\nCirclation=0\r\nNumber=") + number + "\r\n",
                        GradientPicture(kWidth, kHeight));
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(holeSettings.number, 1) << number;
        ExpectHole(0, kSinkHoles, 41, 227);
        EXPECT_EQ(DrawRandomSource(), 6334) << number;
        DestroyWindow(window);
    }
}

TEST_F(SaverWindowTest, ZeroSizeWindowSkipsPlacementAndDrift) {
    for (const auto& [width, height] : {std::pair{0, kHeight}, std::pair{kWidth, 0}}) {
        const HWND window = CreateSaver("Location=2\r\nNumber=3\r\nType=3\r\n",
                                        GradientPicture(kWidth, kHeight), width, height);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(fieldWidth, width);
        EXPECT_EQ(fieldHeight, height);
        SendMessageA(window, WM_TIMER, 1, 0);
        SendMessageA(window, WM_TIMER, 2, 0);
        // Neither placement, drift nor circulation drew a value.
        EXPECT_EQ(DrawRandomSource(), 41) << width << " x " << height;
        DestroyWindow(window);
    }
}

TEST_F(SaverWindowTest, CirculationWithClearPutsBackTheStartPicture) {
    const plat::Picture start = GradientPicture(kWidth, kHeight);
    const HWND window = CreateSaver(
        "Location=2\r\nNumber=3\r\nSize=2\r\nInterval=30\r\nCycle=100\r\nCirclation=1\r\n"
        "Clear=1\r\n",
        start);
    ASSERT_NE(window, nullptr);
    EXPECT_NE(snapshot, nullptr);
    // Drift at 30, 60 and 90 ms; the circulation at 100 ms; the next drift at 120 ms.
    plat::test::RunUntil(95);
    EXPECT_NE(plat::test::ReadWindow(window).pixels, start.pixels);
    plat::test::RunUntil(110);
    EXPECT_EQ(plat::test::ReadWindow(window).pixels, start.pixels);
    DestroyWindow(window);
    EXPECT_EQ(snapshot, nullptr);
}

TEST_F(SaverWindowTest, CirculationWithoutClearKeepsTheDrift) {
    const plat::Picture start = GradientPicture(kWidth, kHeight);
    const HWND window = CreateSaver("Location=2\r\nNumber=1\r\nCirclation=1\r\nClear=0\r\n", start);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(snapshot, nullptr);
    ExpectHole(0, kSinkHoles, 41, 227);
    SendMessageA(window, WM_TIMER, 1, 0);
    const plat::Picture drifted = plat::test::ReadWindow(window);
    EXPECT_NE(drifted.pixels, start.pixels);
    ExpectHole(0, kSinkHoles, 41, 227);
    SendMessageA(window, WM_TIMER, 2, 0);
    EXPECT_EQ(plat::test::ReadWindow(window).pixels, drifted.pixels);
    DestroyWindow(window);
}

TEST_F(SaverWindowTest, CirculationComesBeforeAnyDrift) {
    const HWND window = CreateSaver("Location=2\r\nNumber=1\r\nCirclation=1\r\nClear=0\r\n",
                                    GradientPicture(kWidth, kHeight));
    ASSERT_NE(window, nullptr);
    // Creation placed the hole with 41 and 18467; the circulation places it with 6334 and
    // 26500 and draws nothing more.
    SendMessageA(window, WM_TIMER, 2, 0);
    ExpectHole(0, kSinkHoles, 574, 100);
    EXPECT_EQ(DrawRandomSource(), 19169);
    DestroyWindow(window);
}

TEST_F(SaverWindowTest, CentreHoleTakesANewKindAtEachCirculation) {
    const HWND window = CreateSaver("Type=3\r\nLocation=1\r\nCirclation=1\r\nClear=0\r\n",
                                    GradientPicture(kWidth, kHeight));
    ASSERT_NE(window, nullptr);
    // 41 odd: a source; then 18467 odd: a source again; then 6334 even: a sink.
    ExpectHole(0, kSourceHoles, 320, 240);
    SendMessageA(window, WM_TIMER, 2, 0);
    ExpectHole(0, kSourceHoles, 320, 240);
    SendMessageA(window, WM_TIMER, 2, 0);
    ExpectHole(0, kSinkHoles, 320, 240);
    EXPECT_EQ(DrawRandomSource(), 26500);
    DestroyWindow(window);
}

TEST_F(SaverWindowTest, WithoutCirclationEveryTimerDrifts) {
    const plat::Picture start = GradientPicture(kWidth, kHeight);
    const HWND window = CreateSaver("Location=2\r\nNumber=1\r\nCirclation=0\r\nClear=1\r\n", start);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(snapshot, nullptr);
    SendMessageA(window, WM_TIMER, 2, 0);
    EXPECT_NE(plat::test::ReadWindow(window).pixels, start.pixels);
    ExpectHole(0, kSinkHoles, 41, 227);
    DestroyWindow(window);
}

TEST_F(SaverWindowTest, WithoutCirclationNoCirculationTimerRuns) {
    // Without circulation every timer drifts, so a circulation timer of 100 ms would show
    // by 950 ms; the drift timer's first step comes at 1000 ms.
    const plat::Picture start = GradientPicture(kWidth, kHeight);
    const HWND window = CreateSaver(
        "Location=2\r\nNumber=1\r\nCirclation=0\r\nInterval=1000\r\nCycle=100\r\n", start);
    ASSERT_NE(window, nullptr);
    plat::test::RunUntil(950);
    EXPECT_EQ(plat::test::ReadWindow(window).pixels, start.pixels);
    // The hole took 41 and 18467; nothing was drawn since.
    EXPECT_EQ(DrawRandomSource(), 6334);
    plat::test::RunUntil(1010);
    EXPECT_NE(plat::test::ReadWindow(window).pixels, start.pixels);
    DestroyWindow(window);
}

TEST_F(SaverWindowTest, BackgroundIsNeverErased) {
    const plat::Picture start = GradientPicture(kWidth, kHeight);
    const HWND window = CreateSaver("Circlation=0\r\n", start);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(SendMessageA(window, WM_ERASEBKGND, 0, 0), 0);
    InvalidateRect(window, nullptr, TRUE);
    plat::test::RunUntilIdle();
    EXPECT_EQ(plat::test::ReadWindow(window).pixels, start.pixels);
    DestroyWindow(window);
}

struct ShowCase {
    const char* settings;
    plat::Pixel background;
    plat::Pixel icon;
};

TEST_F(SaverWindowTest, ShownHolesCarryTheirIcon) {
    // Sinks black, sources white, any other kind like a sink.
    const ShowCase cases[] = {
        {"Type=1\r\n", 0xFFFFFF, 0x000000}, {"Type=2\r\n", 0x000000, 0xFFFFFF},
        {"Type=0\r\n", 0xFFFFFF, 0x000000}, {"Type=4\r\n", 0xFFFFFF, 0x000000},
        {"Type=9\r\n", 0xFFFFFF, 0x000000},
    };
    for (const ShowCase& c : cases) {
        const HWND window =
            CreateSaver(std::string(c.settings) + "Show=1\r\nCirclation=0\r\nLocation=1\r\n",
                        plat::Picture(kWidth, kHeight, c.background));
        ASSERT_NE(window, nullptr);
        const HICON icon = holes[0].kind == kSourceHoles ? sourceIcon : sinkIcon;
        const plat::resources::IconImage* image = plat::resources::IconFromHandle(icon);
        ASSERT_NE(image, nullptr);
        SendMessageA(window, WM_TIMER, 1, 0);
        // The tick ends with the icon drawn at the hole, (320, 240) less 16.
        const plat::Picture after = plat::test::ReadWindow(window);
        int opaque = 0;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                if (image->andMask[y * 32 + x] == 0) {
                    ++opaque;
                    EXPECT_EQ(after.At(304 + x, 224 + y), c.icon) << c.settings << x << "," << y;
                }
            }
        }
        EXPECT_EQ(opaque, 373);
        DestroyWindow(window);
    }
}

TEST_F(SaverWindowTest, HiddenHolesDrawNothing) {
    const HWND window = CreateSaver("Show=0\r\nCirclation=0\r\nLocation=1\r\n",
                                    plat::Picture(kWidth, kHeight, 0xFFFFFF));
    ASSERT_NE(window, nullptr);
    SendMessageA(window, WM_TIMER, 1, 0);
    const plat::Picture after = plat::test::ReadWindow(window);
    for (plat::Pixel pixel : after.pixels) {
        ASSERT_EQ(pixel, 0xFFFFFFu);
    }
    DestroyWindow(window);
}

}  // namespace
