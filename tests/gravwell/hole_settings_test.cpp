// LoadHoleSettings and SaveHoleSettings against control.ini.
#include <gtest/gtest.h>

#include "hole_settings.h"
#include "windows_directory.h"

namespace {

void ExpectSettings(const HoleSettings& expected) {
    EXPECT_EQ(holeSettings.type, expected.type);
    EXPECT_EQ(holeSettings.location, expected.location);
    EXPECT_EQ(holeSettings.number, expected.number);
    EXPECT_EQ(holeSettings.size, expected.size);
    EXPECT_EQ(holeSettings.show, expected.show);
    EXPECT_EQ(holeSettings.interval, expected.interval);
    EXPECT_EQ(holeSettings.circlation, expected.circlation);
    EXPECT_EQ(holeSettings.cycle, expected.cycle);
    EXPECT_EQ(holeSettings.clear, expected.clear);
}

TEST(HoleSettingsTest, MissingFileGivesTheDefaults) {
    support::TemporaryWindowsDirectory windir;
    holeSettings = {9, 9, 9, 9, 9, 9, 9, 9, 9};
    LoadHoleSettings();
    ExpectSettings({1, 1, 1, 1, 0, 1, 1, 60000, 1});
}

TEST(HoleSettingsTest, MissingKeysGiveTheirDefaults) {
    support::TemporaryWindowsDirectory windir;
    windir.WriteControlIni("[]\r\nNumber=4\r\nCycle=500\r\n");
    LoadHoleSettings();
    ExpectSettings({1, 1, 4, 1, 0, 1, 1, 500, 1});
}

TEST(HoleSettingsTest, StoredValuesAreTakenAsTheyAre) {
    support::TemporaryWindowsDirectory windir;
    // Out of every range the dialog allows; "4294967295" is -1 as a 32-bit integer.
    windir.WriteControlIni(
        "[]\r\nType=7\r\nLocation=0\r\nNumber=4294967295\r\nSize=9\r\nShow=5\r\n"
        "Interval=70000\r\nCirclation=2\r\nCycle=0\r\nClear=3\r\n");
    LoadHoleSettings();
    ExpectSettings({7, 0, -1, 9, 5, 70000, 2, 0, 3});
}

TEST(HoleSettingsTest, OtherSaversKeysAreNotRead) {
    support::TemporaryWindowsDirectory windir;
    windir.WriteControlIni("[]\r\nType Speed=5\r\nClear Screen=0\r\n");
    LoadHoleSettings();
    ExpectSettings({1, 1, 1, 1, 0, 1, 1, 60000, 1});
}

TEST(HoleSettingsTest, SaveWritesAllNineKeysInWriteOrder) {
    support::TemporaryWindowsDirectory windir;
    holeSettings = {1, 1, 1, 1, 0, 1, 1, 60000, 1};
    SaveHoleSettings();
    // A new file: the empty section's header and CR LF line ends.
    EXPECT_EQ(windir.ReadControlIni(),
              "[]\r\nType=1\r\nLocation=1\r\nNumber=1\r\nInterval=1\r\nSize=1\r\nShow=0\r\n"
              "Circlation=1\r\nCycle=60000\r\nClear=1\r\n");
}

TEST(HoleSettingsTest, SaveWritesUnsignedDecimalAndKeepsOtherKeys) {
    support::TemporaryWindowsDirectory windir;
    windir.WriteControlIni("[]\r\nClear Screen=1\r\nNumber=3\r\n");
    holeSettings = {-1, 2, 10, 4, 1, 65535, 0, 1, 0};
    SaveHoleSettings();
    // Existing keys are rewritten in place, new ones appended in the write order.
    EXPECT_EQ(windir.ReadControlIni(),
              "[]\r\nClear Screen=1\r\nNumber=10\r\nType=4294967295\r\nLocation=2\r\n"
              "Interval=65535\r\nSize=4\r\nShow=1\r\nCirclation=0\r\nCycle=1\r\nClear=0\r\n");
    LoadHoleSettings();
    ExpectSettings({-1, 2, 10, 4, 1, 65535, 0, 1, 0});
}

}  // namespace
