// LoadPanelSettings and SavePanelSettings against control.ini.
#include <gtest/gtest.h>

#include <string>

#include "panel_keys.h"
#include "panel_settings.h"
#include "windows_directory.h"

namespace {

using panel_test::kCellSizeKey;
using panel_test::kFlipPeriodKey;
using panel_test::PanelIni;

struct LoadCase {
    const char* what;
    std::string file;  // empty: no file
    INT cellSize;
    INT flipPeriod;
};

TEST(PanelSettingsTest, LoadTakesEachKeyAsReadOrItsDefault) {
    // The stored text is read as an unsigned number and held in a signed INT, so values past
    // INT_MAX wrap by 2^32: 3000000000 - 4294967296 = -1294967296.
    const LoadCase cases[] = {
        {"no file", "", 50, 1000},
        {"no keys", "[]\r\nType=3\r\n", 50, 1000},
        {"both keys", PanelIni("20", "250"), 20, 250},
        {"only the speed", "[]\r\n" + kFlipPeriodKey + "=7\r\n", 50, 7},
        {"zero and no range test", PanelIni("0", "0"), 0, 0},
        {"unsigned text past INT_MAX", PanelIni("4294967295", "3000000000"), -1, -1294967296},
        {"the keys in another section", "[Panel]\r\n" + kCellSizeKey + "=9\r\n", 50, 1000},
    };
    for (const LoadCase& c : cases) {
        support::TemporaryWindowsDirectory windir;
        if (!c.file.empty()) {
            windir.WriteControlIni(c.file);
        }
        // No case expects -5, so a field that the load left untouched fails even where the default
        // is due.
        panelSettings = {-5, -5};
        LoadPanelSettings();
        EXPECT_EQ(panelSettings.cellSize, c.cellSize) << c.what;
        EXPECT_EQ(panelSettings.flipPeriod, c.flipPeriod) << c.what;
    }
}

TEST(PanelSettingsTest, SaveWritesBothKeysAsUnsignedDecimalInOrder) {
    support::TemporaryWindowsDirectory windir;
    // As an unsigned 32-bit number -1 is 4294967295, and that is the text the file must hold.
    panelSettings = {-1, 0};
    SavePanelSettings();
    EXPECT_EQ(windir.ReadControlIni(), PanelIni("4294967295", "0"));
    // The file now has both keys. This save must replace their values in place, since a repeated
    // or reordered key would break the exact match.
    panelSettings = {50, 1000};
    SavePanelSettings();
    EXPECT_EQ(windir.ReadControlIni(), PanelIni("50", "1000"));
}

}  // namespace
