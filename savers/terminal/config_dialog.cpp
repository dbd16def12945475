#include <cstddef>

#include "config_dialog.h"
#include "resource_ids.h"
#include "saver_module.h"
#include "terminal_settings.h"

COLORREF customColors[16];
OPENFILENAMEA openFileRecord;
CHOOSECOLORA chooseColorRecord;
CHOOSEFONTA chooseFontRecord;

namespace {

// The open-file record without the fields that newer systems added at its end, which every
// system's chooser takes.
constexpr DWORD kOpenFileRecordSize = offsetof(OPENFILENAMEA, lpTemplateName) + sizeof(LPCSTR);

#if defined(_WIN32) && !defined(_WIN64)
static_assert(kOpenFileRecordSize == 76);
static_assert(sizeof(CHOOSECOLORA) == 36);
static_assert(sizeof(CHOOSEFONTA) == 60);
#endif

// Code page 932 pairs of a display text and a pattern, closed by an empty text: "text file
// (*.TXT)" in half-width katakana, then "all files (*.*)".
constexpr char kScriptFilter[] =
    "\xC3\xB7\xBD\xC4 \xCC\xA7\xB2\xD9 (*.TXT)\0"
    "*.TXT\0"
    "\x82\xB7\x82\xD7\x82\xC4\x82\xCC\xCC\xA7\xB2\xD9 (*.*)\0"
    "*.*\0";

constexpr UINT kFileNameChars = MAX_PATH - 1;

void FillChooserRecords(HWND dialog) {
    openFileRecord = {};
    openFileRecord.lStructSize = kOpenFileRecordSize;
    openFileRecord.hwndOwner = dialog;
    openFileRecord.lpstrFilter = kScriptFilter;
    openFileRecord.nFilterIndex = 1;
    openFileRecord.lpstrFile = terminalSettings.fileName;
    openFileRecord.nMaxFile = MAX_PATH;
    openFileRecord.lpstrDefExt = "TXT";

    chooseFontRecord = {};
    chooseFontRecord.lStructSize = sizeof chooseFontRecord;
    chooseFontRecord.hwndOwner = dialog;
    chooseFontRecord.lpLogFont = &terminalSettings.font;
    chooseFontRecord.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT;
    chooseFontRecord.nFontType = SCREEN_FONTTYPE;

    chooseColorRecord = {};
    chooseColorRecord.lStructSize = sizeof chooseColorRecord;
    chooseColorRecord.hwndOwner = dialog;
    chooseColorRecord.lpCustColors = customColors;
    // 5: start on the colour being edited, with the custom-colour part closed and not openable.
    chooseColorRecord.Flags = CC_RGBINIT | CC_PREVENTFULLOPEN;
}

int CaretButton(INT style) {
    switch (style) {
        case kVerticalLineCaret:
            return IDC_VERTICAL_LINE;
        case kHorizontalLineCaret:
            return IDC_HORIZONTAL_LINE;
        default:
            return IDC_BLOCK;
    }
}

void InitDialog(HWND dialog) {
    LoadTerminalSettings();
    FillChooserRecords(dialog);
    SetDlgItemTextA(dialog, IDC_FILE_NAME, terminalSettings.fileName);
    SetDlgItemInt(dialog, IDC_SCROLL_SPEED, terminalSettings.scrollSpeed, FALSE);
    SetDlgItemInt(dialog, IDC_TYPE_SPEED, terminalSettings.typeSpeed, FALSE);
    SetDlgItemInt(dialog, IDC_PROMPT_WAIT, terminalSettings.promptWait, FALSE);
    CheckRadioButton(dialog, IDC_VERTICAL_LINE, IDC_BLOCK,
                     CaretButton(terminalSettings.caretStyle));
    CheckDlgButton(dialog, IDC_CLEAR_SCREEN, static_cast<UINT>(terminalSettings.clearScreen));
}

bool IsChecked(HWND dialog, int id) {
    return IsDlgButtonChecked(dialog, id) == BST_CHECKED;
}

void ConfirmDialog(HWND dialog) {
    GetDlgItemTextA(dialog, IDC_FILE_NAME, terminalSettings.fileName, kFileNameChars + 1);
    terminalSettings.scrollSpeed = GetDlgItemInt(dialog, IDC_SCROLL_SPEED, nullptr, FALSE);
    terminalSettings.typeSpeed = GetDlgItemInt(dialog, IDC_TYPE_SPEED, nullptr, FALSE);
    terminalSettings.promptWait = GetDlgItemInt(dialog, IDC_PROMPT_WAIT, nullptr, FALSE);
    if (IsChecked(dialog, IDC_VERTICAL_LINE)) {
        terminalSettings.caretStyle = kVerticalLineCaret;
    } else if (IsChecked(dialog, IDC_HORIZONTAL_LINE)) {
        terminalSettings.caretStyle = kHorizontalLineCaret;
    } else {
        terminalSettings.caretStyle = kBlockCaret;
    }
    terminalSettings.clearScreen = IsChecked(dialog, IDC_CLEAR_SCREEN) ? 1 : 0;
    SaveTerminalSettings();
    EndDialog(dialog, 1);
}

// The chooser starts from the stored name, not from what was typed into the edit since, and
// writes the chosen path straight into the record.
void Browse(HWND dialog) {
    if (GetOpenFileNameA(&openFileRecord)) {
        SetDlgItemTextA(dialog, IDC_FILE_NAME, terminalSettings.fileName);
    }
}

void ChooseColour(COLORREF& colour) {
    chooseColorRecord.rgbResult = colour;
    if (ChooseColorA(&chooseColorRecord)) {
        colour = chooseColorRecord.rgbResult;
    }
}

}  // namespace

INT_PTR CALLBACK ConfigDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) {
        InitDialog(dialog);
        return TRUE;
    }
    if (message != WM_COMMAND) {
        return FALSE;
    }
    // The whole wParam is compared, so only button clicks (notification code 0) match.
    switch (wParam) {
        case IDOK:
            ConfirmDialog(dialog);
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, 0);
            return TRUE;
        case IDC_BROWSE:
            Browse(dialog);
            return TRUE;
        case IDC_FOREGROUND:
            ChooseColour(terminalSettings.foreground);
            return TRUE;
        case IDC_BACKGROUND:
            ChooseColour(terminalSettings.background);
            return TRUE;
        case IDC_CHANGE_FONT:
            ChooseFontA(&chooseFontRecord);
            return TRUE;
        default:
            return FALSE;
    }
}

BOOL WINAPI RegisterConfigClasses(HINSTANCE) {
    return TRUE;
}
