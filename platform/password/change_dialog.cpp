// PwdChangePasswordA: the new password, typed twice, and the old one first when one is
// set. A wrong old password or a confirmation that differs is said in the dialog, which
// stays open. A damaged password file is replaced only after the user confirms it.
#include <cstring>
#include <string>

#include "kernel/names.h"
#include "kernel/windows_directory.h"
#include "password/password_dialog.h"
#include "w32/kernel.h"

namespace plat::password {
namespace {

constexpr const char* kTitle = "Change Screen Saver Password";

void Store(HWND dialog, const StoredPassword& stored) {
    const TypedPassword typed(dialog, kNewPasswordEdit);
    const TypedPassword confirmed(dialog, kConfirmPasswordEdit);
    if (!typed.Equals(confirmed)) {
        SayStatus(dialog, "The new password and its confirmation differ. Type them again.");
        SetDlgItemTextA(dialog, kConfirmPasswordEdit, "");
        ClearAndFocus(dialog, kNewPasswordEdit);
        return;
    }
    if (stored.state == StoredState::kDamaged &&
        MessageBoxA(dialog,
                    "The password file is damaged or cannot be read. Replace it with the new "
                    "password?",
                    kTitle, MB_YESNO | MB_ICONQUESTION) != IDYES) {
        SayStatus(dialog, "The damaged password file was kept.");
        return;
    }
    if (!StorePassword(typed.Text())) {
        SayStatus(dialog, "The password could not be saved in " + kernel::WindowsDirectory() + "/" +
                              kPasswordFileName + ".");
        return;
    }
    EndDialog(dialog, IDOK);
}

void Change(HWND dialog) {
    // Read again: another program may have changed the file while the dialog was open.
    const StoredPassword stored = ReadStoredPassword();
    if (stored.state == StoredState::kSet) {
        const TypedPassword old(dialog, kOldPasswordEdit);
        if (!Matches(stored, old.Text())) {
            SayStatus(dialog, "The old password is wrong.");
            ClearAndFocus(dialog, kOldPasswordEdit);
            return;
        }
    }
    Store(dialog, stored);
}

INT_PTR CALLBACK ChangeProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            if (reinterpret_cast<const StoredPassword*>(lParam)->state == StoredState::kDamaged) {
                SayStatus(dialog, DamagedFileText(
                                      "OK replaces it with the new password once you confirm."));
            }
            return TRUE;
        case WM_COMMAND:
            if (HIWORD(wParam) != BN_CLICKED) {
                return FALSE;
            }
            if (LOWORD(wParam) == IDOK) {
                Change(dialog);
            } else if (LOWORD(wParam) == IDCANCEL) {
                EndDialog(dialog, IDCANCEL);
            } else {
                return FALSE;
            }
            return TRUE;
        default:
            return FALSE;
    }
}

}  // namespace

DWORD WINAPI PwdChangePasswordA(LPCSTR provider, HWND owner, DWORD, DWORD) {
    if (provider == nullptr || !kernel::NamesEqual(provider, "SCRSAVE")) {
        return ERROR_INVALID_PARAMETER;
    }
    const StoredPassword stored = ReadStoredPassword();
    Controls controls;
    int y = 14;
    if (stored.state == StoredState::kSet) {
        AddPasswordRow(controls, U"&Old password:", kOldPasswordEdit, y);
        y += kRowHeight;
    }
    AddPasswordRow(controls, U"&New password:", kNewPasswordEdit, y);
    y += kRowHeight;
    AddPasswordRow(controls, U"&Confirm new password:", kConfirmPasswordEdit, y);
    y += kRowHeight + 4;
    const int height = AddStatusAndButtons(controls, y, 3);
    HWND parent = IsWindow(owner) ? owner : nullptr;
    const INT_PTR result =
        RunPasswordDialog(std::u32string(kTitle, kTitle + std::strlen(kTitle)), std::move(controls),
                          height, parent, &ChangeProc, reinterpret_cast<LPARAM>(&stored));
    return result == IDOK ? ERROR_SUCCESS : ERROR_CANCELLED;
}

}  // namespace plat::password
