// The dialog keyboard on IDD_LAYOUT. Its controls in order: label "&Name", edit 10,
// group box "Kind" (group start), radio buttons 21 "&Alpha", 22 "&Beta", 23 "Gamm&a",
// check box 30 "&Check" (group start), OK 1 (default, group start), "&Stop" 2 (IDCANCEL).
// Tab stops: 10, 21, 22, 23, 30, 1, 2. WM_INITDIALOG returns TRUE: the focus starts on 10.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dialog_driver.h"
#include "dialog_ids.h"
#include "platform/test_api.h"

namespace dialog_test {
namespace {

using Keys = std::function<void()>;

void Press(UINT vk) {
    plat::test::PressKey(vk);
}
void Alt(UINT vk) {
    PressWith(VK_MENU, vk);
}
void Shift(UINT vk) {
    PressWith(VK_SHIFT, vk);
}

struct KeyCase {
    std::string name;
    Keys keys;
    int focusId;                // the control with the focus afterwards
    std::vector<WORD> clicked;  // BN_CLICKED commands, in order
    UINT checkedRadio;          // 0: none of 21..23
    UINT checkBox;              // state of 30
};

std::ostream& operator<<(std::ostream& out, const KeyCase& c) {
    return out << c.name;
}

class DialogKeyboardTest : public ::testing::TestWithParam<KeyCase> {
  protected:
    void SetUp() override { plat::test::Reset(); }
};

TEST_P(DialogKeyboardTest, MovesTheFocusAndClicksAsADialogDoes) {
    const KeyCase& c = GetParam();
    int focusId = 0;
    UINT radio = 0;
    UINT check = 0;
    const DialogRun run =
        RunDialog(IDD_LAYOUT, {[&](HWND) { c.keys(); },
                               [&](HWND dialog) {
                                   focusId = GetDlgCtrlID(GetFocus());
                                   for (int id : {IDC_ALPHA, IDC_BETA, IDC_GAMMA}) {
                                       if (IsDlgButtonChecked(dialog, id)) {
                                           radio = static_cast<UINT>(id);
                                       }
                                   }
                                   check = IsDlgButtonChecked(dialog, IDC_CHECK);
                                   EndDialog(dialog, 0);
                               }});
    EXPECT_EQ(focusId, c.focusId);
    EXPECT_EQ(ClickedIds(run), c.clicked);
    EXPECT_EQ(radio, c.checkedRadio);
    EXPECT_EQ(check, c.checkBox);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, DialogKeyboardTest,
    ::testing::Values(
        KeyCase{"StartsOnTheFirstTabStop", [] {}, IDC_NAME, {}, 0, 0},
        KeyCase{"TabGoesToTheNextTabStop", [] { Press(VK_TAB); }, IDC_ALPHA, {}, 0, 0},
        KeyCase{"TabSkipsTheGroupBox",
                [] {
                    Press(VK_TAB);
                    Press(VK_TAB);
                },
                IDC_BETA,
                {},
                0,
                0},
        KeyCase{"TabWrapsToTheFirst",
                [] {
                    for (int i = 0; i < 7; ++i) {
                        Press(VK_TAB);
                    }
                },
                IDC_NAME,
                {},
                0,
                0},
        KeyCase{"ShiftTabWrapsToTheLast", [] { Shift(VK_TAB); }, IDCANCEL, {}, 0, 0},
        KeyCase{"ArrowClicksTheAutoRadioItReaches",
                [] {
                    Press(VK_TAB);
                    Press(VK_RIGHT);
                },
                IDC_BETA,
                {IDC_BETA},
                IDC_BETA,
                0},
        KeyCase{"ArrowsWrapWithinTheGroupPastTheGroupBox",
                [] {
                    Press(VK_TAB);
                    Press(VK_DOWN);
                    Press(VK_DOWN);
                    Press(VK_DOWN);
                },
                IDC_ALPHA,
                {IDC_BETA, IDC_GAMMA, IDC_ALPHA},
                IDC_ALPHA,
                0},
        KeyCase{"LeftFromTheFirstWrapsToTheLast",
                [] {
                    Press(VK_TAB);
                    Press(VK_LEFT);
                },
                IDC_GAMMA,
                {IDC_GAMMA},
                IDC_GAMMA,
                0},
        KeyCase{"ArrowsStayInAGroupOfOne",
                [] {
                    for (int i = 0; i < 4; ++i) {
                        Press(VK_TAB);
                    }
                    Press(VK_DOWN);
                },
                IDC_CHECK,
                {},
                0,
                0},
        KeyCase{"SpaceTogglesTheFocusedCheckBox",
                [] {
                    for (int i = 0; i < 4; ++i) {
                        Press(VK_TAB);
                    }
                    Press(VK_SPACE);
                },
                IDC_CHECK,
                {IDC_CHECK},
                0,
                BST_CHECKED},
        KeyCase{
            "AltLetterClicksTheCheckBox", [] { Alt('C'); }, IDC_CHECK, {IDC_CHECK}, 0, BST_CHECKED},
        KeyCase{"AltLetterChecksARadioButton", [] { Alt('B'); }, IDC_BETA, {IDC_BETA}, IDC_BETA, 0},
        KeyCase{"AltLetterOfALabelFocusesTheControlAfterIt",
                [] {
                    Press(VK_TAB);
                    Alt('N');
                },
                IDC_NAME,
                {},
                0,
                0},
        KeyCase{"ALetterOnAButtonIsItsMnemonic",
                [] {
                    Shift(VK_TAB);
                    Press('C');
                },
                IDC_CHECK,
                {IDC_CHECK},
                0,
                BST_CHECKED},
        KeyCase{"ALetterInAnEditIsText", [] { Press('C'); }, IDC_NAME, {}, 0, 0}));

class DialogCommandKeysTest : public ::testing::Test {
  protected:
    void SetUp() override { plat::test::Reset(); }
};

TEST_F(DialogCommandKeysTest, EnterClicksTheDefaultButtonWhenTheFocusIsNoPushButton) {
    const DialogRun run = RunDialog(IDD_LAYOUT, {[](HWND) { Press(VK_RETURN); }});
    EXPECT_EQ(run.result, IDOK);
    EXPECT_EQ(ClickedIds(run), (std::vector<WORD>{IDOK}));
}

// The button type of a control's style.
DWORD ButtonType(HWND dialog, int id) {
    return static_cast<DWORD>(GetWindowLongA(GetDlgItem(dialog, id), GWL_STYLE)) & BS_TYPEMASK;
}

TEST_F(DialogCommandKeysTest, TheDefaultButtonLooksDefaultUnlessAnotherPushButtonHasTheFocus) {
    // The focus starts in an edit whose style has a push button's low bits; then Shift+Tab
    // takes it to Stop, and Shift+Tab again to OK.
    std::vector<std::vector<DWORD>> types;
    auto look = [&types](HWND dialog) {
        types.push_back({ButtonType(dialog, IDOK), ButtonType(dialog, IDCANCEL)});
    };
    RunDialog(IDD_LAYOUT, {look, [](HWND) { Shift(VK_TAB); }, look, [](HWND) { Shift(VK_TAB); },
                           look, [](HWND) { Press(VK_ESCAPE); }});
    const std::vector<std::vector<DWORD>> expected = {{BS_DEFPUSHBUTTON, BS_PUSHBUTTON},
                                                      {BS_PUSHBUTTON, BS_DEFPUSHBUTTON},
                                                      {BS_DEFPUSHBUTTON, BS_PUSHBUTTON}};
    EXPECT_EQ(types, expected);
}

TEST_F(DialogCommandKeysTest, EnterClicksTheFocusedPushButton) {
    const DialogRun run =
        RunDialog(IDD_LAYOUT, {[](HWND) { Shift(VK_TAB); }, [](HWND) { Press(VK_RETURN); }});
    EXPECT_EQ(run.result, IDCANCEL);
}

TEST_F(DialogCommandKeysTest, SpaceClicksTheFocusedPushButton) {
    const DialogRun run =
        RunDialog(IDD_LAYOUT, {[](HWND) { Shift(VK_TAB); }, [](HWND) { Press(VK_SPACE); }});
    EXPECT_EQ(run.result, IDCANCEL);
}

TEST_F(DialogCommandKeysTest, EscapeIsCancel) {
    const DialogRun run = RunDialog(IDD_LAYOUT, {[](HWND) { Press(VK_ESCAPE); }});
    EXPECT_EQ(run.result, IDCANCEL);
    EXPECT_EQ(ClickedIds(run), (std::vector<WORD>{IDCANCEL}));
}

TEST_F(DialogCommandKeysTest, AltLetterClicksAPushButton) {
    const DialogRun run = RunDialog(IDD_LAYOUT, {[](HWND) { Alt('S'); }});
    EXPECT_EQ(run.result, IDCANCEL);
}

TEST_F(DialogCommandKeysTest, TabReachesARadioGroupAtItsCheckedButton) {
    std::vector<int> visited;
    LONG alphaStyle = 0;
    RunDialog(IDD_LAYOUT, {[&](HWND dialog) {
                               CheckRadioButton(dialog, IDC_ALPHA, IDC_GAMMA, IDC_BETA);
                               alphaStyle =
                                   GetWindowLongA(GetDlgItem(dialog, IDC_ALPHA), GWL_STYLE);
                           },
                           [&](HWND) { Press(VK_TAB); },
                           [&](HWND) {
                               visited.push_back(GetDlgCtrlID(GetFocus()));
                               Press(VK_TAB);
                           },
                           [&](HWND dialog) {
                               visited.push_back(GetDlgCtrlID(GetFocus()));
                               EndDialog(dialog, 0);
                           }});
    // Unchecking a radio button takes its tab stop away; checking one gives it.
    EXPECT_EQ(alphaStyle & WS_TABSTOP, 0);
    EXPECT_EQ(visited, (std::vector<int>{IDC_BETA, IDC_CHECK}));
}

TEST_F(DialogCommandKeysTest, TabSkipsADisabledControl) {
    int focusId = 0;
    RunDialog(IDD_LAYOUT, {[](HWND dialog) { EnableWindow(GetDlgItem(dialog, IDC_ALPHA), FALSE); },
                           [](HWND) { Press(VK_TAB); },
                           [&](HWND dialog) {
                               focusId = GetDlgCtrlID(GetFocus());
                               EndDialog(dialog, 0);
                           }});
    EXPECT_EQ(focusId, IDC_BETA);
}

TEST_F(DialogCommandKeysTest, ADisabledControlTakesNoClick) {
    UINT check = 7;
    RunDialog(IDD_LAYOUT, {[](HWND dialog) {
                               EnableWindow(GetDlgItem(dialog, IDC_CHECK), FALSE);
                               RECT r{};
                               GetWindowRect(GetDlgItem(dialog, IDC_CHECK), &r);
                               plat::test::Click(r.left + 3, r.top + 3);
                           },
                           [&](HWND dialog) {
                               check = IsDlgButtonChecked(dialog, IDC_CHECK);
                               EndDialog(dialog, 0);
                           }});
    EXPECT_EQ(check, BST_UNCHECKED);
}

TEST_F(DialogCommandKeysTest, AClickTogglesAnEnabledCheckBox) {
    UINT check = 7;
    const DialogRun run =
        RunDialog(IDD_LAYOUT, {[](HWND dialog) {
                                   RECT r{};
                                   GetWindowRect(GetDlgItem(dialog, IDC_CHECK), &r);
                                   plat::test::Click(r.left + 3, r.top + 3);
                               },
                               [&](HWND dialog) {
                                   check = IsDlgButtonChecked(dialog, IDC_CHECK);
                                   EndDialog(dialog, 0);
                               }});
    EXPECT_EQ(check, BST_CHECKED);
    EXPECT_EQ(ClickedIds(run), (std::vector<WORD>{IDC_CHECK}));
}

}  // namespace
}  // namespace dialog_test
