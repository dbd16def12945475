#include "controls/common/control_proc.h"
#include "controls/common/controls.h"
#include "text/codepage.h"
#include "w32/user.h"

namespace plat::controls {

std::u32string InitialControlText(HWND control, LPARAM createStruct) {
    if (std::optional<std::u32string_view> text = windowing::CreationText(control, createStruct)) {
        return std::u32string(*text);
    }
    const auto* cs = reinterpret_cast<const CREATESTRUCTA*>(createStruct);
    if (cs == nullptr || cs->lpszName == nullptr) {
        return {};
    }
    return text::DecodeText(text::AnsiCodePage(), cs->lpszName);
}

DWORD StyleOf(HWND window) {
    return static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE));
}

LRESULT ControlDefault(HWND window, ControlData& data, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            data.text = InitialControlText(window, lParam);
            return 0;
        case WM_SETTEXT: {
            const LRESULT result = DefWindowProcA(window, message, wParam, lParam);
            data.text = text::DecodeText(text::AnsiCodePage(),
                                         lParam != 0 ? reinterpret_cast<LPCSTR>(lParam) : "");
            InvalidateRect(window, nullptr, TRUE);
            return result;
        }
        case WM_SETFONT:
            data.font = reinterpret_cast<HFONT>(wParam);
            if (LOWORD(lParam) != 0) {
                InvalidateRect(window, nullptr, TRUE);
            }
            return 0;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(data.font);
        case WM_ENABLE:
            InvalidateRect(window, nullptr, TRUE);
            return 0;
        case WM_ERASEBKGND:
            return 1;
        default:
            return DefWindowProcA(window, message, wParam, lParam);
    }
}

std::u32string LabelText(HWND control) {
    const auto* label = dynamic_cast<const LabelData*>(windowing::WindowDataOf(control));
    return label != nullptr ? label->text : std::u32string();
}

void NotifyParent(HWND control, WORD code) {
    HWND parent = GetParent(control);
    if (parent != nullptr) {
        const int id = GetDlgCtrlID(control);
        SendMessageA(parent, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(control));
    }
}

}  // namespace plat::controls
