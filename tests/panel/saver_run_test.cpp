// Whole headless runs of the panel program over a fixture desktop picture: the flip timer
// with the defaults, the preview inside its host, the dialog, and what is left in control.ini.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "panel_keys.h"
#include "platform/picture.h"
#include "tile_picture.h"
#include "windows_directory.h"
#include "x_session.h"

namespace {

using namespace panel_test;

constexpr int kPatience = 30000;  // ms; only a bound for a hang, never a measure

class PanelRunTest : public ::testing::Test {
  protected:
    void SetUp() override {
        desktop_ = windir_.Path() + "/desktop.png";
        ASSERT_TRUE(plat::WritePng(desktop_, Fixture(320, 240)));
    }

    // Runs panel headless on a 320 x 240 screen showing the fixture, the calendar time at 1
    // second (the random source then draws 41, 18467, 6334, 26500, 19169, 15724, ...), until
    // Escape at runMs; returns the screen at that moment.
    plat::Picture Run(const std::vector<std::string>& arguments, const std::string& runMs,
                      int expectedExit = 0, const std::vector<std::string>& more = {}) {
        const std::string snapshot = windir_.Path() + "/snapshot.png";
        std::filesystem::remove(snapshot);
        std::vector<std::string> environment = {
            "SAVER_VIDEO=headless",           "SAVER_SCREEN=320x240",
            "SAVER_DESKTOP=" + desktop_,      "SAVER_TIME=1",
            "SAVER_WINDIR=" + windir_.Path(), "SAVER_RUN_MS=" + runMs,
            "SAVER_SNAPSHOT=" + snapshot};
        environment.insert(environment.end(), more.begin(), more.end());
        support::Program panel(PANEL_PROGRAM, arguments, environment);
        EXPECT_EQ(panel.Wait(kPatience), expectedExit);
        std::string reason;
        return plat::ReadPng(snapshot, reason).value_or(plat::Picture());
    }

    support::TemporaryWindowsDirectory windir_;
    std::string desktop_;
};

// 320 / 50 = 6 columns, 240 / 50 = 4 rows. The first tick: 41 % 6 = 5, 18467 % 4 = 3, 6334
// even; the second: 26500 % 6 = 4, 19169 % 4 = 1, 15724 even.
const Tile kFirstTile = {250, 150, 100, 50, true};
const Tile kSecondTile = {200, 50, 100, 50, true};

TEST_F(PanelRunTest, WithoutKeysATileTurnsEachSecondAndBothDefaultsAreWrittenBack) {
    const plat::Picture start = Fixture(320, 240);
    EXPECT_EQ(Run({"/s"}, "1000").pixels, start.pixels) << "a tile turned before the first second";
    const plat::Picture first = Turned(start, kFirstTile);
    const plat::Picture afterOne = Run({"/s"}, "1999");
    EXPECT_EQ(afterOne.pixels, first.pixels) << Differences(afterOne, first);
    const plat::Picture second = Turned(first, kSecondTile);
    const plat::Picture afterTwo = Run({"/s"}, "2001");
    EXPECT_EQ(afterTwo.pixels, second.pixels) << Differences(afterTwo, second);
    EXPECT_EQ(windir_.ReadControlIni(), PanelIni("50", "1000"));
}

TEST_F(PanelRunTest, StoredSettingsSetTheCellAndThePeriod) {
    windir_.WriteControlIni(PanelIni("40", "300"));
    // 320 / 40 = 8 columns, 240 / 40 = 6 rows: 41 % 8 = 1, 18467 % 6 = 5, 6334 even.
    const plat::Picture after = Run({"/s"}, "301");
    const plat::Picture expected = Turned(Fixture(320, 240), Tile{40, 200, 80, 40, true});
    EXPECT_EQ(after.pixels, expected.pixels) << Differences(after, expected);
    EXPECT_EQ(windir_.ReadControlIni(), PanelIni("40", "300"));
}

TEST_F(PanelRunTest, APreviewTurnsTilesOnlyInsideItsHost) {
    // The host stands at (0, 0)-(152, 112): 3 columns, 2 rows. 41 % 3 = 2, 18467 % 2 = 1.
    const plat::Picture after = Run({"/p", "1"}, "1001", 0, {"SAVER_PREVIEW=152x112"});
    ASSERT_EQ(after.width, 320);
    ASSERT_EQ(after.height, 240);
    const plat::Picture inside = Turned(Fixture(152, 112), Tile{100, 50, 100, 50, true});
    for (int y = 0; y < 240; ++y) {
        for (int x = 0; x < 320; ++x) {
            const bool inHost = x < 152 && y < 112;
            ASSERT_EQ(after.At(x, y), inHost ? inside.At(x, y) : FixturePixel(x, y))
                << x << ", " << y;
        }
    }
    EXPECT_EQ(windir_.ReadControlIni(), PanelIni("50", "1000"));
}

TEST_F(PanelRunTest, TheDialogShowsOverTheDesktopAndEscapeWritesNothing) {
    const plat::Picture shown = Run({"/c"}, "500");
    ASSERT_EQ(shown.width, 320);
    EXPECT_NE(shown.pixels, Fixture(320, 240).pixels) << "no dialog on the screen";
    EXPECT_EQ(windir_.ReadControlIni(), "(missing)");
}

}  // namespace
