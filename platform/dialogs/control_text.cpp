#include <map>

#include "dialogs/controls.h"
#include "text/codepage.h"
#include "w32/user.h"

namespace plat::dialogs {
namespace {

std::map<HWND, ControlRecord>& Records() {
    static std::map<HWND, ControlRecord> records;
    return records;
}

std::optional<std::u32string>& Pending() {
    thread_local std::optional<std::u32string> pending;
    return pending;
}

}  // namespace

void SetPendingControlText(std::u32string text) {
    Pending() = std::move(text);
}

std::optional<std::u32string> TakePendingControlText() {
    std::optional<std::u32string> text = std::move(Pending());
    Pending().reset();
    return text;
}

std::u32string InitialControlText(LPARAM createStruct) {
    if (std::optional<std::u32string> pending = TakePendingControlText()) {
        return *pending;
    }
    const auto* cs = reinterpret_cast<const CREATESTRUCTA*>(createStruct);
    if (cs == nullptr || cs->lpszName == nullptr) {
        return {};
    }
    return text::DecodeText(text::AnsiCodePage(), cs->lpszName);
}

ControlRecord& RecordOf(HWND control) {
    return Records()[control];
}

void ForgetRecord(HWND control) {
    Records().erase(control);
}

bool HandleRecordMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    switch (message) {
        case WM_CREATE:
            RecordOf(window).text = InitialControlText(lParam);
            *result = 0;
            return true;
        case WM_SETTEXT:
            *result = DefWindowProcA(window, message, wParam, lParam);
            RecordOf(window).text = text::DecodeText(
                text::AnsiCodePage(), lParam != 0 ? reinterpret_cast<LPCSTR>(lParam) : "");
            InvalidateRect(window, nullptr, TRUE);
            return true;
        case WM_SETFONT:
            RecordOf(window).font = reinterpret_cast<HFONT>(wParam);
            if (LOWORD(lParam) != 0) {
                InvalidateRect(window, nullptr, TRUE);
            }
            *result = 0;
            return true;
        case WM_GETFONT:
            *result = reinterpret_cast<LRESULT>(RecordOf(window).font);
            return true;
        case WM_ENABLE:
            InvalidateRect(window, nullptr, TRUE);
            *result = 0;
            return true;
        case WM_DESTROY:
            ForgetRecord(window);
            *result = 0;
            return true;
        default:
            return false;
    }
}

void NotifyParent(HWND control, WORD code) {
    HWND parent = GetParent(control);
    if (parent != nullptr) {
        const int id = GetDlgCtrlID(control);
        SendMessageA(parent, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(control));
    }
}

std::u32string ControlText(HWND control) {
    auto found = Records().find(control);
    return found != Records().end() ? found->second.text : std::u32string();
}

}  // namespace plat::dialogs
