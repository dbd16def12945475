#include "dialogs/dialog_window.h"

#include <memory>

#include "controls/common/controls.h"
#include "text/codepage.h"
#include "text/font_object.h"
#include "w32/gdi.h"
#include "w32/user.h"
#include "windowing/window_access.h"

namespace plat::dialogs {
namespace {

std::string Ansi(const std::u32string& text) {
    return text::EncodeText(text::AnsiCodePage(), text);
}

// Messages whose answer is what the dialog procedure returns, not DWLP_MSGRESULT.
bool ReturnsDirectly(UINT message) {
    switch (message) {
        case WM_INITDIALOG:
        case WM_CTLCOLORMSGBOX:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSCROLLBAR:
        case WM_CTLCOLORSTATIC:
            return true;
        default:
            return false;
    }
}

bool CanTakeFocus(HWND dialog, HWND control) {
    return control != nullptr && IsWindow(control) && IsChild(dialog, control) &&
           IsWindowVisible(control) && IsWindowEnabled(control);
}

void PostCancel(HWND dialog) {
    HWND cancel = GetDlgItem(dialog, IDCANCEL);
    if (cancel == nullptr || IsWindowEnabled(cancel)) {
        PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                     reinterpret_cast<LPARAM>(cancel));
    }
}

// A push button by what the control says of itself: the style bits alone do not tell, since
// an edit's or a label's style can have the same low bits as a push button's.
bool IsPushButtonControl(HWND control) {
    return (SendMessageA(control, WM_GETDLGCODE, 0, 0) &
            (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
}

// The push button with the focus is drawn as the default one; when the focus is
// elsewhere the dialog's default button is.
void FollowFocusWithDefault(HWND dialog, DialogState& state, HWND focus) {
    const bool focusIsButton =
        focus != nullptr && GetParent(focus) == dialog && IsPushButtonControl(focus);
    for (HWND child : windowing::ChildrenOf(dialog)) {
        if (!IsPushButtonControl(child)) {
            continue;
        }
        const DWORD style = controls::StyleOf(child);
        const bool isDefault = focusIsButton
                                   ? child == focus
                                   : state.hasDefault && GetDlgCtrlID(child) == state.defaultId;
        const DWORD wanted = isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
        if ((style & BS_TYPEMASK) != wanted) {
            SendMessageA(child, BM_SETSTYLE, wanted, TRUE);
        }
    }
}

}  // namespace

void FollowFocus(HWND, HWND gotFocus) {
    HWND dialog = DialogAncestor(gotFocus);
    DialogState* state = DialogOf(dialog);
    if (state == nullptr || gotFocus == dialog) {
        return;
    }
    state->lastFocus = gotFocus;
    FollowFocusWithDefault(dialog, *state, gotFocus);
}

namespace {

LRESULT DialogDefault(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    DialogState* state = DialogOf(dialog);
    if (state == nullptr) {
        return DefWindowProcA(dialog, message, wParam, lParam);
    }
    switch (message) {
        case WM_ERASEBKGND: {
            RECT client{};
            GetClientRect(dialog, &client);
            FillRect(reinterpret_cast<HDC>(wParam), &client,
                     reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1)));
            return 1;
        }
        case WM_SETFONT:
            state->font = reinterpret_cast<HFONT>(wParam);
            return 0;
        case WM_GETFONT:
            return reinterpret_cast<LRESULT>(state->font);
        case WM_CLOSE:
            PostCancel(dialog);
            return 0;
        case DM_GETDEFID:
            return state->hasDefault ? MAKELRESULT(state->defaultId, DC_HASDEFID) : 0;
        case DM_SETDEFID:
            state->defaultId = static_cast<int>(wParam);
            state->hasDefault = true;
            FollowFocusWithDefault(dialog, *state, GetFocus());
            return TRUE;
        case WM_ACTIVATE:
            if (state->frame != nullptr) {
                InvalidateRect(state->frame, nullptr, FALSE);
            }
            if (LOWORD(wParam) == WA_INACTIVE) {
                HWND focus = GetFocus();
                if (focus != nullptr && IsChild(dialog, focus)) {
                    state->lastFocus = focus;
                }
            } else if (CanTakeFocus(dialog, state->lastFocus)) {
                SetFocus(state->lastFocus);
            } else if (HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE)) {
                SetDialogFocus(first);
            }
            return 0;
        case WM_NEXTDLGCTL: {
            HWND target = LOWORD(lParam) != 0 ? reinterpret_cast<HWND>(wParam)
                                              : GetNextDlgTabItem(dialog, GetFocus(), wParam != 0);
            if (CanTakeFocus(dialog, target)) {
                SetDialogFocus(target);
            }
            return 0;
        }
        case WM_MOVE:
        case WM_SIZE:
            // The frame stays around the dialog when it is moved or resized.
            if (state->frame != nullptr) {
                const FrameEdges edges = FrameEdgesFor(controls::StyleOf(dialog));
                RECT r{};
                GetWindowRect(dialog, &r);
                SetWindowPos(state->frame, nullptr, r.left - edges.left, r.top - edges.top,
                             r.right - r.left + edges.left + edges.right,
                             r.bottom - r.top + edges.top + edges.bottom,
                             SWP_NOZORDER | SWP_NOACTIVATE);
            }
            return DefWindowProcA(dialog, message, wParam, lParam);
        case WM_SHOWWINDOW:
            if (state->frame != nullptr) {
                ShowWindow(state->frame, wParam != 0 ? SW_SHOWNA : SW_HIDE);
            }
            return DefWindowProcA(dialog, message, wParam, lParam);
        case WM_SETTEXT:
            // The frame's caption and, on a display, its window's title.
            if (state->frame != nullptr) {
                SetWindowTextA(state->frame, lParam != 0 ? reinterpret_cast<LPCSTR>(lParam) : "");
            }
            return DefWindowProcA(dialog, message, wParam, lParam);
        case WM_DESTROY:
            if (state->frame != nullptr && IsWindow(state->frame)) {
                DestroyWindow(state->frame);
            }
            state->frame = nullptr;
            return 0;
        case WM_NCDESTROY: {
            if (state->ownsFont) {
                DeleteObject(state->font);
                state->ownsFont = false;
            }
            return DefWindowProcA(dialog, message, wParam, lParam);
        }
        default:
            return DefWindowProcA(dialog, message, wParam, lParam);
    }
}

}  // namespace

