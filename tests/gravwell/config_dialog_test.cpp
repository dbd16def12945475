// The configuration dialog driven through the layer: messages, clicks and keys.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "config_dialog_run.h"
#include "platform/test_api.h"
#include "resource_ids.h"
#include "saver_module.h"
#include "windows_directory.h"

namespace {

using Step = support::DialogStep;

// The tests run the modal dialog with a list of steps, small functions that get its handle and
// click, type or check something, then compare the dialog's result and control.ini. The last step
// ends the dialog. When OK raises a warning, the next step runs while the box is still up, finds
// it by its caption and closes it, and the steps after that act on the dialog again. OK gives 1
// and writes the settings; cancelling gives 0 and leaves the file as it was.
HWND FindDialog() {
    return FindWindowA("#32770", "CONFIGURE");
}

// The message box has the same window class as the dialog, so the caption is what tells them
// apart. Null when no warning is up.
HWND FindWarning() {
    return FindWindowA("#32770", "Gravwell");
}

// The texts of a window's children, for finding the message of a message box.
bool HasChildText(HWND window, const std::string& text) {
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        // GetWindowTextA cuts the text to fit, so a message of more than 255 characters would
        // never match. The comparison is for the whole text, not a part of it.
        char buffer[256] = {};
        GetWindowTextA(child, buffer, sizeof buffer);
        if (text == buffer) {
            return true;
        }
    }
    return false;
}

class ConfigDialogTest : public ::testing::Test {
  protected:
    // Runs the dialog over control.ini holding settings (no file when null).
    INT_PTR RunDialog(const char* settings, std::vector<Step> steps) {
        // Null and an empty string differ: the empty string still writes a file with just the
        // section line.
        if (settings != nullptr) {
            windir_.WriteControlIni(std::string("[]\r\n") + settings);
        }
        // The steps are moved on, and the dialog's own result comes back: the value that it was
        // ended with.
        return support::RunConfigDialog("CONFIGURE", std::move(steps));
    }

    // Lives as long as one test, so runs of the dialog within a test share its control.ini.
    support::TemporaryWindowsDirectory windir_;
};

// The step keeps the pointer and not a copy, so the text must live until the step has run. String
// literals, as used here, do.
Step SetText(int id, const char* text) {
    return [id, text](HWND dialog) { SetDlgItemTextA(dialog, id, text); };
}

Step Click(int id) {
    return [id](HWND dialog) { support::ClickControl(dialog, id); };
}

int CountButtons(HWND window) {
    int buttons = 0;
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        char className[32] = {};
        GetClassNameA(child, className, sizeof className);
        // Goes by the window class, so check boxes and radio buttons would count too; a message
        // box with one push button gives 1.
        buttons += std::string(className) == "Button" ? 1 : 0;
    }
    return buttons;
}

// The layer draws the warning icon as a yellow triangle; no other icon has yellow in it.
bool ShowsTheWarningIcon(HWND box) {
    for (plat::Pixel pixel : plat::test::ReadWindow(box).pixels) {
        // One pixel of pure yellow, red and green full and no blue, is enough.
        if (pixel == 0xFFFF00) {
            return true;
        }
    }
    return false;
}

// Expects the warning box with this text over the dialog, with the warning icon and one
// button, OK; then closes it with Enter.
Step ExpectWarning(std::string text) {
    // Holds its own copy of the text, so a temporary string may be passed.
    return [text](HWND) {
        const HWND warning = FindWarning();
        // A failing ASSERT leaves only this step: the remaining checks and the Enter key are
        // skipped, and the steps that follow still run.
        ASSERT_NE(warning, nullptr) << "no warning for: " << text;
        EXPECT_TRUE(HasChildText(warning, text)) << text;
        EXPECT_TRUE(ShowsTheWarningIcon(warning)) << text;
        EXPECT_EQ(CountButtons(warning), 1) << text;
        EXPECT_TRUE(HasChildText(warning, "OK")) << text;
        // Enter presses the box's only button. Until the box closes, the dialog stays behind it
        // and later steps would not get the state they expect.
        plat::test::PressKey(VK_RETURN);
    };
}

Step ExpectChecked(int id, bool checked) {
    return [id, checked](HWND dialog) {
        EXPECT_EQ(IsDlgButtonChecked(dialog, id), checked ? BST_CHECKED : BST_UNCHECKED) << id;
    };
}

