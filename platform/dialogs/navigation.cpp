// The dialog's keyboard: tab stops, groups, Enter, Escape and mnemonics.
#include <vector>

#include "controls/common/classic_look.h"
#include "controls/common/controls.h"
#include "controls/common/siblings.h"
#include "dialogs/dialog_window.h"
#include "w32/dialogs.h"
#include "w32/user.h"
#include "windowing/window_access.h"

namespace plat::dialogs {
namespace {

UINT CodeOf(HWND control, LPMSG msg = nullptr) {
    return control != nullptr ? static_cast<UINT>(SendMessageA(control, WM_GETDLGCODE,
                                                               msg != nullptr ? msg->wParam : 0,
                                                               reinterpret_cast<LPARAM>(msg)))
                              : 0;
}

// The arrows take the next control of the group that can have the focus, skipping
// the static ones (group boxes and labels).
HWND NextInGroup(HWND dialog, HWND focus, bool previous) {
    HWND candidate = focus;
    for (;;) {
        candidate = GetNextDlgGroupItem(dialog, candidate, previous);
        if (candidate == nullptr || candidate == focus) {
            return candidate;
        }
        if ((CodeOf(candidate) & DLGC_STATIC) == 0) {
            return candidate;
        }
    }
}

void SendCommand(HWND dialog, int id, HWND control) {
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(control));
}

void PressEnter(HWND dialog, HWND focus, UINT code) {
    int id = IDOK;
    HWND control = nullptr;
    if (focus != nullptr && (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0) {
        id = GetDlgCtrlID(focus);
        control = focus;
    } else {
        const LRESULT defId = SendMessageA(dialog, DM_GETDEFID, 0, 0);
        if (HIWORD(defId) == DC_HASDEFID) {
            id = LOWORD(defId);
        }
        control = GetDlgItem(dialog, id);
    }
    if (control == nullptr || IsWindowEnabled(control)) {
        SendCommand(dialog, id, control);
    }
}

void PressEscape(HWND dialog) {
    HWND cancel = GetDlgItem(dialog, IDCANCEL);
    if (cancel == nullptr || IsWindowEnabled(cancel)) {
        SendCommand(dialog, IDCANCEL, cancel);
    }
}

// Alt with a letter, or the letter alone where the focus takes no characters: the
// control whose text marks that letter with "&", after the focus first.
bool UseMnemonic(HWND dialog, WPARAM character) {
    char32_t wanted = static_cast<char32_t>(character & 0xFF);
    if (wanted >= U'A' && wanted <= U'Z') {
        wanted = wanted - U'A' + U'a';
    }
    const std::vector<HWND> children = windowing::ChildrenOf(dialog);
    const int count = static_cast<int>(children.size());
    const int start = controls::IndexIn(children, controls::ChildOf(dialog, GetFocus()));
    for (int step = 1; step <= count; ++step) {
        HWND child = children[static_cast<std::size_t>((start + step + count) % count)];
        const UINT code = CodeOf(child);
        const bool prefix =
            (code & DLGC_STATIC) == 0 || (controls::StyleOf(child) & SS_NOPREFIX) == 0;
        if (!controls::Usable(child) || !prefix ||
            controls::MnemonicOf(controls::LabelText(child)) != wanted) {
            continue;
        }
        if ((code & DLGC_STATIC) != 0) {
            // A label hands the focus to the control after it.
            const int at = controls::IndexIn(children, child);
            for (int next = at + 1; next < count; ++next) {
                HWND target = children[static_cast<std::size_t>(next)];
                if (controls::Usable(target) && (CodeOf(target) & DLGC_STATIC) == 0) {
                    SetDialogFocus(target);
                    break;
                }
            }
        } else if ((code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0) {
            SendMessageA(child, BM_CLICK, 0, 0);
        } else {
            SetFocus(child);
            if ((code & DLGC_BUTTON) != 0) {
                SendMessageA(child, BM_CLICK, 0, 0);
            }
        }
        return true;
    }
    return false;
}

bool HandleKey(HWND dialog, LPMSG msg) {
    HWND focus = GetFocus();
    if (focus != nullptr && focus != dialog && !IsChild(dialog, focus)) {
        focus = nullptr;
    }
    const UINT code = focus != nullptr && focus != dialog ? CodeOf(focus, msg) : 0;
    const bool wantsAll = (code & DLGC_WANTALLKEYS) != 0;
    HWND control = focus == dialog ? nullptr : focus;
    switch (msg->message) {
        case WM_KEYDOWN:
            switch (msg->wParam) {
                case VK_TAB: {
                    if (wantsAll || (code & DLGC_WANTTAB) != 0) {
                        return false;
                    }
                    HWND next = GetNextDlgTabItem(dialog, control, GetKeyState(VK_SHIFT) < 0);
                    if (next != nullptr) {
                        SetDialogFocus(next);
                    }
                    return true;
                }
                case VK_LEFT:
                case VK_UP:
                case VK_RIGHT:
                case VK_DOWN: {
                    if (wantsAll || (code & DLGC_WANTARROWS) != 0 || control == nullptr) {
                        return false;
                    }
                    const bool previous = msg->wParam == VK_LEFT || msg->wParam == VK_UP;
                    HWND next = NextInGroup(dialog, control, previous);
                    if (next != nullptr && next != control) {
                        SetDialogFocus(next);
                        if ((controls::StyleOf(next) & BS_TYPEMASK) == BS_AUTORADIOBUTTON &&
                            (CodeOf(next) & DLGC_RADIOBUTTON) != 0) {
                            SendMessageA(next, BM_CLICK, 0, 0);
                        }
                    }
                    return true;
                }
                case VK_RETURN:
                    if (wantsAll) {
                        return false;
                    }
                    PressEnter(dialog, control, code);
                    return true;
                case VK_ESCAPE:
                    if (wantsAll) {
                        return false;
                    }
                    PressEscape(dialog);
                    return true;
                default:
                    return false;
            }
        case WM_SYSKEYDOWN:
            if (msg->wParam == VK_F4) {
                SendMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
                return true;
            }
            return false;
        case WM_CHAR:
            if (wantsAll || (code & DLGC_WANTCHARS) != 0 || msg->wParam <= 0x20) {
                return false;
            }
            return UseMnemonic(dialog, msg->wParam);
        case WM_SYSCHAR:
            return UseMnemonic(dialog, msg->wParam);
        default:
            return false;
    }
}

}  // namespace
}  // namespace plat::dialogs

using namespace plat::dialogs;

BOOL WINAPI IsDialogMessageA(HWND dialog, LPMSG msg) {
    if (msg == nullptr || DialogOf(dialog) == nullptr ||
        (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd))) {
        return FALSE;
    }
    if (!HandleKey(dialog, msg)) {
        TranslateMessage(msg);
        DispatchMessageA(msg);
    }
    return TRUE;
}
