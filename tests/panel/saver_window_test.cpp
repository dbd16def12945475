// The saver window procedure on the layer: creation, the flip timer, the background and the
// write-back when the window is destroyed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "flip_tick.h"
#include "panel_keys.h"
#include "panel_settings.h"
#include "platform/test_api.h"
#include "saver_module.h"
#include "saver_process.h"
#include "tile_picture.h"
#include "windows_directory.h"

namespace {

using namespace panel_test;

constexpr int kWidth = 640;
constexpr int kHeight = 480;

class PanelWindowTest : public ::testing::Test {
  protected:
    // The saver window of the given size over the fixture picture, control.ini holding
    // settings (no file when empty), the calendar time at 1 second: the random source then
    // draws 41, 18467, 6334, 26500, ...
    HWND CreateSaver(const std::string& settings, int width = kWidth, int height = kHeight) {
        if (!settings.empty()) {
            windir_.WriteControlIni(settings);
        }
        support::FreshSaverProcess();
        plat::test::SetCalendarTime(1);
        plat::test::SetScreenSize(kWidth, kHeight);
        plat::test::SetScreenPicture(Fixture(kWidth, kHeight));
        WNDCLASSA cls{};
        cls.lpfnWndProc = SaverWindowProc;
        cls.hInstance = appInstance;
        cls.lpszClassName = "PanelSaverTest";
        RegisterClassA(&cls);
        return CreateWindowExA(0, "PanelSaverTest", "", WS_POPUP | WS_VISIBLE, 0, 0, width, height,
                               nullptr, nullptr, appInstance, nullptr);
    }

    support::TemporaryWindowsDirectory windir_;
};

// cellSize 30 on 640 x 480: 21 columns, 16 rows. 41 % 21 = 20, 18467 % 16 = 3, 6334 even:
// a horizontal tile at (600, 90), cut at the right edge after 40 of its 60 pixels.
const Tile kFirstTileOf30 = {600, 90, 60, 30, true};

TEST_F(PanelWindowTest, CreationReadsTheSettingsAndTheSizeAndStartsTheFlipTimer) {
    const HWND window = CreateSaver(PanelIni("30", "250"));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(panelSettings.cellSize, 30);
    EXPECT_EQ(panelSettings.flipPeriod, 250);
    EXPECT_EQ(windowWidth, kWidth);
    EXPECT_EQ(windowHeight, kHeight);
    plat::test::RunUntil(249);
    EXPECT_EQ(plat::test::ReadWindow(window).pixels, Fixture(kWidth, kHeight).pixels);
    plat::test::RunUntil(250);
    const plat::Picture expected = Turned(Fixture(kWidth, kHeight), kFirstTileOf30);
    const plat::Picture after = plat::test::ReadWindow(window);
    EXPECT_EQ(after.pixels, expected.pixels) << Differences(after, expected);
    DestroyWindow(window);
}

TEST_F(PanelWindowTest, EveryTimerIdTurnsATile) {
    const HWND window = CreateSaver(PanelIni("30", "100000"));
    ASSERT_NE(window, nullptr);
    SendMessageA(window, WM_TIMER, 7, 0);
    const plat::Picture expected = Turned(Fixture(kWidth, kHeight), kFirstTileOf30);
    EXPECT_EQ(plat::test::ReadWindow(window).pixels, expected.pixels);
    DestroyWindow(window);
}

TEST_F(PanelWindowTest, APreviewOf152By112HasThreeColumnsAndTwoRows) {
    const HWND window = CreateSaver("", 152, 112);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(windowWidth, 152);
    EXPECT_EQ(windowHeight, 112);
    // 41 % 3 = 2, 18467 % 2 = 1, 6334 even: the tile (100, 50), 100 x 50, cut at x = 152.
    SendMessageA(window, WM_TIMER, 1, 0);
    // The window shows its part of the screen's picture, and the turn is cut at its edges.
    const plat::Picture expected = Turned(Fixture(152, 112), Tile{100, 50, 100, 50, true});
    const plat::Picture screen = plat::test::ReadScreen();
    // Only the window's part of the screen changed.
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const bool inside = x < 152 && y < 112;
            ASSERT_EQ(screen.At(x, y), inside ? expected.At(x, y) : FixturePixel(x, y))
                << x << ", " << y;
        }
    }
    DestroyWindow(window);
}

TEST_F(PanelWindowTest, TheBackgroundIsNeverErased) {
    const HWND window = CreateSaver(PanelIni("30", "100000"));
    ASSERT_NE(window, nullptr);
    HDC dc = GetDC(window);
    EXPECT_EQ(SendMessageA(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0), 0);
    ReleaseDC(window, dc);
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);
    plat::test::RunUntilIdle();
    EXPECT_EQ(plat::test::ReadWindow(window).pixels, Fixture(kWidth, kHeight).pixels);
    DestroyWindow(window);
}

struct WriteBackCase {
    const char* what;
    std::string atCreation;  // control.ini when the window is made; empty: no file
    std::string meanwhile;   // what another process saved while the window ran; empty: nothing
    std::string afterwards;  // control.ini once the window is destroyed
};

TEST_F(PanelWindowTest, DestroyingTheWindowWritesOnlyTheKeysThatTheFileLacks) {
    const WriteBackCase cases[] = {
        {"no file: both defaults", "", "", PanelIni("50", "1000")},
        {"both keys stand", PanelIni("30", "250"), "", PanelIni("30", "250")},
        {"the dialog saved meanwhile", PanelIni("30", "250"), PanelIni("20", "300"),
         PanelIni("20", "300")},
        {"saved meanwhile into a file without keys", "", PanelIni("0", "5"), PanelIni("0", "5")},
        {"one key saved meanwhile, the other missing", "[]\r\n",
         "[]\r\n" + kFlipPeriodKey + "=99\r\n",
         "[]\r\n" + kFlipPeriodKey + "=99\r\n" + kCellSizeKey + "=50\r\n"},
        {"a hand-edited standing value keeps its form", "[]\r\n" + kCellSizeKey + " = 0x10 \r\n",
         "", "[]\r\n" + kCellSizeKey + " = 0x10 \r\n" + kFlipPeriodKey + "=1000\r\n"},
    };
    for (const WriteBackCase& c : cases) {
        std::filesystem::remove(windir_.Path() + "/control.ini");
        const HWND window = CreateSaver(c.atCreation);
        ASSERT_NE(window, nullptr) << c.what;
        if (!c.meanwhile.empty()) {
            windir_.WriteControlIni(c.meanwhile);
        }
        DestroyWindow(window);
        EXPECT_EQ(windir_.ReadControlIni(), c.afterwards) << c.what;
    }
}

}  // namespace