Step ExpectEnabled(int id, bool enabled) {
    return [id, enabled](HWND dialog) {
        // IsWindowEnabled promises only nonzero for true, hence the comparison with FALSE before
        // it meets a bool.
        EXPECT_EQ(IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE, enabled) << id;
    };
}

// What OK writes when there was no file: the default of each key, in the order in which new keys
// are added.
const char kAllDefaults[] =
    "[]\r\nType=1\r\nLocation=1\r\nNumber=1\r\nInterval=1\r\nSize=1\r\nShow=0\r\n"
    "Circlation=1\r\nCycle=60000\r\nClear=1\r\n";

TEST_F(ConfigDialogTest, OkWithNothingChangedWritesAllNineKeysInOrder) {
    EXPECT_EQ(RunDialog(nullptr, {Click(IDOK)}), 1);
    EXPECT_EQ(windir_.ReadControlIni(), kAllDefaults);
}

// The steps change three controls before Cancel. The file must match to the byte, so keys that it
// lacked are not filled in with defaults either.
TEST_F(ConfigDialogTest, CancelWritesNothing) {
    const char settings[] = "Type=2\r\nCirclation=0\r\n";
    EXPECT_EQ(RunDialog(settings, {Click(IDC_RANDOM_STYLE), Click(IDC_CIRCLATION),
                                   SetText(IDC_NUMBER, "5"), Click(IDCANCEL)}),
              0);
    EXPECT_EQ(windir_.ReadControlIni(), std::string("[]\r\n") + settings);
}

TEST_F(ConfigDialogTest, EscapeCancelsAndMissingFileStaysMissing) {
    EXPECT_EQ(RunDialog(nullptr, {Click(IDC_SHOW), [](HWND) { plat::test::PressKey(VK_ESCAPE); }}),
              0);
    // The helper's text for a file that does not exist, which differs from an empty file.
    EXPECT_EQ(windir_.ReadControlIni(), "(missing)");
}

TEST_F(ConfigDialogTest, TheCloseBoxCancelsAndWritesNothing) {
    const char settings[] = "Type=2\r\n";
    EXPECT_EQ(RunDialog(settings, {Click(IDC_SHOW),
                                   [](HWND) {
                                       // The close box is 16 x 14, 5 pixels from the right
                                       // edge and the top of the dialog's frame.
                                       RECT frame{};
                                       // The frame is a window of its own, with the dialog's
                                       // caption but another class; the handle passed to the step
                                       // is not used.
                                       GetWindowRect(FindWindowA("DialogFrame", "CONFIGURE"),
                                                     &frame);
                                       // The middle of the box: 5 + 16 / 2 = 13 from the right
                                       // edge and 5 + 14 / 2 = 12 from the top, in screen
                                       // coordinates.
                                       plat::test::Click(frame.right - 13, frame.top + 12);
                                   }}),
              0);
    EXPECT_EQ(windir_.ReadControlIni(), std::string("[]\r\n") + settings);
}

// The three texts typed into the fields, and the warning that OK must then give.
struct RangeCase {
    const char* number;
    const char* interval;
    const char* cycle;
    const char* warning;  // null: the values pass
};

// Covers both sides of each limit, such as 10 and 11 holes or 65535 and 65536 for the interval.
// Empty text and letters fail like 0. The last rows break several limits at once to fix the order:
// holes, interval, cycle.
const RangeCase kRangeCases[] = {
    {"", "1", "60000", "Number of holes must be 1 - 10"},
    {"0", "1", "60000", "Number of holes must be 1 - 10"},
    {"11", "1", "60000", "Number of holes must be 1 - 10"},
    {"ab", "1", "60000", "Number of holes must be 1 - 10"},
    {"10", "1", "60000", nullptr},
    {"1", "65535", "60000", nullptr},
    {"1", "65536", "60000", "Time interval must be 1 - 65535"},
    {"1", "0", "60000", "Time interval must be 1 - 65535"},
    {"1", "1", "0", "Circlation time must be 1 - 65535"},
    {"1", "1", "65536", "Circlation time must be 1 - 65535"},
    {"1", "1", "65535", nullptr},
    // Only the first failure is told.
    {"0", "0", "0", "Number of holes must be 1 - 10"},
    {"5", "0", "0", "Time interval must be 1 - 65535"},
};

