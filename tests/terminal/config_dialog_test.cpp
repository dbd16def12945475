// Dialog 2003 driven through the layer with keys and clicks: the values it shows, what OK
// stores, Cancel, the chooser records and what the layer's choosers make of them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common_dialogs/chooser_ids.h"
#include "config_dialog.h"
#include "config_dialog_run.h"
#include "list_box_driver.h"
#include "platform/picture.h"
#include "platform/test_api.h"
#include "resource_ids.h"
#include "terminal_settings.h"
#include "typing.h"
#include "windows_directory.h"

namespace {

using Step = support::DialogStep;

namespace file_ids = plat::common_dialogs::open_file_ids;
namespace color_ids = plat::common_dialogs::choose_color_ids;
namespace font_ids = plat::common_dialogs::choose_font_ids;

// Font keys of another font than the one the tests choose, each away from what a chosen font
// gives, with the face that the font chooser shows for them.
const std::string kStandingFont =
    "Font Name=Liberation Serif\r\nFont Height=12\r\nFont Width=5\r\nFont Escapement=900\r\n"
    "Font Orientation=900\r\nFont Weight=400\r\nItalic Font=1\r\nFont CharSet=128\r\n"
    "Font Out Precis=3\r\nFont Clip Precis=2\r\nFont Quality=5\r\nFont Family=2\r\n";

HWND FindDialog() {
    return FindWindowA("#32770", "Configlarion");
}

std::string TextOf(HWND window) {
    char buffer[300] = {};
    GetWindowTextA(window, buffer, sizeof buffer);
    return buffer;
}

Step Click(int id) {
    return [id](HWND dialog) { support::ClickControl(dialog, id); };
}

Step SetText(int id, std::string text) {
    return [id, text](HWND dialog) { SetDlgItemTextA(dialog, id, text.c_str()); };
}

Step Press(UINT vk) {
    return [vk](HWND) { plat::test::PressKey(vk); };
}

// A step on the window in front, a chooser over the dialog while one is open.
Step OnChooser(std::function<void(HWND chooser)> action) {
    return [action = std::move(action)](HWND dialog) {
        const HWND chooser = GetForegroundWindow();
        ASSERT_NE(chooser, dialog) << "no chooser in front of the dialog";
        action(chooser);
    };
}

class TerminalDialogTest : public ::testing::Test {
  protected:
    void SetUp() override { terminalSettings = TerminalSettings{}; }
    // The next test starts with the default code page even where it does not reset.
    void TearDown() override {
        unsetenv("SAVER_CODEPAGE");
        plat::test::Reset();
    }

    // Runs the dialog over control.ini holding these lines (no file when empty).
    INT_PTR RunDialog(const std::string& lines, std::vector<Step> steps) {
        if (!lines.empty()) {
            windir_.WriteControlIni("[]\r\n" + lines);
        }
        return support::RunConfigDialog("Configlarion", std::move(steps));
    }

    // The value control.ini holds for key.
    std::string Stored(const char* key) const {
        char value[300] = {};
        GetPrivateProfileStringA("", key, "(missing)", value, sizeof value, "control.ini");
        return value;
    }

    // A folder beside control.ini with two text files and one other, for the file chooser.
    std::string ScriptFolder() const {
        const std::string folder = windir_.Path() + "/Scripts";
        std::filesystem::create_directories(folder);
        for (const char* name : {"Start.txt", "other.TXT", "data.bin"}) {
            std::ofstream(folder + "/" + name) << "!x\r\n";
        }
        return folder;
    }

    support::TemporaryWindowsDirectory windir_;
};

TEST_F(TerminalDialogTest, OpensOnTheStoredValuesWithTheFocusInTheFileName) {
    EXPECT_EQ(RunDialog("File Name=/srv/Scripts/Night Shift.TXT\r\nScroll Speed=4294967295\r\n"
                        "Prompt Wait=0\r\n",
                        {[](HWND dialog) {
                            EXPECT_EQ(TextOf(GetDlgItem(dialog, IDC_FILE_NAME)),
                                      "/srv/Scripts/Night Shift.TXT");
                            EXPECT_EQ(TextOf(GetDlgItem(dialog, IDC_SCROLL_SPEED)), "4294967295");
                            EXPECT_EQ(TextOf(GetDlgItem(dialog, IDC_TYPE_SPEED)), "100");
                            EXPECT_EQ(TextOf(GetDlgItem(dialog, IDC_PROMPT_WAIT)), "0");
                            EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDC_FILE_NAME));
                            EndDialog(dialog, 7);
                        }}),
              7);
}

