// Combo boxes: adding (sorted), finding, selecting into the field, reading texts, and the
// notifications of the arrows. The combo box is a child of a window that logs its codes.
#include "cases.h"

#include <string>

namespace {

const int kComboId = 8;
std::string comboCodes;

LRESULT CALLBACK ComboParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND && LOWORD(wParam) == kComboId) {
        const int code = HIWORD(wParam);
        if (code == CBN_SELCHANGE || code == CBN_DROPDOWN || code == CBN_CLOSEUP) {
            comboCodes += std::to_string(code) + " ";
        }
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

HWND MakeParent() {
    static bool registered = false;
    if (!registered) {
        WNDCLASSA cls = {};
        cls.lpfnWndProc = ComboParentProc;
        cls.hInstance = conformanceInstance;
        cls.lpszClassName = "ComboParent";
        RegisterClassA(&cls);
        registered = true;
    }
    comboCodes.clear();
    return CreateWindowA("ComboParent", "combos", WS_POPUP | WS_VISIBLE, 10, 10, 200, 200, nullptr,
                         nullptr, conformanceInstance, nullptr);
}

std::string TextOf(HWND combo) {
    char buffer[64] = {};
    GetWindowTextA(combo, buffer, sizeof buffer);
    return buffer;
}

void Messages(Record& record, DWORD kind) {
    HWND parent = MakeParent();
    HWND combo = CreateWindowA(
        "ComboBox", "start", WS_CHILD | WS_VISIBLE | kind | CBS_SORT, 0, 0, 120, 100, parent,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(kComboId)), conformanceInstance, nullptr);
    record.Add("created", TextOf(combo).c_str());
    for (const char* text : {"pear", "Apple", "cherry", "banana"}) {
        record.Add(text, static_cast<long long>(
                             SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text))));
    }
    record.Add("count", static_cast<long long>(SendMessageA(combo, CB_GETCOUNT, 0, 0)));
    record.Add("cursel", static_cast<long long>(SendMessageA(combo, CB_GETCURSEL, 0, 0)));
    record.Add("find-b",
               static_cast<long long>(SendMessageA(combo, CB_FINDSTRING, static_cast<WPARAM>(-1),
                                                   reinterpret_cast<LPARAM>("B"))));
    record.Add("exact-pear", static_cast<long long>(SendMessageA(
                                 combo, CB_FINDSTRINGEXACT, 0, reinterpret_cast<LPARAM>("PEAR"))));
    record.Add("exact-pea", static_cast<long long>(SendMessageA(combo, CB_FINDSTRINGEXACT, 0,
                                                                reinterpret_cast<LPARAM>("pea"))));
    record.Add("setcursel", static_cast<long long>(SendMessageA(combo, CB_SETCURSEL, 2, 0)));
    record.Add("text", TextOf(combo).c_str());
    record.Add("select-a",
               static_cast<long long>(SendMessageA(combo, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                                                   reinterpret_cast<LPARAM>("a"))));
    record.Add("text", TextOf(combo).c_str());
    record.Add("select-none",
               static_cast<long long>(SendMessageA(combo, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                                                   reinterpret_cast<LPARAM>("zz"))));
    record.Add("text", TextOf(combo).c_str());
    char buffer[32] = {};
    record.Add("lbtext-3", static_cast<long long>(SendMessageA(combo, CB_GETLBTEXT, 3,
                                                               reinterpret_cast<LPARAM>(buffer))));
    record.Add("buffer", buffer);
    record.Add("lbtextlen-9", static_cast<long long>(SendMessageA(combo, CB_GETLBTEXTLEN, 9, 0)));
    record.Add("setdata", static_cast<long long>(SendMessageA(combo, CB_SETITEMDATA, 1, 77)));
    record.Add("getdata", static_cast<long long>(SendMessageA(combo, CB_GETITEMDATA, 1, 0)));
    record.Add("delete-0", static_cast<long long>(SendMessageA(combo, CB_DELETESTRING, 0, 0)));
    record.Add("cursel", static_cast<long long>(SendMessageA(combo, CB_GETCURSEL, 0, 0)));
    record.Add("setcursel-none", static_cast<long long>(SendMessageA(combo, CB_SETCURSEL,
                                                                     static_cast<WPARAM>(-1), 0)));
    record.Add("text", TextOf(combo).c_str());
    record.Add("dropped", static_cast<long long>(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0)));
    record.Add("codes", comboCodes.c_str());
    DestroyWindow(parent);
}

// The arrows sent to a drop-down list choose items and notify; they do not drop the list.
void Arrows(Record& record) {
    HWND parent = MakeParent();
    HWND combo = CreateWindowA("ComboBox", "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, 0, 0, 120,
                               100, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kComboId)),
                               conformanceInstance, nullptr);
    for (const char* text : {"one", "two", "three"}) {
        SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    }
    for (const UINT key : {VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_UP, VK_HOME, VK_END}) {
        SendMessageA(combo, WM_KEYDOWN, key, 1);
        const std::string label = "key-" + std::to_string(key);
        record.Add(label.c_str(), static_cast<long long>(SendMessageA(combo, CB_GETCURSEL, 0, 0)));
        record.Add("text", TextOf(combo).c_str());
        record.Add("dropped",
                   static_cast<long long>(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0)));
    }
    record.Add("codes", comboCodes.c_str());
    DestroyWindow(parent);
}

}  // namespace

CaseTable ComboCases() {
    return {
        {"combo/dropdown-messages", [](Record& record) { Messages(record, CBS_DROPDOWN); }},
        {"combo/dropdownlist-messages", [](Record& record) { Messages(record, CBS_DROPDOWNLIST); }},
        {"combo/arrows", Arrows},
    };
}