TEST_F(ConfigDialogTest, RangeChecksInTheirOrder) {
    for (const RangeCase& c : kRangeCases) {
        // The cases share one test and one directory, but RunDialog writes the file anew each
        // time, so each starts from Number=3.
        std::vector<Step> steps = {SetText(IDC_NUMBER, c.number), SetText(IDC_INTERVAL, c.interval),
                                   SetText(IDC_CYCLE, c.cycle), Click(IDOK)};
        if (c.warning != nullptr) {
            // After the warning the dialog stays open and nothing is written.
            steps.push_back(ExpectWarning(c.warning));
            steps.push_back([](HWND dialog) {
                EXPECT_EQ(FindDialog(), dialog);
                // Neither OK nor Cancel gives 7, so this result proves that the dialog was still
                // open and that this call ended it.
                EndDialog(dialog, 7);
            });
            EXPECT_EQ(RunDialog("Number=3\r\n", steps), 7) << c.number << " " << c.interval;
            EXPECT_EQ(windir_.ReadControlIni(), "[]\r\nNumber=3\r\n");
        } else {
            EXPECT_EQ(RunDialog("Number=3\r\n", steps), 1) << c.number << " " << c.interval;
            // Number was in the file already, so it keeps its place at the top with the new value;
            // the other eight keys follow in the usual order.
            EXPECT_EQ(windir_.ReadControlIni(),
                      std::string("[]\r\nNumber=") + c.number + "\r\nType=1\r\nLocation=1\r\n" +
                          "Interval=" + c.interval + "\r\nSize=1\r\nShow=0\r\nCirclation=1\r\n" +
                          "Cycle=" + c.cycle + "\r\nClear=1\r\n");
        }
    }
}

TEST_F(ConfigDialogTest, DisabledCycleFieldIsStillChecked) {
    // The box starts checked by default, so one click clears it and disables the cycle field. The
    // stored 0 still stops OK, and the user cannot edit the field in that state; Cancel is what
    // ends the dialog here.
    EXPECT_EQ(RunDialog("Cycle=0\r\n",
                        {Click(IDC_CIRCLATION), ExpectEnabled(IDC_CYCLE, false), Click(IDOK),
                         ExpectWarning("Circlation time must be 1 - 65535"), Click(IDCANCEL)}),
              0);
}

TEST_F(ConfigDialogTest, OutOfRangeStoredValuesOpenOnTheLastChoice) {
    // Values below the range are treated like those above it: Location=0 opens on random, the
    // second choice, just as Type=7 opens on the third. For the check boxes, 5 counts as checked.
    // OK then stores the choice shown, so Type=7 becomes 3 and Size=9 becomes 4.
    EXPECT_EQ(
        RunDialog("Type=7\r\nLocation=0\r\nSize=9\r\nShow=5\r\nCirclation=5\r\nClear=5\r\n"
                  "Number=2\r\nInterval=300\r\nCycle=900\r\n",
                  {ExpectChecked(IDC_RANDOM_STYLE, true), ExpectChecked(IDC_SINK_STYLE, false),
                   ExpectChecked(IDC_RANDOM_LOCATION, true), ExpectChecked(IDC_RANDOM_SIZE, true),
                   ExpectChecked(IDC_SHOW, true), ExpectChecked(IDC_CIRCLATION, true),
                   ExpectChecked(IDC_CLEAR, true), Click(IDOK)}),
        1);
    // Existing keys are rewritten in place, in the file's own order.
    EXPECT_EQ(windir_.ReadControlIni(),
              "[]\r\nType=3\r\nLocation=2\r\nSize=4\r\nShow=1\r\nCirclation=1\r\nClear=1\r\n"
              "Number=2\r\nInterval=300\r\nCycle=900\r\n");
}

TEST_F(ConfigDialogTest, StoredChoicesOpenChecked) {
    // Each group is stored as the number of its choice, starting at 1. The clicks move Type from 2
    // to 1, Location from 2 to 1 and Size from 3 to 2, which shows that the numbers work in both
    // directions, reading and writing.
    EXPECT_EQ(
        RunDialog(
            "Type=2\r\nLocation=2\r\nSize=3\r\nShow=0\r\nCirclation=0\r\nClear=0\r\n",
            {ExpectChecked(IDC_SOURCE_STYLE, true), ExpectChecked(IDC_RANDOM_STYLE, false),
             ExpectChecked(IDC_RANDOM_LOCATION, true), ExpectChecked(IDC_LARGE_SIZE, true),
             ExpectChecked(IDC_SHOW, false), ExpectChecked(IDC_CIRCLATION, false),
             ExpectChecked(IDC_CLEAR, false), Click(IDC_SINK_STYLE), Click(IDC_CENTER_LOCATION),
             Click(IDC_MEDIUM_SIZE), Click(IDC_SHOW), Click(IDOK)}),
        1);
    // Number, Interval and Cycle were not in the file, so they are added after the existing keys
    // with their defaults.
    EXPECT_EQ(windir_.ReadControlIni(),
              "[]\r\nType=1\r\nLocation=1\r\nSize=2\r\nShow=1\r\nCirclation=0\r\nClear=0\r\n"
              "Number=1\r\nInterval=1\r\nCycle=60000\r\n");
}