struct ButtonCase {
    const char* stored;  // the key's line, or "" for none
    int shown;           // the button that is on, or 0 for none
    int clicked;         // a button clicked before OK, or 0
    const char* saved;
};

class TerminalButtonsTest : public TerminalDialogTest {
  protected:
    // Opens the dialog over the case's line, checks which of the buttons is on, clicks as the
    // case says, and checks what OK stores under key.
    void Check(const ButtonCase& c, std::vector<int> buttons, const char* key) {
        SCOPED_TRACE(std::string(c.stored) + " clicked " + std::to_string(c.clicked));
        std::vector<Step> steps = {[&c, buttons](HWND dialog) {
            for (int id : buttons) {
                EXPECT_EQ(IsDlgButtonChecked(dialog, id),
                          static_cast<UINT>(id == c.shown ? BST_CHECKED : BST_UNCHECKED))
                    << id;
            }
        }};
        if (c.clicked != 0) {
            steps.push_back(Click(c.clicked));
        }
        steps.push_back(Click(IDOK));
        EXPECT_EQ(RunDialog(c.stored, steps), 1);
        EXPECT_EQ(Stored(key), c.saved);
    }
};

TEST_F(TerminalButtonsTest, CaretStyleShowsItsButtonAndOkStoresTheButtonsStyle) {
    const ButtonCase cases[] = {
        {"", IDC_VERTICAL_LINE, 0, "0"},
        {"Caret Style=1\r\n", IDC_HORIZONTAL_LINE, 0, "1"},
        {"Caret Style=2\r\n", IDC_BLOCK, 0, "2"},
        {"Caret Style=5\r\n", IDC_BLOCK, 0, "2"},
        {"Caret Style=-1\r\n", IDC_BLOCK, 0, "2"},
        {"Caret Style=5\r\n", IDC_BLOCK, IDC_VERTICAL_LINE, "0"},
        {"Caret Style=0\r\n", IDC_VERTICAL_LINE, IDC_HORIZONTAL_LINE, "1"},
    };
    for (const ButtonCase& c : cases) {
        Check(c, {IDC_VERTICAL_LINE, IDC_HORIZONTAL_LINE, IDC_BLOCK}, "Caret Style");
    }
}

TEST_F(TerminalButtonsTest, ClearScreenShowsTheCheckBoxAndOkStoresZeroOrOne) {
    const ButtonCase cases[] = {
        {"", 0, 0, "0"},
        {"Clear Screen=1\r\n", IDC_CLEAR_SCREEN, 0, "1"},
        {"Clear Screen=1\r\n", IDC_CLEAR_SCREEN, IDC_CLEAR_SCREEN, "0"},
        {"Clear Screen=0\r\n", 0, IDC_CLEAR_SCREEN, "1"},
        // The value goes to the check box as it is; one past its states shows it checked.
        {"Clear Screen=7\r\n", IDC_CLEAR_SCREEN, 0, "1"},
    };
    for (const ButtonCase& c : cases) {
        Check(c, {IDC_CLEAR_SCREEN}, "Clear Screen");
    }
}

TEST_F(TerminalDialogTest, OkStoresEachTimerFieldUnderItsOwnKey) {
    struct TimerCase {
        const char* scroll;  // typed into the three fields
        const char* type;
        const char* prompt;
        const char* stored[3];
    };
    const TimerCase cases[] = {
        {"11", "22 ms", "wait", {"11", "22", "0"}},
        // A minus is no part of an unsigned number: 0, not the value wrapped modulo 2^32, a
        // period of some fifty days.
        {"-1", "-5", " -0", {"0", "0", "0"}},
    };
    for (const TimerCase& c : cases) {
        EXPECT_EQ(
            RunDialog("", {SetText(IDC_SCROLL_SPEED, c.scroll), SetText(IDC_TYPE_SPEED, c.type),
                           SetText(IDC_PROMPT_WAIT, c.prompt), Press(VK_RETURN)}),
            1);
        EXPECT_EQ(Stored("Scroll Speed"), c.stored[0]) << c.scroll;
        EXPECT_EQ(Stored("Type Speed"), c.stored[1]) << c.type;
        EXPECT_EQ(Stored("Prompt Wait"), c.stored[2]) << c.prompt;
    }
}