DialogState* DialogOf(HWND window) {
    return dynamic_cast<DialogState*>(windowing::WindowDataOf(window));
}

HWND DialogAncestor(HWND window) {
    for (HWND w = window; w != nullptr; w = windowing::ParentOf(w)) {
        if (DialogOf(w) != nullptr) {
            return w;
        }
    }
    return nullptr;
}

void SetDialogFocus(HWND control) {
    if ((SendMessageA(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) != 0) {
        SendMessageA(control, EM_SETSEL, 0, -1);
    }
    SetFocus(control);
}

LRESULT CALLBACK DialogClassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto proc = reinterpret_cast<DLGPROC>(GetWindowLongPtrA(window, DWLP_DLGPROC));
    if (proc != nullptr && DialogOf(window) != nullptr) {
        SetWindowLongPtrA(window, DWLP_MSGRESULT, 0);
        const INT_PTR handled = proc(window, message, wParam, lParam);
        if (handled != 0 && message != WM_NCDESTROY && message != WM_DESTROY) {
            return ReturnsDirectly(message) ? handled : GetWindowLongPtrA(window, DWLP_MSGRESULT);
        }
    }
    return DialogDefault(window, message, wParam, lParam);
}

HWND CreateDialogWindow(const DialogPlan& plan, HINSTANCE instance, HWND owner, DLGPROC proc,
                        LPARAM param) {
    const FrameEdges edges = FrameEdgesFor(plan.style);
    const RECT frameRect{plan.client.left - edges.left, plan.client.top - edges.top,
                         plan.client.right + edges.right, plan.client.bottom + edges.bottom};
    // On a real display a window manager may draw the caption and frame.
    const bool framed =
        (edges.top > 0 || edges.left > 0) && !windowing::DisplayDecorates(plan.style, owner);
    const std::string title = Ansi(plan.title);
    const char* className = plan.className.empty() ? kDialogClass : plan.className.c_str();
    const DWORD style = plan.style & ~static_cast<DWORD>(WS_VISIBLE);
    // The frame goes first, so that it lies below the dialog: windows stack in the order
    // they come.
    HWND frame = framed ? CreateFrameWindow(owner, frameRect, plan.title) : nullptr;
    // Its caption rides along as the plan's Unicode text, which a display shows whole.
    const CREATESTRUCTA request{.lpCreateParams = nullptr,
                                .hInstance = instance,
                                .hMenu = nullptr,
                                .hwndParent = owner,
                                .cy = plan.client.bottom - plan.client.top,
                                .cx = plan.client.right - plan.client.left,
                                .y = plan.client.top,
                                .x = plan.client.left,
                                .style = static_cast<LONG>(style),
                                .lpszName = title.c_str(),
                                .lpszClass = className,
                                .dwExStyle = plan.exStyle};
    HWND dialog = windowing::CreateWindowWithText(request, plan.title);
    if (dialog == nullptr) {
        if (frame != nullptr) {
            DestroyWindow(frame);
        }
        if (plan.ownsFont) {
            DeleteObject(plan.font);
        }
        return nullptr;
    }
    auto state = std::make_unique<DialogState>();
    state->param = param;
    state->font = plan.font;
    state->ownsFont = plan.ownsFont;
    state->units = BaseUnitsOf(text::FontOf(plan.font));
    state->frame = frame;
    auto* kept = static_cast<DialogState*>(windowing::SetWindowData(dialog, std::move(state)));
    if (kept == nullptr) {
        return nullptr;
    }
    DialogState& s = *kept;
    SetWindowLongPtrA(dialog, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(proc));
    if (frame != nullptr) {
        SetWindowLongPtrA(frame, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(dialog));
    }
    SendMessageA(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(plan.font), FALSE);
    for (const ControlPlan& control : plan.controls) {
        // An item's text is its window name at creation: its title in the ANSI code page,
        // and to the controls the template's Unicode text.
        const std::string text = Ansi(control.text);
        const CREATESTRUCTA item{
            .lpCreateParams = const_cast<void*>(control.creationData),
            .hInstance = instance,
            .hMenu = reinterpret_cast<HMENU>(static_cast<UINT_PTR>(static_cast<WORD>(control.id))),
            .hwndParent = dialog,
            .cy = control.rect.bottom - control.rect.top,
            .cx = control.rect.right - control.rect.left,
            .y = control.rect.top,
            .x = control.rect.left,
            .style = static_cast<LONG>(control.style | WS_CHILD),
            .lpszName = text.c_str(),
            .lpszClass = control.className.c_str(),
            .dwExStyle = control.exStyle};
        HWND child = windowing::CreateWindowWithText(item, control.text);
        if (child == nullptr) {
            if ((plan.style & DS_NOFAILCREATE) == 0) {
                DestroyWindow(dialog);
                return nullptr;
            }
            continue;
        }
        SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(plan.font), FALSE);
        if (!s.hasDefault && (control.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON &&
            control.className == "Button") {
            s.defaultId = control.id;
            s.hasDefault = true;
        }
    }
    HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE);
    const LRESULT focusFirst =
        SendMessageA(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param);
    if (!IsWindow(dialog)) {
        return nullptr;
    }
    if (focusFirst != 0 && first != nullptr && IsWindow(first)) {
        SetDialogFocus(first);
    }
    return dialog;
}

