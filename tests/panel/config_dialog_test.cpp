// Dialog 2003 driven through the layer: the values it shows, OK, Cancel and the keyboard.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "config_dialog_run.h"
#include "panel_keys.h"
#include "platform/test_api.h"
#include "resource_ids.h"
#include "windows_directory.h"

namespace {

using panel_test::PanelIni;

using Step = support::DialogStep;

// Runs the settings dialog with a list of steps, each a function that gets the dialog's window and
// checks or changes something in it. RunDialog can first write control.ini into a temporary
// Windows directory, then runs the steps and returns the value the dialog ended with. The tests
// compare that value and the bytes of the file afterwards. Every list has to end with a step that
// closes the dialog: OK, Cancel, a key or EndDialog.
class PanelDialogTest : public ::testing::Test {
  protected:
    // The next test starts with the default code page even where it does not reset.
    void TearDown() override {
        unsetenv("SAVER_CODEPAGE");
        plat::test::Reset();
    }

    // Runs the dialog over control.ini holding settings (no file when empty).
    INT_PTR RunDialog(const std::string& settings, std::vector<Step> steps) {
        // Empty settings leave a file from an earlier run where it is; a test that needs none
        // after such a run has to remove it itself.
        if (!settings.empty()) {
            windir_.WriteControlIni(settings);
        }
        return support::RunConfigDialog(nullptr, std::move(steps));
    }

    support::TemporaryWindowsDirectory windir_;
};

// Text of 64 bytes or more would be cut to 63, and the zeroed buffer gives an empty string for a
// window without text.
std::string TextOf(HWND window) {
    char buffer[64] = {};
    GetWindowTextA(window, buffer, sizeof buffer);
    return buffer;
}

// The arguments are captured by value, because the step runs only later, inside RunDialog, when
// they are gone.
Step ExpectText(int id, std::string text) {
    return [id, text](HWND dialog) { EXPECT_EQ(TextOf(GetDlgItem(dialog, id)), text) << id; };
}

Step SetText(int id, std::string text) {
    return [id, text](HWND dialog) { SetDlgItemTextA(dialog, id, text.c_str()); };
}

// The key is not aimed at a control: the window is ignored, so where the focus is decides what the
// key does.
Step Press(UINT vk) {
    return [vk](HWND) { plat::test::PressKey(vk); };
}

Step Click(int id) {
    return [id](HWND dialog) { support::ClickControl(dialog, id); };
}

TEST_F(PanelDialogTest, OpensWithTheStoredValuesAndTheFocusInTheSizeField) {
    EXPECT_EQ(RunDialog(PanelIni("20", "4294967295"),
                        {ExpectText(IDC_CELL_SIZE, "20"), ExpectText(IDC_FLIP_PERIOD, "4294967295"),
                         [](HWND dialog) {
                             EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDC_CELL_SIZE));
                             // 5 is neither the 1 of OK nor the 0 of Cancel, so the result shows
                             // that the value given to EndDialog comes back from the run.
                             EndDialog(dialog, 5);
                         }}),
              5);
}

TEST_F(PanelDialogTest, OkWithNoFileSavesBothDefaults) {
    EXPECT_EQ(RunDialog("", {ExpectText(IDC_CELL_SIZE, "50"), ExpectText(IDC_FLIP_PERIOD, "1000"),
                             Click(IDOK)}),
              1);
    // OK writes both values even though nobody changed them and no file was there.
    EXPECT_EQ(windir_.ReadControlIni(), PanelIni("50", "1000"));
}

struct OkCase {
    const char* what;
    const char* cellSize;  // typed into the fields
    const char* flipPeriod;
    const char* savedCellSize;
    const char* savedFlipPeriod;
};

TEST_F(PanelDialogTest, OkSavesWhatConvertsAndZeroForTheRest) {
    // A field is read as digits from its start up to the first other character, so "9 ms" gives 9
    // and "abc" gives 0. A number past 4294967295 becomes 0 and is not held at the largest value.
    const OkCase cases[] = {
        {"numbers", "12", "34", "12", "34"},
        {"letters", "abc", "x", "0", "0"},
        {"empty fields", "", "", "0", "0"},
        {"digits before letters", "7", "9 ms", "7", "9"},
        {"zero", "0", "0", "0", "0"},
        {"the largest unsigned value", "4294967295", "1", "4294967295", "1"},
        {"past the largest unsigned value", "4294967296", "1", "0", "1"},
        {"a minus sign, which no unsigned number has", "-5", "2", "0", "2"},
    };
    // Each round starts by writing 20 and 300 again, so a saved 0 comes from this run's OK and not
    // from the row before.
    for (const OkCase& c : cases) {
        EXPECT_EQ(
            RunDialog(PanelIni("20", "300"), {SetText(IDC_CELL_SIZE, c.cellSize),
                                              SetText(IDC_FLIP_PERIOD, c.flipPeriod), Click(IDOK)}),
            1)
            << c.what;
        EXPECT_EQ(windir_.ReadControlIni(), PanelIni(c.savedCellSize, c.savedFlipPeriod)) << c.what;
    }
}

