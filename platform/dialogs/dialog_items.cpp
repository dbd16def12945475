// The calls that reach a dialog's controls by their ids.
#include <string>

#include "dialogs/dialog_int.h"
#include "w32/dialogs.h"
#include "w32/user.h"
#include "windowing/window_access.h"

HWND WINAPI GetDlgItem(HWND dialog, int id) {
    if (!IsWindow(dialog)) {
        return nullptr;
    }
    for (HWND child : plat::windowing::ChildrenOf(dialog)) {
        if (static_cast<WORD>(GetDlgCtrlID(child)) == static_cast<WORD>(id)) {
            return child;
        }
    }
    return nullptr;
}

LRESULT WINAPI SendDlgItemMessageA(HWND dialog, int id, UINT message, WPARAM wParam,
                                   LPARAM lParam) {
    HWND item = GetDlgItem(dialog, id);
    return item != nullptr ? SendMessageA(item, message, wParam, lParam) : 0;
}

BOOL WINAPI SetDlgItemTextA(HWND dialog, int id, LPCSTR text) {
    HWND item = GetDlgItem(dialog, id);
    return item != nullptr ? SetWindowTextA(item, text) : FALSE;
}

UINT WINAPI GetDlgItemTextA(HWND dialog, int id, LPSTR buffer, int size) {
    HWND item = GetDlgItem(dialog, id);
    if (item == nullptr) {
        if (buffer != nullptr && size > 0) {
            buffer[0] = '\0';
        }
        return 0;
    }
    return static_cast<UINT>(GetWindowTextA(item, buffer, size));
}

BOOL WINAPI SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
    char text[16];
    wsprintfA(text, isSigned ? "%d" : "%u", value);
    return SetDlgItemTextA(dialog, id, text);
}

UINT WINAPI GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
    if (translated != nullptr) {
        *translated = FALSE;
    }
    HWND item = GetDlgItem(dialog, id);
    if (item == nullptr) {
        return 0;
    }
    const int length = GetWindowTextLengthA(item);
    std::string text(static_cast<std::size_t>(length > 0 ? length : 0) + 1, '\0');
    const int got = GetWindowTextA(item, text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(got > 0 ? got : 0));
    const plat::dialogs::DialogInt parsed = plat::dialogs::ParseDialogInt(text, isSigned != FALSE);
    if (translated != nullptr) {
        *translated = parsed.translated ? TRUE : FALSE;
    }
    return parsed.value;
}

BOOL WINAPI CheckDlgButton(HWND dialog, int id, UINT check) {
    HWND item = GetDlgItem(dialog, id);
    if (item == nullptr) {
        return FALSE;
    }
    SendMessageA(item, BM_SETCHECK, check, 0);
    return TRUE;
}

UINT WINAPI IsDlgButtonChecked(HWND dialog, int id) {
    return static_cast<UINT>(SendDlgItemMessageA(dialog, id, BM_GETCHECK, 0, 0));
}

BOOL WINAPI CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId) {
    if (!IsWindow(dialog)) {
        return FALSE;
    }
    for (HWND child : plat::windowing::ChildrenOf(dialog)) {
        const int id = GetDlgCtrlID(child);
        if (id >= firstId && id <= lastId) {
            SendMessageA(child, BM_SETCHECK, id == checkId ? BST_CHECKED : BST_UNCHECKED, 0);
        }
    }
    return TRUE;
}