INT_PTR RunModal(HWND dialog, HWND owner) {
    DialogState* state = DialogOf(dialog);
    if (state == nullptr) {
        return -1;
    }
    HWND ownerTop = windowing::TopLevelOf(owner);
    const bool disableOwner =
        ownerTop != nullptr && IsWindowEnabled(ownerTop) && !windowing::IsForeignWindow(ownerTop);
    if (disableOwner) {
        EnableWindow(ownerTop, FALSE);
    }
    if (!state->ended) {
        ShowWindow(dialog, SW_SHOWNORMAL);
        UpdateWindow(dialog);
    }
    MSG msg{};
    while ((state = DialogOf(dialog)) != nullptr && !state->ended) {
        if (!GetMessageA(&msg, nullptr, 0, 0)) {
            // The quit message ends the dialog and goes on to the outer loop.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (!IsDialogMessageA(dialog, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
    // Read again: the dialog may have gone while GetMessageA waited.
    state = DialogOf(dialog);
    const INT_PTR result = state != nullptr && state->ended ? state->result : 0;
    if (disableOwner) {
        EnableWindow(ownerTop, TRUE);
    }
    if (IsWindow(dialog)) {
        DestroyWindow(dialog);
    }
    if (disableOwner && IsWindow(ownerTop)) {
        SetForegroundWindow(ownerTop);
    }
    return result;
}

}  // namespace plat::dialogs

using namespace plat::dialogs;

BOOL WINAPI EndDialog(HWND dialog, INT_PTR result) {
    DialogState* state = DialogOf(dialog);
    if (state == nullptr) {
        return FALSE;
    }
    state->ended = true;
    state->result = result;
    ShowWindow(dialog, SW_HIDE);
    // Wakes the modal loop when the call comes from outside a message of the dialog.
    PostMessageA(dialog, WM_NULL, 0, 0);
    return TRUE;
}

LRESULT WINAPI DefDlgProcA(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return DialogClassProc(dialog, message, wParam, lParam);
}

BOOL WINAPI MapDialogRect(HWND dialog, LPRECT rect) {
    DialogState* state = DialogOf(dialog);
    if (state == nullptr || rect == nullptr) {
        return FALSE;
    }
    rect->left = DluToPixelsX(rect->left, state->units);
    rect->right = DluToPixelsX(rect->right, state->units);
    rect->top = DluToPixelsY(rect->top, state->units);
    rect->bottom = DluToPixelsY(rect->bottom, state->units);
    return TRUE;
}

LONG WINAPI GetDialogBaseUnits() {
    const BaseUnits units = BaseUnitsOf(plat::text::FontOf(nullptr));
    return MAKELONG(units.x, units.y);
}