TEST_F(ConfigDialogTest, LocationClicksEnableTheNumberField) {
    // Opening with the centre location leaves the number field enabled; it takes a click on the
    // centre button, even though that is already checked, to disable it. A click on random enables
    // it again.
    EXPECT_EQ(RunDialog("Location=1\r\n",
                        {ExpectChecked(IDC_CENTER_LOCATION, true), ExpectEnabled(IDC_NUMBER, true),
                         Click(IDC_CENTER_LOCATION), ExpectEnabled(IDC_NUMBER, false),
                         Click(IDC_RANDOM_LOCATION), ExpectEnabled(IDC_NUMBER, true),
                         ExpectChecked(IDC_RANDOM_LOCATION, true), Click(IDCANCEL)}),
              0);
}

TEST_F(ConfigDialogTest, CirclationFlipFollowsTheBox) {
    // The box opens cleared, yet both dependent fields are enabled. The first click checks it and
    // they stay enabled; the second clears it and disables them. So the fields follow clicks, not
    // the state at opening.
    EXPECT_EQ(RunDialog("Circlation=0\r\n",
                        {ExpectChecked(IDC_CIRCLATION, false), ExpectEnabled(IDC_CLEAR, true),
                         ExpectEnabled(IDC_CYCLE, true), Click(IDC_CIRCLATION),
                         ExpectChecked(IDC_CIRCLATION, true), ExpectEnabled(IDC_CLEAR, true),
                         ExpectEnabled(IDC_CYCLE, true), Click(IDC_CIRCLATION),
                         ExpectChecked(IDC_CIRCLATION, false), ExpectEnabled(IDC_CLEAR, false),
                         ExpectEnabled(IDC_CYCLE, false), Click(IDOK)}),
              1);
    // OK takes the box, not the flipped record.
    EXPECT_NE(windir_.ReadControlIni().find("Circlation=0\r\n"), std::string::npos);
}

TEST_F(ConfigDialogTest, EditNotificationsDoNotMatchCommands) {
    // An edit notification carries the id in the low word and a code in the high word.
    EXPECT_EQ(RunDialog("Location=1\r\n",
                        {[](HWND dialog) {
                             // The procedure is called directly with 1 in the high word, where a
                             // button click has 0. FALSE means not handled, and the number field
                             // stays enabled, which a real click on this button would have
                             // changed.
                             EXPECT_EQ(ConfigDialogProc(dialog, WM_COMMAND,
                                                        MAKEWPARAM(IDC_CENTER_LOCATION, 1), 0),
                                       FALSE);
                             // A message that the procedure has no use for is left to the default
                             // handling as well.
                             EXPECT_EQ(ConfigDialogProc(dialog, WM_USER, 0, 0), FALSE);
                         },
                         ExpectEnabled(IDC_NUMBER, true), Click(IDCANCEL)}),
              0);
}

TEST_F(ConfigDialogTest, TypedNumberIsCheckedAndFocusComesBack) {
    // Keys only: the Number field is clicked, emptied and given "0"; Enter presses OK, the
    // warning closes with Enter, the focus is back in the field, Escape cancels.
    EXPECT_EQ(RunDialog("Number=7\r\n", {Click(IDC_NUMBER),
                                         [](HWND) {
                                             // The caret goes to the end first, so that Backspace
                                             // removes the 7 wherever the click had put it.
                                             plat::test::PressKey(VK_END);
                                             plat::test::PressKey(VK_BACK);
                                             plat::test::PressKey('0');
                                         },
                                         [](HWND) { plat::test::PressKey(VK_RETURN); },
                                         ExpectWarning("Number of holes must be 1 - 10"),
                                         [](HWND dialog) {
                                             // Closing the warning must give the focus back to the
                                             // field that had it, so the user can correct the
                                             // number at once.
                                             EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDC_NUMBER));
                                             plat::test::PressKey(VK_ESCAPE);
                                         }}),
              0);
    // Neither the failed OK nor the Escape stored the typed 0.
    EXPECT_EQ(windir_.ReadControlIni(), "[]\r\nNumber=7\r\n");
}

}  // namespace
