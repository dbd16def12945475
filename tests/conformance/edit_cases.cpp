// Edit styles that change text: the case styles on the text at creation, set by
// SetWindowTextA, replaced and typed; and ES_PASSWORD, which masks what it shows only.
#include "cases.h"
#include "test_window.h"

#include <string>

namespace {

std::string TextOf(HWND edit) {
    char buffer[64] = {};
    GetWindowTextA(edit, buffer, sizeof buffer);
    return buffer;
}

void CaseStyle(Record& record, DWORD style) {
    HWND parent = CreateTestWindow(10, 10, 200, 60);
    HWND edit = CreateWindowA("Edit", "MiXed \xC9t\xE9", WS_CHILD | WS_VISIBLE | style, 0, 0, 180,
                              20, parent, nullptr, conformanceInstance, nullptr);
    record.Add("created", TextOf(edit).c_str());
    SetWindowTextA(edit, "Set ABC d\xE9\xC9");
    record.Add("set", TextOf(edit).c_str());
    SendMessageA(edit, EM_SETSEL, 0, -1);
    SendMessageA(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>("RePlaced"));
    record.Add("replaced", TextOf(edit).c_str());
    for (const char c : {'Q', 'q', '\xC0'}) {
        SendMessageA(edit, WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(c)), 1);
    }
    record.Add("typed", TextOf(edit).c_str());
    DestroyWindow(parent);
}

void Password(Record& record) {
    HWND parent = CreateTestWindow(10, 10, 200, 60);
    HWND edit = CreateWindowA("Edit", "start", WS_CHILD | WS_VISIBLE | ES_PASSWORD, 0, 0, 180, 20,
                              parent, nullptr, conformanceInstance, nullptr);
    record.Add("created", TextOf(edit).c_str());
    record.Add("mask", static_cast<long long>(SendMessageA(edit, EM_GETPASSWORDCHAR, 0, 0)));
    SendMessageA(edit, EM_SETSEL, 5, 5);
    for (const char c : {'a', 'B'}) {
        SendMessageA(edit, WM_CHAR, static_cast<WPARAM>(c), 1);
    }
    record.Add("typed", TextOf(edit).c_str());
    record.Add("length", static_cast<long long>(GetWindowTextLengthA(edit)));
    SendMessageA(edit, EM_SETPASSWORDCHAR, '#', 0);
    record.Add("new-mask", static_cast<long long>(SendMessageA(edit, EM_GETPASSWORDCHAR, 0, 0)));
    SendMessageA(edit, EM_SETPASSWORDCHAR, 0, 0);
    record.Add("no-mask", static_cast<long long>(SendMessageA(edit, EM_GETPASSWORDCHAR, 0, 0)));
    DestroyWindow(parent);
}

}  // namespace

CaseTable EditCases() {
    return {
        {"edit/lowercase",
         [](Record& record) { CaseStyle(record, ES_LOWERCASE | ES_AUTOHSCROLL); }},
        {"edit/uppercase",
         [](Record& record) { CaseStyle(record, ES_UPPERCASE | ES_AUTOHSCROLL); }},
        {"edit/password", Password},
    };
}
