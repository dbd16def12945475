#include "password/password_dialog.h"

#include <cstring>
#include <string>

#include "dialogs/planned_dialog.h"
#include "kernel/windows_directory.h"
#include "kernel/wipe.h"

namespace plat::password {

TypedPassword::TypedPassword(HWND dialog, int id) {
    GetDlgItemTextA(dialog, id, bytes_, static_cast<int>(sizeof bytes_));
}

TypedPassword::~TypedPassword() {
    kernel::WipeMemory(bytes_, sizeof bytes_);
}

bool TypedPassword::Equals(const TypedPassword& other) const {
    return std::strcmp(bytes_, other.bytes_) == 0;
}

void AddPasswordRow(Controls& controls, std::u32string label, int id, int y) {
    controls.push_back(dialogs::PlannedControl("Static", std::move(label), SS_LEFT,
                                               RECT{kLabelLeft, y + 4, kEditLeft - 6, y + 20}, -1));
    controls.push_back(dialogs::PlannedControl(
        "Edit", U"", WS_BORDER | WS_TABSTOP | WS_GROUP | ES_PASSWORD | ES_AUTOHSCROLL,
        RECT{kEditLeft, y, kRight, y + 22}, id));
}

int AddStatusAndButtons(Controls& controls, int y, int statusLines) {
    const int statusBottom = y + 16 * statusLines;
    controls.push_back(dialogs::PlannedControl("Static", U"", SS_LEFT | SS_NOPREFIX,
                                               RECT{kLabelLeft, y, kRight, statusBottom},
                                               kStatusText));
    const int top = statusBottom + 10;
    controls.push_back(
        dialogs::PlannedControl("Button", U"OK", WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON,
                                RECT{kRight - 156, top, kRight - 81, top + 23}, IDOK));
    controls.push_back(dialogs::PlannedControl("Button", U"Cancel", WS_TABSTOP | BS_PUSHBUTTON,
                                               RECT{kRight - 75, top, kRight, top + 23}, IDCANCEL));
    return top + 23 + 12;
}

INT_PTR RunPasswordDialog(std::u32string title, Controls controls, int height, HWND owner,
                          DLGPROC proc, LPARAM param) {
    dialogs::DialogPlan plan = dialogs::CentredPlan(std::move(title), owner, kDialogWidth, height);
    plan.controls = std::move(controls);
    HWND dialog = dialogs::CreateDialogWindow(plan, nullptr, owner, proc, param);
    if (dialog == nullptr) {
        return -1;
    }
    for (const dialogs::ControlPlan& control : plan.controls) {
        if (control.className == "Edit") {
            SendDlgItemMessageA(dialog, control.id, EM_LIMITTEXT, kMaxPasswordChars, 0);
        }
    }
    return dialogs::RunModal(dialog, owner);
}

void SayStatus(HWND dialog, const std::string& text) {
    SetDlgItemTextA(dialog, kStatusText, text.c_str());
}

void ClearAndFocus(HWND dialog, int id) {
    SetDlgItemTextA(dialog, id, "");
    dialogs::SetDialogFocus(GetDlgItem(dialog, id));
}

std::string DamagedFileText(const char* consequence) {
    return "The password file " + kernel::WindowsDirectory() + "/" + kPasswordFileName +
           " is damaged or cannot be read. " + consequence;
}

}  // namespace plat::password
