#include "hole_key_table.h"
#include "hole_settings.h"
#include "resource_ids.h"
#include "saver_module.h"

namespace {

HWND numberEdit;

// A number field and its key, whose table entry holds the range and the warning.
struct RangedField {
    int id;
    HoleKey key;
};

// Checked in this order on OK; only the first failure is reported.
constexpr RangedField kRangedFields[] = {
    {IDC_NUMBER, HOLE_NUMBER},
    {IDC_INTERVAL, HOLE_INTERVAL},
    {IDC_CYCLE, HOLE_CYCLE},
};

UINT ReadNumberField(HWND dialog, int id) {
    return GetDlgItemInt(dialog, id, nullptr, FALSE);
}

void InitDialog(HWND dialog) {
    LoadHoleSettings();
    int style = IDC_RANDOM_STYLE;
    if (holeSettings.type == kSinkHoles) {
        style = IDC_SINK_STYLE;
    } else if (holeSettings.type == kSourceHoles) {
        style = IDC_SOURCE_STYLE;
    }
    CheckRadioButton(dialog, IDC_SINK_STYLE, IDC_RANDOM_STYLE, style);
    CheckRadioButton(
        dialog, IDC_CENTER_LOCATION, IDC_RANDOM_LOCATION,
        holeSettings.location == kCenterLocation ? IDC_CENTER_LOCATION : IDC_RANDOM_LOCATION);
    int size = IDC_RANDOM_SIZE;
    if (holeSettings.size == kSmallCapture) {
        size = IDC_SMALL_SIZE;
    } else if (holeSettings.size == kMediumCapture) {
        size = IDC_MEDIUM_SIZE;
    } else if (holeSettings.size == kLargeCapture) {
        size = IDC_LARGE_SIZE;
    }
    CheckRadioButton(dialog, IDC_SMALL_SIZE, IDC_RANDOM_SIZE, size);
    SetDlgItemInt(dialog, IDC_NUMBER, holeSettings.number, FALSE);
    SetDlgItemInt(dialog, IDC_INTERVAL, holeSettings.interval, FALSE);
    SetDlgItemInt(dialog, IDC_CYCLE, holeSettings.cycle, FALSE);
    CheckDlgButton(dialog, IDC_SHOW, holeSettings.show != 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dialog, IDC_CIRCLATION,
                   holeSettings.circlation != 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dialog, IDC_CLEAR, holeSettings.clear != 0 ? BST_CHECKED : BST_UNCHECKED);
    numberEdit = GetDlgItem(dialog, IDC_NUMBER);
}

bool FieldsInRange(HWND dialog) {
    for (const RangedField& field : kRangedFields) {
        const SettingOption& range = holeKeys[field.key].option;
        const UINT value = ReadNumberField(dialog, field.id);
        if (value < range.low || value > range.high) {
            MessageBoxA(dialog, range.rangeWarning, "Gravwell", MB_ICONWARNING);
            return false;
        }
    }
    return true;
}

bool IsChecked(HWND dialog, int id) {
    return IsDlgButtonChecked(dialog, id) == BST_CHECKED;
}

void ConfirmDialog(HWND dialog) {
    if (!FieldsInRange(dialog)) {
        return;
    }
    if (IsChecked(dialog, IDC_SINK_STYLE)) {
        holeSettings.type = kSinkHoles;
    } else if (IsChecked(dialog, IDC_SOURCE_STYLE)) {
        holeSettings.type = kSourceHoles;
    } else {
        holeSettings.type = kRandomHoles;
    }
    holeSettings.location =
        IsChecked(dialog, IDC_CENTER_LOCATION) ? kCenterLocation : kRandomLocation;
    if (IsChecked(dialog, IDC_SMALL_SIZE)) {
        holeSettings.size = kSmallCapture;
    } else if (IsChecked(dialog, IDC_MEDIUM_SIZE)) {
        holeSettings.size = kMediumCapture;
    } else if (IsChecked(dialog, IDC_LARGE_SIZE)) {
        holeSettings.size = kLargeCapture;
    } else {
        holeSettings.size = kRandomCapture;
    }
    holeSettings.show = IsChecked(dialog, IDC_SHOW) ? 1 : 0;
    holeSettings.number = static_cast<INT>(ReadNumberField(dialog, IDC_NUMBER));
    holeSettings.interval = static_cast<INT>(ReadNumberField(dialog, IDC_INTERVAL));
    holeSettings.cycle = static_cast<INT>(ReadNumberField(dialog, IDC_CYCLE));
    holeSettings.circlation = IsChecked(dialog, IDC_CIRCLATION) ? 1 : 0;
    holeSettings.clear = IsChecked(dialog, IDC_CLEAR) ? 1 : 0;
    SaveHoleSettings();
    EndDialog(dialog, 1);
}

// The record's Circlation follows the auto check box, which toggles itself on the same click.
void FlipCirclation(HWND dialog) {
    holeSettings.circlation = holeSettings.circlation != 0 ? 0 : 1;
    const BOOL enable = holeSettings.circlation != 0 ? TRUE : FALSE;
    EnableWindow(GetDlgItem(dialog, IDC_CLEAR), enable);
    EnableWindow(GetDlgItem(dialog, IDC_CYCLE), enable);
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
        case IDC_CENTER_LOCATION:
            EnableWindow(numberEdit, FALSE);
            return TRUE;
        case IDC_RANDOM_LOCATION:
            EnableWindow(numberEdit, TRUE);
            return TRUE;
        case IDC_CIRCLATION:
            FlipCirclation(dialog);
            return TRUE;
        default:
            return FALSE;
    }
}

BOOL WINAPI RegisterConfigClasses(HINSTANCE) {
    return TRUE;
}