TEST_F(TerminalDialogTest, OkWithoutBrowseStoresTheTypedPathInItsCase) {
    // The edit takes the focus with its text selected: the letters replace the stored name,
    // and capitals stay capitals.
    EXPECT_EQ(RunDialog("File Name=/old/name.txt\r\n",
                        {[](HWND) { support::TypeText("NightShift"); }, Press(VK_RETURN)}),
              1);
    EXPECT_EQ(Stored("File Name"), "NightShift");
}

TEST_F(TerminalDialogTest, ATypedPathLongerThanTheBufferIsStoredCutTo259Bytes) {
    const std::string longPath = "/" + std::string(300, 'P');
    EXPECT_EQ(RunDialog("", {SetText(IDC_FILE_NAME, longPath), Click(IDOK)}), 1);
    EXPECT_EQ(Stored("File Name"), longPath.substr(0, MAX_PATH - 1));
}

TEST_F(TerminalDialogTest, BrowseStartsFromTheStoredNameNotFromTheTypedOne) {
    const std::string folder = ScriptFolder();
    std::string typed;
    std::vector<std::string> listed;
    EXPECT_EQ(RunDialog("File Name=" + folder + "/Start.txt\r\n",
                        {[](HWND) { support::TypeText("Typed"); }, Click(IDC_BROWSE),
                         OnChooser([&](HWND chooser) {
                             typed = TextOf(GetDlgItem(chooser, file_ids::kNameEdit));
                             listed = support::ListItems(GetDlgItem(chooser, file_ids::kEntryList));
                         }),
                         Press(VK_ESCAPE),
                         [](HWND dialog) {
                             EXPECT_EQ(TextOf(GetDlgItem(dialog, IDC_FILE_NAME)), "Typed")
                                 << "a cancelled Browse leaves the edit as it was";
                             EXPECT_EQ(GetForegroundWindow(), dialog);
                         },
                         Click(IDOK)}),
              1);
    EXPECT_EQ(typed, "Start.txt");
    // The first filter, text files, is in force.
    EXPECT_EQ(listed, (std::vector<std::string>{"[..]", "other.TXT", "Start.txt"}));
    EXPECT_EQ(Stored("File Name"), "Typed");
}

TEST_F(TerminalDialogTest, ANameChosenWithBrowseIsShownAndStoredOnOk) {
    const std::string folder = ScriptFolder();
    // A name without an extension takes the default one, "TXT".
    EXPECT_EQ(RunDialog("File Name=" + folder + "/Start.txt\r\n",
                        {Click(IDC_BROWSE), OnChooser([](HWND chooser) {
                             SetDlgItemTextA(chooser, file_ids::kNameEdit, "");
                             support::TypeText("Fresh");
                             plat::test::PressKey(VK_RETURN);
                         }),
                         [&](HWND dialog) {
                             EXPECT_EQ(TextOf(GetDlgItem(dialog, IDC_FILE_NAME)),
                                       folder + "/Fresh.TXT");
                         },
                         Click(IDOK)}),
              1);
    EXPECT_EQ(Stored("File Name"), folder + "/Fresh.TXT");
}

TEST_F(TerminalDialogTest, TheFileChooserShowsTheJapaneseFilterOnAJapaneseSystem) {
    setenv("SAVER_CODEPAGE", "932", 1);
    std::vector<std::string> filters;
    RunDialog("", {Click(IDC_BROWSE), OnChooser([&](HWND chooser) {
                       HWND combo = GetDlgItem(chooser, file_ids::kFilterCombo);
                       const auto count = SendMessageA(combo, CB_GETCOUNT, 0, 0);
                       for (LRESULT i = 0; i < count; ++i) {
                           char text[64] = {};
                           SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(i),
                                        reinterpret_cast<LPARAM>(text));
                           filters.emplace_back(text);
                       }
                       plat::test::PressKey(VK_ESCAPE);
                   }),
                   Press(VK_ESCAPE)});
    EXPECT_EQ(filters,
              (std::vector<std::string>{"\xC3\xB7\xBD\xC4 \xCC\xA7\xB2\xD9 (*.TXT)",
                                        "\x82\xB7\x82\xD7\x82\xC4\x82\xCC\xCC\xA7\xB2\xD9 (*.*)"}));
}

