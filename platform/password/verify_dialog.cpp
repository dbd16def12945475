// VerifyScreenSavePwd: the password asked for before the full-screen saver may close. A
// refused entry is said in the dialog, which then closes by itself (or at Enter or
// Escape) with 0, so that the saver runs on and the next key asks again.
#include <string>

#include "dialogs/planned_dialog.h"
#include "password/password_dialog.h"

namespace plat::password {
namespace {

constexpr UINT_PTR kNoticeTimer = 1;
// How long a refusal stays on the screen before the dialog closes by itself.
constexpr UINT kNoticeMs = 1500;
constexpr const char* kNoEntry = "No password is taken until it is mended.";

struct VerifyState {
    bool refused = false;  // the refusal is being shown
};

void Refuse(HWND dialog, VerifyState& state, bool damaged) {
    state.refused = true;
    SetDlgItemTextA(dialog, kPasswordEdit, "");
    SayStatus(dialog, damaged ? DamagedFileText(kNoEntry) : "The password is wrong.");
    HWND ok = GetDlgItem(dialog, IDOK);
    dialogs::SetDialogFocus(ok);
    EnableWindow(GetDlgItem(dialog, kPasswordEdit), FALSE);
    SetTimer(dialog, kNoticeTimer, kNoticeMs, nullptr);
}

void Check(HWND dialog, VerifyState& state) {
    const StoredPassword stored = ReadStoredPassword();
    const TypedPassword typed(dialog, kPasswordEdit);
    if (Matches(stored, typed.Text())) {
        EndDialog(dialog, TRUE);
    } else {
        Refuse(dialog, state, stored.state == StoredState::kDamaged);
    }
}

INT_PTR CALLBACK VerifyProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* state = reinterpret_cast<VerifyState*>(GetWindowLongPtrA(dialog, DWLP_USER));
    switch (message) {
        case WM_INITDIALOG:
            SetWindowLongPtrA(dialog, DWLP_USER, lParam);
            if (ReadStoredPassword().state == StoredState::kDamaged) {
                SayStatus(dialog, DamagedFileText(kNoEntry));
            }
            return TRUE;
        case WM_COMMAND:
            if (state == nullptr || HIWORD(wParam) != BN_CLICKED) {
                return FALSE;
            }
            if (LOWORD(wParam) == IDOK && !state->refused) {
                Check(dialog, *state);
            } else if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
                EndDialog(dialog, FALSE);
            } else {
                return FALSE;
            }
            return TRUE;
        case WM_TIMER:
            if (wParam != kNoticeTimer) {
                return FALSE;
            }
            KillTimer(dialog, kNoticeTimer);
            EndDialog(dialog, FALSE);
            return TRUE;
        default:
            return FALSE;
    }
}

}  // namespace

BOOL WINAPI VerifyScreenSavePwd(HWND window) {
    constexpr int kIntroTop = 12;
    constexpr int kRowTop = 52;
    constexpr int kStatusTop = kRowTop + kRowHeight + 4;
    Controls controls;
    controls.push_back(dialogs::PlannedControl(
        "Static",
        U"The screen saver is protected by a password. Type it to close the screen saver.",
        SS_LEFT | SS_NOPREFIX, RECT{kLabelLeft, kIntroTop, kRight, kIntroTop + 32}, -1));
    AddPasswordRow(controls, U"&Password:", kPasswordEdit, kRowTop);
    const int height = AddStatusAndButtons(controls, kStatusTop, 3);
    VerifyState state;
    HWND owner = IsWindow(window) ? window : nullptr;
    const INT_PTR result = RunPasswordDialog(U"Screen Saver", std::move(controls), height, owner,
                                             &VerifyProc, reinterpret_cast<LPARAM>(&state));
    return result == TRUE ? TRUE : FALSE;
}

}  // namespace plat::password
