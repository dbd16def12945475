// Dialogs from the program's templates: base units, keyboard moves, GetDlgItemInt and the
// check state that CheckDlgButton sets. The keys
// are posted to the focused control, so that the dialog's own modal loop handles them.
#include "cases.h"
#include "conformance_ids.h"

#include <string>

namespace {

const UINT kKeys[] = {VK_TAB,   VK_DOWN, VK_DOWN, VK_DOWN, VK_UP,    VK_TAB,
                      VK_SPACE, VK_TAB,  VK_TAB,  VK_TAB,  VK_RETURN};
const int kControls[] = {IDC_NAME, IDC_ONE, IDC_TWO, IDC_THREE, IDC_CHECK, IDOK, IDCANCEL};
const UINT kNextStep = WM_APP + 1;
const UINT_PTR kGiveUpTimer = 1;

// What the running dialog case does and what it saw.
struct DialogRun {
    Record* record = nullptr;
    unsigned step = 0;
    std::string log;
    const char* text = nullptr;
    UINT check = 0;
};

DialogRun dialogRun;

int FocusedControl(HWND dialog) {
    HWND focus = GetFocus();
    for (const int id : kControls) {
        if (GetDlgItem(dialog, id) == focus) {
            return id;
        }
    }
    return focus == nullptr ? 0 : -1;
}

void LogState(HWND dialog) {
    dialogRun.log += std::to_string(FocusedControl(dialog));
    dialogRun.log += '[';
    for (const int id : {IDC_ONE, IDC_TWO, IDC_THREE, IDC_CHECK}) {
        dialogRun.log += IsDlgButtonChecked(dialog, id) == BST_CHECKED ? '1' : '0';
    }
    dialogRun.log += "] ";
}

INT_PTR CALLBACK KeysProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            SetTimer(dialog, kGiveUpTimer, 5000, nullptr);
            PostMessageA(dialog, kNextStep, 0, 0);
            return TRUE;
        case kNextStep:
            LogState(dialog);
            if (dialogRun.step < sizeof kKeys / sizeof kKeys[0]) {
                HWND focus = GetFocus();
                const UINT key = kKeys[dialogRun.step++];
                PostMessageA(focus, WM_KEYDOWN, key, 1);
                PostMessageA(focus, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001u));
                PostMessageA(dialog, kNextStep, 0, 0);
            }
            return TRUE;
        case WM_TIMER:
            EndDialog(dialog, 99);
            return TRUE;
        case WM_COMMAND:
            if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
                dialogRun.log += "command:" + std::to_string(LOWORD(wParam));
                EndDialog(dialog, LOWORD(wParam));
            }
            return TRUE;
        default:
            return FALSE;
    }
}

void KeysCase(Record& record) {
    dialogRun = DialogRun();
    const INT_PTR result =
        DialogBoxParamA(conformanceInstance, MAKEINTRESOURCEA(IDD_KEYS), nullptr, KeysProc, 0);
    record.Add("result", static_cast<long long>(result));
    record.Add("steps", dialogRun.log.c_str());
}

INT_PTR CALLBACK UnitsProc(HWND dialog, UINT message, WPARAM, LPARAM) {
    if (message != WM_INITDIALOG) {
        return FALSE;
    }
    Record& record = *dialogRun.record;
    RECT units = {0, 0, 4, 8};
    MapDialogRect(dialog, &units);
    record.Add("unit-x", units.right);
    record.Add("unit-y", units.bottom);
    RECT mapped = {7, 9, 60, 22};
    MapDialogRect(dialog, &mapped);
    record.Add("mapped", (std::to_string(mapped.left) + "," + std::to_string(mapped.top) + "," +
                          std::to_string(mapped.right) + "," + std::to_string(mapped.bottom))
                             .c_str());
    RECT client = {};
    GetClientRect(dialog, &client);
    record.Add("client-width", client.right);
    record.Add("client-height", client.bottom);
    RECT edit = {};
    GetWindowRect(GetDlgItem(dialog, IDC_NUMBER), &edit);
    record.Add("edit-width", edit.right - edit.left);
    record.Add("edit-height", edit.bottom - edit.top);
    EndDialog(dialog, 7);
    return TRUE;
}

INT_PTR CALLBACK NumberProc(HWND dialog, UINT message, WPARAM, LPARAM) {
    if (message != WM_INITDIALOG) {
        return FALSE;
    }
    Record& record = *dialogRun.record;
    SetDlgItemTextA(dialog, IDC_NUMBER, dialogRun.text);
    for (const BOOL isSigned : {TRUE, FALSE}) {
        BOOL translated = 7;
        const UINT value = GetDlgItemInt(dialog, IDC_NUMBER, &translated, isSigned);
        record.Add(isSigned ? "signed" : "unsigned", static_cast<long long>(value));
        record.Add("translated", translated);
    }
    EndDialog(dialog, 8);
    return TRUE;
}

// The state an automatic check box and an automatic radio button show after CheckDlgButton
// with the value, which need not be one of the three states.
INT_PTR CALLBACK CheckProc(HWND dialog, UINT message, WPARAM, LPARAM) {
    if (message != WM_INITDIALOG) {
        return FALSE;
    }
    Record& record = *dialogRun.record;
    for (const int id : {IDC_CHECK, IDC_ONE}) {
        CheckDlgButton(dialog, id, dialogRun.check);
        record.Add(id == IDC_CHECK ? "check-box" : "radio-button",
                   static_cast<long long>(IsDlgButtonChecked(dialog, id)));
    }
    EndDialog(dialog, 9);
    return TRUE;
}

void CheckCase(Record& record, UINT check) {
    dialogRun = DialogRun();
    dialogRun.record = &record;
    dialogRun.check = check;
    record.Add("result",
               static_cast<long long>(DialogBoxParamA(
                   conformanceInstance, MAKEINTRESOURCEA(IDD_KEYS), nullptr, CheckProc, 0)));
}

void UnitsCase(Record& record) {
    dialogRun = DialogRun();
    dialogRun.record = &record;
    record.Add("result",
               static_cast<long long>(DialogBoxParamA(
                   conformanceInstance, MAKEINTRESOURCEA(IDD_UNITS), nullptr, UnitsProc, 0)));
}

void NumberCase(Record& record, const char* text) {
    dialogRun = DialogRun();
    dialogRun.record = &record;
    dialogRun.text = text;
    record.Add("result",
               static_cast<long long>(DialogBoxParamA(
                   conformanceInstance, MAKEINTRESOURCEA(IDD_UNITS), nullptr, NumberProc, 0)));
}

}  // namespace

CaseTable DialogCases() {
    CaseTable table = {
        {"dialog/keyboard-moves", KeysCase},
        {"dialog/base-units", UnitsCase},
    };
    const char* const texts[] = {
        "42",          "  42",        "-17",        "+5",         "12abc",      "",
        "   ",         "abc",         "4294967295", "4294967296", "2147483647", "2147483648",
        "-2147483648", "-2147483649", "007",        " -3 ",       "-5"};
    int index = 0;
    for (const char* text : texts) {
        table.push_back({"dialog/getdlgitemint-" + std::to_string(index++),
                         [text](Record& record) { NumberCase(record, text); }});
    }
    for (const UINT check : {0u, 1u, 2u, 3u, 7u, 0xFFFFFFFFu}) {
        table.push_back({"dialog/checkdlgbutton-" + std::to_string(check),
                         [check](Record& record) { CheckCase(record, check); }});
    }
    return table;
}