TEST_F(TerminalDialogTest, CancelAndEscapeWriteNothing) {
    const std::string folder = ScriptFolder();
    const std::string standing = "File Name=" + folder + "/Start.txt\r\nCaret Style=1\r\n";
    const std::vector<Step> changes = {
        [](HWND) { support::TypeText("Typed"); },
        SetText(IDC_SCROLL_SPEED, "9"),
        Click(IDC_BLOCK),
        Click(IDC_CLEAR_SCREEN),
        Click(IDC_BROWSE),
        OnChooser([](HWND) { plat::test::PressKey(VK_RETURN); }),
    };
    std::vector<Step> cancel = changes;
    cancel.push_back(Click(IDCANCEL));
    EXPECT_EQ(RunDialog(standing, cancel), 0);
    EXPECT_EQ(windir_.ReadControlIni(), "[]\r\n" + standing);
    std::vector<Step> escape = changes;
    escape.push_back(Press(VK_ESCAPE));
    EXPECT_EQ(RunDialog(standing, escape), 0);
    EXPECT_EQ(windir_.ReadControlIni(), "[]\r\n" + standing);
    std::filesystem::remove(windir_.Path() + "/control.ini");
    EXPECT_EQ(RunDialog("", {Click(IDCANCEL)}), 0);
    EXPECT_EQ(windir_.ReadControlIni(), "(missing)");
}

TEST_F(TerminalDialogTest, OkWritesTheTwentyKeysInTheirSaveOrder) {
    EXPECT_EQ(RunDialog("", {Press(VK_RETURN)}), 1);
    EXPECT_EQ(windir_.ReadControlIni(),
              "[]\r\nFile Name=\r\nScroll Speed=1000\r\nType Speed=100\r\nPrompt Wait=500\r\n"
              "Font Name=System\r\nFont Height=0\r\nFont Width=0\r\nFont Escapement=0\r\n"
              "Font Orientation=0\r\nFont Weight=400\r\nItalic Font=0\r\nFont CharSet=1\r\n"
              "Font Out Precis=0\r\nFont Clip Precis=0\r\nFont Quality=1\r\nFont Family=0\r\n"
              "Background=0\r\nForeground=0\r\nClear Screen=0\r\nCaret Style=0\r\n");
}

TEST_F(TerminalDialogTest, OtherCommandsLeaveTheDialogOpen) {
    EXPECT_EQ(RunDialog("", {[](HWND dialog) {
                                 // An edit's change notification, and OK with a code.
                                 EXPECT_EQ(SendMessageA(dialog, WM_COMMAND,
                                                        MAKEWPARAM(IDC_FILE_NAME, EN_CHANGE), 0),
                                           FALSE);
                                 SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, 1), 0);
                                 EXPECT_EQ(FindDialog(), dialog);
                             },
                             Press(VK_ESCAPE)}),
              0);
    EXPECT_EQ(windir_.ReadControlIni(), "(missing)");
}

// The colour chooser as the record's flags open it: on the colour being edited, with the
// custom-colour part closed and not openable. A click on the third swatch of the second row
// of the basic colours (eight to a row, six rows) and Enter choose that swatch's colour, as the
// screen shows it, into shown.
Step ChooseABasicColour(COLORREF& shown) {
    return OnChooser([&shown](HWND chooser) {
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(chooser, color_ids::kDefineButton)));
        const HWND red = GetDlgItem(chooser, color_ids::kRedField);
        EXPECT_TRUE(red == nullptr || !IsWindowVisible(red)) << "the custom-colour part is open";
        RECT grid{};
        GetWindowRect(GetDlgItem(chooser, color_ids::kBasicGrid), &grid);
        const int x = grid.left + (grid.right - grid.left) * 5 / 16;
        const int y = grid.top + (grid.bottom - grid.top) * 3 / 12;
        const plat::Pixel pixel = plat::test::ReadScreen().At(x, y);
        shown = RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
        plat::test::Click(x, y);
        plat::test::PressKey(VK_RETURN);
    });
}

TEST_F(TerminalDialogTest, AColourChosenForTheForegroundIsStoredOnOkAndACancelledOneIsNot) {
    COLORREF shown = 0;
    EXPECT_EQ(RunDialog("Foreground=16777215\r\nBackground=8388608\r\n",
                        {Click(IDC_FOREGROUND), ChooseABasicColour(shown), Click(IDC_BACKGROUND),
                         OnChooser([](HWND) { plat::test::PressKey(VK_ESCAPE); }), Click(IDOK)}),
              1);
    EXPECT_NE(shown, 0xFFFFFFu) << "the swatch was white";
    EXPECT_EQ(Stored("Foreground"), std::to_string(shown));
    EXPECT_EQ(Stored("Background"), "8388608");
}