TEST_F(PanelDialogTest, EnterIsOkAndTypedDigitsReplaceTheSelectedValue) {
    // The focus comes to the size field with its text selected.
    EXPECT_EQ(RunDialog(PanelIni("20", "300"), {Press('3'), Press('5'), Press(VK_RETURN)}), 1);
    EXPECT_EQ(windir_.ReadControlIni(), PanelIni("35", "300"));
}

TEST_F(PanelDialogTest, CancelAndEscapeWriteNothing) {
    // The file is later compared byte for byte, so the empty section name, the hexadecimal number
    // and the blanks around it would also show a rewrite that kept the same value.
    const std::string standing = "[]\r\n" + panel_test::kCellSizeKey + " = 0x10 \r\n";
    EXPECT_EQ(RunDialog(standing, {SetText(IDC_CELL_SIZE, "9"), Click(IDCANCEL)}), 0);
    EXPECT_EQ(windir_.ReadControlIni(), standing);
    EXPECT_EQ(RunDialog(standing, {SetText(IDC_FLIP_PERIOD, "9"), Press(VK_ESCAPE)}), 0);
    EXPECT_EQ(windir_.ReadControlIni(), standing);
    // Removed by hand, because RunDialog with empty settings does not delete the file. After
    // Escape it must still be missing, so cancelling does not create one either.
    std::filesystem::remove(windir_.Path() + "/control.ini");
    EXPECT_EQ(RunDialog("", {Press(VK_ESCAPE)}), 0);
    EXPECT_EQ(windir_.ReadControlIni(), "(missing)");
}

TEST_F(PanelDialogTest, OtherCommandsLeaveTheDialogOpen) {
    EXPECT_EQ(RunDialog("", {[](HWND dialog) {
                                 // An edit's change notification, and OK with a code.
                                 EXPECT_EQ(SendMessageA(dialog, WM_COMMAND,
                                                        MAKEWPARAM(IDC_CELL_SIZE, EN_CHANGE), 0),
                                           FALSE);
                                 // The notification code sits in the upper half of the parameter.
                                 // A click on OK has code 0, so the same control with code 1 must
                                 // not close the dialog.
                                 SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, 1), 0);
                                 // #32770 is the window class of dialogs; finding the window again
                                 // shows that it is still open.
                                 EXPECT_EQ(FindWindowA("#32770", nullptr), dialog);
                             },
                             Press(VK_ESCAPE)}),
              0);
    EXPECT_EQ(windir_.ReadControlIni(), "(missing)");
}

TEST_F(PanelDialogTest, TheFieldsDoNotScrollSoTypingStopsAtTheirWidth) {
    std::vector<Step> steps;
    // More digits than the field has room for. How many fit is left open: the checks below want at
    // least one, fewer than 20, and nothing but the digit typed.
    for (int i = 0; i < 20; ++i) {
        steps.push_back(Press('8'));
    }
    std::string shown;
    // Captures shown by reference, which holds because RunDialog returns before the variable goes
    // out of scope.
    steps.push_back([&](HWND dialog) {
        shown = TextOf(GetDlgItem(dialog, IDC_CELL_SIZE));
        EndDialog(dialog, 0);
    });
    RunDialog("", steps);
    EXPECT_FALSE(shown.empty());
    EXPECT_LT(shown.size(), 20u) << shown;
    EXPECT_EQ(shown.find_first_not_of('8'), std::string::npos) << shown;
}

TEST_F(PanelDialogTest, TheTextsAreShiftJisOnAJapaneseSystem) {
    // Set before the run, because the layer takes its code page when it starts; TearDown removes
    // it again.
    setenv("SAVER_CODEPAGE", "932", 1);
    std::vector<std::string> texts;
    RunDialog("", {[&](HWND dialog) {
                  // The caption goes in first and the loop then adds the direct children, so the
                  // caption is the only text with a fixed place.
                  texts.push_back(TextOf(dialog));
                  for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr;
                       child = GetWindow(child, GW_HWNDNEXT)) {
                      texts.push_back(TextOf(child));
                  }
                  EndDialog(dialog, 0);
              }});
    std::vector<std::string> expected = {
        "\x90\xdd\x92\xe8",          // the caption "settings"
        "\x83\x54\x83\x43\x83\x59",  // "size"
        "50",                        //
        "\x83\x68\x83\x62\x83\x67",  // "dots"
        "\x91\xac\x93\x78",          // "speed"
        "1000",                      //
        "\x83\x7e\x83\x8a\x95\x62",  // "milliseconds"
        "OK",                        //
        "\xb7\xac\xdd\xbe\xd9",      // "cancel" in half-width katakana
    };
    // The dialog's own text first; its controls' texts in any order.
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front(), expected.front());
    // Both lists are sorted from the second entry on, which keeps the captions in front and makes
    // the order of the controls irrelevant. The check for an empty list above has to come first,
    // since begin() + 1 would otherwise lie past the end.
    std::sort(texts.begin() + 1, texts.end());
    std::sort(expected.begin() + 1, expected.end());
    EXPECT_EQ(texts, expected);
}

}  // namespace
