// The two dialogs of the password services and what they share: a typed password read
// out of its edit into a buffer that is wiped, and the layout of a password row.
#pragma once

#include <string>
#include <vector>

#include "dialogs/dialog_window.h"
#include "password/password_file.h"
#include "w32/user.h"

namespace plat::password {

// "PASSWORD.CPL": asks for the password over the saver window; nonzero when the typed
// password matches, 0 on Cancel and after a refused entry (said in the dialog first).
BOOL WINAPI VerifyScreenSavePwd(HWND window);
// "MPR.DLL": for the provider "SCRSAVE", lets the user set a new password (the old one
// first, when one is set); 0 when it was stored, ERROR_CANCELLED on Cancel.
DWORD WINAPI PwdChangePasswordA(LPCSTR provider, HWND owner, DWORD, DWORD);

// The ids of the controls that the tests and the dialogs' keyboard reach.
inline constexpr int kPasswordEdit = 1000;  // the verifier's
inline constexpr int kOldPasswordEdit = 1001;
inline constexpr int kNewPasswordEdit = 1002;
inline constexpr int kConfirmPasswordEdit = 1003;
inline constexpr int kStatusText = 1004;

inline constexpr int kDialogWidth = 340;
inline constexpr int kLabelLeft = 12;
inline constexpr int kEditLeft = 160;
inline constexpr int kRight = kDialogWidth - 12;
inline constexpr int kRowHeight = 30;

// The text of a password edit, wiped when it goes, as the edit wipes its own.
class TypedPassword {
  public:
    TypedPassword(HWND dialog, int id);
    TypedPassword(const TypedPassword&) = delete;
    TypedPassword& operator=(const TypedPassword&) = delete;
    ~TypedPassword();

    const char* Text() const { return bytes_; }
    bool Equals(const TypedPassword& other) const;

  private:
    char bytes_[kTypedBytes] = {};
};

using Controls = std::vector<dialogs::ControlPlan>;

// A label and a masked edit on the row whose top is y.
void AddPasswordRow(Controls& controls, std::u32string label, int id, int y);
// The status line (a message of the dialog, empty at first) at y, with OK and Cancel below;
// returns the height of the client area that holds them.
int AddStatusAndButtons(Controls& controls, int y, int statusLines);
// A planned modal dialog centred over owner, of the given client height;
// runs proc until EndDialog and gives its result (-1 when it cannot be made).
INT_PTR RunPasswordDialog(std::u32string title, Controls controls, int height, HWND owner,
                          DLGPROC proc, LPARAM param);

// Says text on the status line.
void SayStatus(HWND dialog, const std::string& text);
// Empties an edit (its text is wiped) and gives it the focus.
void ClearAndFocus(HWND dialog, int id);

// What the dialogs say of a file that takes no password, followed by what follows from it.
std::string DamagedFileText(const char* consequence);

}  // namespace plat::password
