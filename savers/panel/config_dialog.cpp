#include "panel_settings.h"
#include "resource_ids.h"
#include "saver_module.h"

namespace {

void InitDialog(HWND dialog) {
    LoadPanelSettings();
    SetDlgItemInt(dialog, IDC_CELL_SIZE, static_cast<UINT>(panelSettings.cellSize), FALSE);
    SetDlgItemInt(dialog, IDC_FLIP_PERIOD, static_cast<UINT>(panelSettings.flipPeriod), FALSE);
}

// No range check: text that does not convert reads as 0, which is saved like any value.
void ConfirmDialog(HWND dialog) {
    panelSettings.cellSize = static_cast<INT>(GetDlgItemInt(dialog, IDC_CELL_SIZE, nullptr, FALSE));
    panelSettings.flipPeriod =
        static_cast<INT>(GetDlgItemInt(dialog, IDC_FLIP_PERIOD, nullptr, FALSE));
    SavePanelSettings();
    EndDialog(dialog, 1);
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
        default:
            return FALSE;
    }
}

BOOL WINAPI RegisterConfigClasses(HINSTANCE) {
    return TRUE;
}