TEST_F(TerminalDialogTest, TheColourChooserStartsOnTheColourBeingEdited) {
    // Colours that are no basic colour: Enter in each chooser gives back where it started.
    EXPECT_EQ(
        RunDialog("Foreground=1193046\r\nBackground=6636321\r\n",
                  {Click(IDC_FOREGROUND), OnChooser([](HWND) { plat::test::PressKey(VK_RETURN); }),
                   Click(IDC_BACKGROUND), OnChooser([](HWND) { plat::test::PressKey(VK_RETURN); }),
                   [](HWND) {
                       EXPECT_EQ(chooseColorRecord.rgbResult, 6636321u);
                       EXPECT_EQ(terminalSettings.foreground, 1193046u);
                   },
                   Click(IDOK)}),
        1);
    EXPECT_EQ(Stored("Foreground"), "1193046");
    EXPECT_EQ(Stored("Background"), "6636321");
}

// Change Font, then in the chooser Liberation Mono, Bold, 20 points and OK; the chooser first
// shows the stored font (face, style, and 12 pixels as 9 points), and what it wrote into the
// record is kept in chosen.
std::vector<Step> ChooseLiberationMonoBold20(LOGFONTA& chosen) {
    return {Click(IDC_CHANGE_FONT),
            OnChooser([](HWND chooser) {
                EXPECT_EQ(support::SelectedListItem(GetDlgItem(chooser, font_ids::kFamilyList)),
                          "Liberation Serif");
                EXPECT_EQ(support::SelectedListItem(GetDlgItem(chooser, font_ids::kStyleList)),
                          "Italic");
                EXPECT_EQ(TextOf(GetDlgItem(chooser, font_ids::kSizeField)), "9");
                support::ClickListItem(GetDlgItem(chooser, font_ids::kFamilyList),
                                       "Liberation Mono");
            }),
            OnChooser([](HWND chooser) {
                support::ClickListItem(GetDlgItem(chooser, font_ids::kStyleList), "Bold");
            }),
            OnChooser([](HWND chooser) {
                support::ClickListItem(GetDlgItem(chooser, font_ids::kSizeList), "20");
            }),
            OnChooser([](HWND) { plat::test::PressKey(VK_RETURN); }),
            [&chosen](HWND dialog) {
                EXPECT_EQ(GetForegroundWindow(), dialog) << "the font chooser is still open";
                chosen = terminalSettings.font;
            }};
}

TEST_F(TerminalDialogTest, AChosenFontThenCancelKeepsTheOldFontKeys) {
    LOGFONTA chosen{};
    std::vector<Step> steps = ChooseLiberationMonoBold20(chosen);
    steps.push_back(Click(IDCANCEL));
    EXPECT_EQ(RunDialog(kStandingFont, steps), 0);
    EXPECT_STREQ(chosen.lfFaceName, "Liberation Mono") << "the chooser did not write the record";
    EXPECT_EQ(windir_.ReadControlIni(), "[]\r\n" + kStandingFont);
}

TEST_F(TerminalDialogTest, AChosenFontThenOkWritesAllTwelveFontKeys) {
    LOGFONTA chosen{};
    std::vector<Step> steps = ChooseLiberationMonoBold20(chosen);
    steps.push_back(Click(IDOK));
    EXPECT_EQ(RunDialog(kStandingFont, steps), 1);
    // What the clicks chose: 20 points are 27 pixels of character height on the 96-dpi screen.
    EXPECT_EQ(Stored("Font Name"), "Liberation Mono");
    EXPECT_EQ(Stored("Font Height"), "27");
    EXPECT_EQ(Stored("Font Weight"), "700");
    EXPECT_EQ(Stored("Italic Font"), "0");
    // Every other key is the chosen font's, as the chooser wrote it into the record.
    EXPECT_EQ(Stored("Font Width"), std::to_string(chosen.lfWidth));
    EXPECT_EQ(Stored("Font Escapement"), std::to_string(chosen.lfEscapement));
    EXPECT_EQ(Stored("Font Orientation"), std::to_string(chosen.lfOrientation));
    EXPECT_EQ(Stored("Font CharSet"), std::to_string(chosen.lfCharSet));
    EXPECT_EQ(Stored("Font Out Precis"), std::to_string(chosen.lfOutPrecision));
    EXPECT_EQ(Stored("Font Clip Precis"), std::to_string(chosen.lfClipPrecision));
    EXPECT_EQ(Stored("Font Quality"), std::to_string(chosen.lfQuality));
    EXPECT_EQ(Stored("Font Family"), std::to_string(chosen.lfPitchAndFamily));
    // None of the twelve kept its standing value.
    for (const char* key : {"Font Name", "Font Height", "Font Width", "Font Escapement",
                            "Font Orientation", "Font Weight", "Italic Font", "Font CharSet",
                            "Font Out Precis", "Font Clip Precis", "Font Quality", "Font Family"}) {
        const std::string standing = std::string(key) + "=" + Stored(key) + "\r\n";
        EXPECT_EQ(kStandingFont.find(standing), std::string::npos) << key << " kept its value";
    }
}

