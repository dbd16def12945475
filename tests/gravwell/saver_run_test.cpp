// Whole headless runs of the gravwell program over a fixture desktop picture.
#include <gtest/gtest.h>

#include <string>

#include "saver_run.h"
#include "windows_directory.h"

namespace {

const std::string kFixture = std::string(GRAVWELL_FIXTURES) + "/desktop.png";

// Each test gets its own Windows directory, and each run is a separate process, so runs within a
// test share only the files in that directory.
class SaverRunTest : public ::testing::Test {
  protected:
    // Runs gravwell with the settings text of control.ini and returns its snapshot.
    plat::Picture Run(const std::string& settings, const std::string& runMs,
                      const std::vector<std::string>& arguments = {"/s"},
                      const std::string& calendar = "1000000",
                      const std::map<std::string, std::string>& more = {}) {
        windir_.WriteControlIni("[]\r\n" + settings);
        // Every run of a test writes to the same path, so the picture is loaded before the next
        // run can replace it.
        const std::string snapshot = windir_.Path() + "/snapshot.png";
        gravwell_test::SaverRun run;
        run.arguments = arguments;
        run.environment = {
            {"SAVER_SCREEN", "320x240"}, {"SAVER_DESKTOP", kFixture},
            {"SAVER_TIME", calendar},    {"SAVER_WINDIR", windir_.Path()},
            {"SAVER_RUN_MS", runMs},     {"SAVER_SNAPSHOT", snapshot},
        };
        // Inserting keeps the entries already there: more can add a variable such as SAVER_PREVIEW
        // but cannot replace one set above.
        run.environment.insert(more.begin(), more.end());
        // A failed run is reported but does not stop the test; the picture may then be empty,
        // which is why the tests check its width.
        EXPECT_EQ(gravwell_test::RunSaver(run), 0);
        return gravwell_test::ReadPicture(snapshot);
    }

    support::TemporaryWindowsDirectory windir_;
};

TEST_F(SaverRunTest, RunIsReproducibleToThePixel) {
    const plat::Picture start = gravwell_test::ReadPicture(kFixture);
    ASSERT_EQ(start.width, 320);
    const plat::Picture first = Run("Number=4\r\nLocation=2\r\nSize=2\r\n", "3000");
    const plat::Picture second = Run("Number=4\r\nLocation=2\r\nSize=2\r\n", "3000");
    // Two unreadable snapshots would both be empty and compare equal, so the size is settled
    // first.
    ASSERT_EQ(first.width, 320);
    ASSERT_EQ(first.height, 240);
    EXPECT_EQ(first.pixels, second.pixels);
    // Without this, two runs that never changed the desktop would pass as reproducible.
    EXPECT_NE(first.pixels, start.pixels);
}

TEST_F(SaverRunTest, AnotherCalendarTimeDriftsOtherwise) {
    const plat::Picture first = Run("Number=4\r\nLocation=2\r\n", "2000", {"/s"}, "1000000");
    // Only the calendar time differs, and by a single step, so a changed picture must come from
    // it.
    const plat::Picture other = Run("Number=4\r\nLocation=2\r\n", "2000", {"/s"}, "1000001");
    ASSERT_EQ(first.width, 320);
    EXPECT_NE(first.pixels, other.pixels);
}

TEST_F(SaverRunTest, CirculationWithClearPutsBackTheStartPicture) {
    const plat::Picture start = gravwell_test::ReadPicture(kFixture);
    // Drift at 700 ms, circulation at 1000 ms, the next drift at 1400 ms.
    const std::string settings = "Interval=700\r\nCycle=1000\r\nCirclation=1\r\nClear=1\r\n";
    // 999 ms lies after the drift at 700 and just before the circulation at 1000.
    const plat::Picture drifted = Run(settings, "999");
    ASSERT_EQ(drifted.width, 320);
    EXPECT_NE(drifted.pixels, start.pixels);
    // 1300 ms lies after the circulation and before the drift at 1400, which would change the
    // picture again.
    const plat::Picture restored = Run(settings, "1300");
    EXPECT_EQ(restored.pixels, start.pixels);
}

TEST_F(SaverRunTest, CirculationWithoutClearKeepsTheDrift) {
    const plat::Picture start = gravwell_test::ReadPicture(kFixture);
    const std::string settings = "Interval=700\r\nCycle=1000\r\nCirclation=1\r\nClear=0\r\n";
    const plat::Picture drifted = Run(settings, "999");
    const plat::Picture after = Run(settings, "1300");
    ASSERT_EQ(after.width, 320);
    // Both runs share the same single drift at 700 ms, so equal pictures mean that the circulation
    // at 1000 ms left the pixels alone.
    EXPECT_EQ(after.pixels, drifted.pixels);
    EXPECT_NE(after.pixels, start.pixels);
}

TEST_F(SaverRunTest, PreviewDriftsInsideTheHostWindowOnly) {
    const plat::Picture start = gravwell_test::ReadPicture(kFixture);
    // The host stands at (0, 0)-(120, 90) of the screen, showing the desktop under it.
    const plat::Picture after =
        Run("Size=1\r\n", "3000", {"/p", "1"}, "1000000", {{"SAVER_PREVIEW", "120x90"}});
    ASSERT_EQ(after.width, 320);
    ASSERT_EQ(after.height, 240);
    int changedInside = 0;
    for (int y = 0; y < 240; ++y) {
        for (int x = 0; x < 320; ++x) {
            // The host covers columns 0 to 119 and rows 0 to 89; column 120 and row 90 are already
            // outside.
            if (x < 120 && y < 90) {
                changedInside += after.At(x, y) != start.At(x, y) ? 1 : 0;
            } else {
                // An assertion stops at the first stray pixel instead of reporting up to 66000 of
                // them.
                ASSERT_EQ(after.At(x, y), start.At(x, y))
                    << "outside the host at " << x << ", " << y;
            }
        }
    }
    // A preview that drew nothing would pass the loop above, so at least one pixel inside must
    // have changed.
    EXPECT_GT(changedInside, 0);
}

}  // namespace