// The three records as the dialog fills them on opening; every field not named is 0.
TEST_F(TerminalDialogTest, TheChooserRecordsAreFilledOnOpening) {
    RunDialog("", {[](HWND dialog) {
                  const OPENFILENAMEA& f = openFileRecord;
                  EXPECT_EQ(f.lStructSize, OPENFILENAME_SIZE_VERSION_400A);
                  EXPECT_EQ(f.hwndOwner, dialog);
                  EXPECT_EQ(f.hInstance, nullptr);
                  ASSERT_NE(f.lpstrFilter, nullptr);
                  const char filter[] =
                      "\xC3\xB7\xBD\xC4 \xCC\xA7\xB2\xD9 (*.TXT)\0*.TXT\0"
                      "\x82\xB7\x82\xD7\x82\xC4\x82\xCC\xCC\xA7\xB2\xD9 (*.*)\0*.*\0";
                  EXPECT_EQ(std::memcmp(f.lpstrFilter, filter, sizeof filter), 0);
                  EXPECT_EQ(f.lpstrCustomFilter, nullptr);
                  EXPECT_EQ(f.nMaxCustFilter, 0u);
                  EXPECT_EQ(f.nFilterIndex, 1u);
                  EXPECT_EQ(f.lpstrFile, terminalSettings.fileName);
                  EXPECT_EQ(f.nMaxFile, static_cast<DWORD>(MAX_PATH));
                  EXPECT_EQ(f.lpstrFileTitle, nullptr);
                  EXPECT_EQ(f.nMaxFileTitle, 0u);
                  EXPECT_EQ(f.lpstrInitialDir, nullptr);
                  EXPECT_EQ(f.lpstrTitle, nullptr);
                  EXPECT_EQ(f.Flags, 0u);
                  EXPECT_EQ(f.nFileOffset, 0);
                  EXPECT_EQ(f.nFileExtension, 0);
                  EXPECT_STREQ(f.lpstrDefExt, "TXT");
                  EXPECT_EQ(f.lCustData, 0);
                  EXPECT_EQ(f.lpfnHook, nullptr);
                  EXPECT_EQ(f.lpTemplateName, nullptr);

                  const CHOOSECOLORA& c = chooseColorRecord;
                  EXPECT_EQ(c.lStructSize, sizeof(CHOOSECOLORA));
                  EXPECT_EQ(c.hwndOwner, dialog);
                  EXPECT_EQ(c.hInstance, nullptr);
                  EXPECT_EQ(c.rgbResult, 0u);
                  EXPECT_EQ(c.lpCustColors, customColors);
                  EXPECT_EQ(c.Flags, 5u);
                  EXPECT_EQ(c.lCustData, 0);
                  EXPECT_EQ(c.lpfnHook, nullptr);
                  EXPECT_EQ(c.lpTemplateName, nullptr);

                  const CHOOSEFONTA& t = chooseFontRecord;
                  EXPECT_EQ(t.lStructSize, sizeof(CHOOSEFONTA));
                  EXPECT_EQ(t.hwndOwner, dialog);
                  EXPECT_EQ(t.hDC, nullptr);
                  EXPECT_EQ(t.lpLogFont, &terminalSettings.font);
                  EXPECT_EQ(t.iPointSize, 0);
                  EXPECT_EQ(t.Flags, 0x41u);
                  EXPECT_EQ(t.rgbColors, 0u);
                  EXPECT_EQ(t.lCustData, 0);
                  EXPECT_EQ(t.lpfnHook, nullptr);
                  EXPECT_EQ(t.lpTemplateName, nullptr);
                  EXPECT_EQ(t.hInstance, nullptr);
                  EXPECT_EQ(t.lpszStyle, nullptr);
                  EXPECT_EQ(t.nFontType, 0x2000);
                  EXPECT_EQ(t.nSizeMin, 0);
                  EXPECT_EQ(t.nSizeMax, 0);
                  EndDialog(dialog, 0);
              }});
}

}  // namespace
