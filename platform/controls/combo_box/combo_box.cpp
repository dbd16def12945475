/*
 * Runs a combo box out of up to three windows: the control itself, a popup list that alone holds
 * the items and the selection, and an edit child unless the style is CBS_DROPDOWNLIST. Create
 * makes the other two at WM_CREATE, and the later handlers count on the list being there. Handle
 * passes the item messages on to the list as LB_ messages, while keys, clicks and the list's
 * WM_COMMAND codes lead to Drop, which shows or hides the list, or to ShowChosen, which copies the
 * chosen item into the field. Whatever Handle leaves goes on to ControlDefault.
 */
#include "controls/combo_box/combo_box.h"

#include <algorithm>
#include <string>

#include "controls/common/classic_look.h"
#include "controls/common/control_proc.h"
#include "controls/common/controls.h"
#include "controls/common/measure.h"
#include "controls/common/scroll_bar.h"
#include "text/codepage.h"
#include "w32/dialogs.h"
#include "w32/user.h"

namespace plat::controls {
namespace {

constexpr int kEditId = 1001;
constexpr int kFieldPadding = 6;  // the edge and a margin above and below the text

struct ComboData : ControlData {
    HWND edit = nullptr;  // CBS_DROPDOWN only
    HWND list = nullptr;  // the dropped list, a popup of the class "ComboLBox"
    // The limit in pixels on the height of the dropped list: what the window's creation height
    // leaves below the field.
    int dropHeight = 0;
    // Written by Drop alone, so that it stays in step with the list's visibility and the
    // CBN_DROPDOWN and CBN_CLOSEUP notices.
    bool dropped = false;
};

bool IsDropDownList(HWND window) {
    // The combo type is a number in the low two bits, not a set of flags: CBS_DROPDOWNLIST is 3
    // and shares bits with CBS_SIMPLE (1) and CBS_DROPDOWN (2), so the masked value has to be
    // compared whole.
    return (StyleOf(window) & 0x3) == CBS_DROPDOWNLIST;
}

// The arrow button in client coordinates, inside the two-pixel sunken edge. A client area of 100
// by 20 gives left 82, top 2, right 98, bottom 18.
RECT ButtonRect(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    const int edge = 2;
    return RECT{client.right - edge - kScrollBarWidth, client.top + edge, client.right - edge,
                client.bottom - edge};
}

LRESULT ToList(const ComboData& c, UINT message, WPARAM wParam, LPARAM lParam) {
    return SendMessageA(c.list, message, wParam, lParam);
}

std::string ItemText(const ComboData& c, int index) {
    const LRESULT length = ToList(c, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    // LB_GETTEXTLEN answers LB_ERR (-1) for an index that is out of range; the text is then empty.
    if (length < 0) {
        return {};
    }
    // LB_GETTEXT also writes a terminating null, so a text of 5 bytes needs a buffer of 6; the
    // resize below drops the null again.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    ToList(c, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

// The field shows the chosen item: the edit's text, selected, or the painted text.
void ShowChosen(HWND window, ComboData& c) {
    // The list answers -1 when nothing is chosen, and the field is then emptied.
    const auto index = static_cast<int>(ToList(c, LB_GETCURSEL, 0, 0));
    const std::string text = index >= 0 ? ItemText(c, index) : std::string();
    if (c.edit != nullptr) {
        SetWindowTextA(c.edit, text.c_str());
        SendMessageA(c.edit, EM_SETSEL, 0, -1);
    } else {
        // The window's own text too, which WM_GETTEXT reads.
        DefWindowProcA(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
        // Paint draws this decoded copy, so it has to change together with the window text above.
        c.text = text::DecodeText(text::AnsiCodePage(), text);
        InvalidateRect(window, nullptr, TRUE);
    }
}

void Drop(HWND window, ComboData& c, bool drop) {
    // Makes repeated calls harmless: WM_KILLFOCUS closes the list without asking whether it is
    // open, and the parent gets no second CBN_CLOSEUP.
    if (drop == c.dropped) {
        return;
    }
    // Set before the parent is notified, so that a CB_GETDROPPEDSTATE or CB_SHOWDROPDOWN sent from
    // its handler already meets the new state.
    c.dropped = drop;
    if (drop) {
        // Sent before the items are counted: a parent that fills the list in answer to
        // CBN_DROPDOWN gets a list sized for the new items.
        NotifyParent(window, CBN_DROPDOWN);
        RECT r{};
        GetWindowRect(window, &r);
        const auto count = static_cast<int>(ToList(c, LB_GETCOUNT, 0, 0));
        const auto row = static_cast<int>(ToList(c, LB_GETITEMHEIGHT, 0, 0));
        // Four pixels are added to the rows, and at least one row is shown. With rows of 13 and a
        // dropHeight of 80, no items give 17, three give 43, and ten would give 134 but are cut to
        // 80. The inner max keeps the upper bound from falling below the lower one, which
        // std::clamp requires.
        const int height = std::clamp(count * row + 4, row + 4, std::max(row + 4, c.dropHeight));
        // Above every window, the dialog included.
        SetWindowPos(c.list, nullptr, r.left, r.bottom, r.right - r.left, height,
                     SWP_NOACTIVATE | SWP_SHOWWINDOW);
        const LRESULT chosen = ToList(c, LB_GETCURSEL, 0, 0);
        if (chosen >= 0) {
            // Brings the chosen item into view when the list is longer than its window.
            ToList(c, LB_SETTOPINDEX, static_cast<WPARAM>(chosen), 0);
        }
    } else {
        ShowWindow(c.list, SW_HIDE);
        NotifyParent(window, CBN_CLOSEUP);
    }
    InvalidateRect(window, nullptr, TRUE);
}

// Up and Down choose the item before or after the chosen one; F4 and Alt+Down drop or close
// the list; Enter and Escape close a dropped list.
bool Key(HWND window, ComboData& c, WPARAM key, bool alt) {
    if (key == VK_F4 || (alt && (key == VK_DOWN || key == VK_UP))) {
        Drop(window, c, !c.dropped);
        return true;
    }
    if ((key == VK_RETURN || key == VK_ESCAPE) && c.dropped) {
        // Both keys only hide the list. A selection made while it was open stays, after Escape as
        // well.
        Drop(window, c, false);
        return true;
    }
    if (key != VK_UP && key != VK_DOWN && key != VK_HOME && key != VK_END && key != VK_PRIOR &&
        key != VK_NEXT) {
        return false;
    }
    const LRESULT before = ToList(c, LB_GETCURSEL, 0, 0);
    const auto count = static_cast<int>(ToList(c, LB_GETCOUNT, 0, 0));
    if (count == 0) {
        // An empty list still uses up the key, but nothing is chosen and the parent hears nothing.
        return true;
    }
    int index = static_cast<int>(before);
    if (key == VK_UP) {
        // With nothing chosen, Up and Down both start at the first item. Otherwise the index may
        // leave the range by one, and the clamp below brings it back: with 5 items, Down on item 4
        // gives 5 and ends at 4.
        index = before < 0 ? 0 : index - 1;
    } else if (key == VK_DOWN) {
        index = before < 0 ? 0 : index + 1;
    } else if (key == VK_HOME || key == VK_PRIOR) {
        // Page Up and Page Down act as Home and End, whatever the height of the list.
        index = 0;
    } else {
        index = count - 1;
    }
    // Notified even when the item stays the same at either end, as Windows does.
    ToList(c, LB_SETCURSEL, static_cast<WPARAM>(std::clamp(index, 0, count - 1)), 0);
    // The field is updated before the notice, so a parent that reads the text while handling
    // CBN_SELCHANGE finds the new item.
    ShowChosen(window, c);
    NotifyParent(window, CBN_SELCHANGE);
    return true;
}

// A combo box starts with an empty field whatever its window name, as Windows' does.
void Create(HWND window, ComboData& c, LPARAM lParam) {
    // The record's text stays empty too, because Handle answers WM_CREATE itself and the message
    // never reaches ControlDefault, which would take the window name.
    DefWindowProcA(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
    const auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lParam);
    const DWORD style = StyleOf(window);
    RECT client{};
    GetClientRect(window, &client);
    const int width = client.right - client.left;
    int field = 0;
    {
        Measure m(window, c.font);
        field = m.painter().LineHeight() + kFieldPadding;
    }
    // The creation height covers the field and the dropped list together. At a height of 100 and a
    // line height of 14, the field takes 20 and leaves 80 for the list; a window shorter than its
    // field leaves 0. The client size was read before the resize below, which shrinks the window
    // to the field.
    c.dropHeight = std::max(0, static_cast<int>(client.bottom - client.top) - field);
    SetWindowPos(window, nullptr, 0, 0, width, field, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // LBS_NOTIFY makes the list report selection changes and double clicks, on which Command
    // depends.
    DWORD listStyle = WS_POPUP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY;
    if ((style & CBS_SORT) != 0) {
        listStyle |= LBS_SORT;
    }
    c.list = CreateWindowA("ComboLBox", "", listStyle, 0, 0, width, std::max(1, c.dropHeight),
                           window, nullptr, cs != nullptr ? cs->hInstance : nullptr, window);
    if (!IsDropDownList(window)) {
        DWORD editStyle = WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL;
        editStyle |= (style & CBS_LOWERCASE) != 0 ? ES_LOWERCASE : 0;
        editStyle |= (style & CBS_UPPERCASE) != 0 ? ES_UPPERCASE : 0;
        // The edit lies inside a margin of 3 pixels, and field - 6 is one line height again, since
        // kFieldPadding added 6. At a width of 100 it is 78 wide and ends at 81, one pixel short
        // of the button at 82.
        c.edit =
            CreateWindowA("Edit", "", editStyle, 3, 3, std::max(1, width - 6 - kScrollBarWidth),
                          field - 6, window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kEditId)),
                          cs != nullptr ? cs->hInstance : nullptr, nullptr);
    }
}

// What the list and the edit tell the combo box.
void Command(HWND window, ComboData& c, WPARAM wParam) {
    const WORD code = HIWORD(wParam);
    // The id tells the two senders apart; a WM_COMMAND with another id is read as coming from the
    // list.
    if (LOWORD(wParam) == kEditId) {
        if (code == EN_CHANGE) {
            NotifyParent(window, CBN_EDITCHANGE);
        } else if (code == EN_UPDATE) {
            NotifyParent(window, CBN_EDITUPDATE);
        }
        return;
    }
    if (code == LBN_SELCHANGE) {
        ShowChosen(window, c);
        NotifyParent(window, CBN_SELCHANGE);
    } else if (code == LBN_DBLCLK) {
        // A mere selection change leaves the list open; of the list's notices, the double click
        // closes it.
        Drop(window, c, false);
    }
}

void Paint(HWND window, ComboData& c, HDC dc) {
    Painter p(dc, c.font);
    RECT client{};
    GetClientRect(window, &client);
    const bool enabled = IsWindowEnabled(window) != FALSE;
    // Covers the whole client area first, since WM_ERASEBKGND leaves the background to the
    // painter. An edit child draws its own text, so only the button and the edge follow in that
    // case.
    p.Fill(client, GetSysColor(enabled ? COLOR_WINDOW : COLOR_BTNFACE));
    const RECT button = ButtonRect(window);
    if (c.edit == nullptr) {
        const RECT field{client.left + 3, client.top + 3, button.left - 1, client.bottom - 3};
        const bool focused = GetFocus() == window;
        COLORREF ink = GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
        // While the list is open the field loses its highlight but keeps the focus rectangle.
        if (focused && !c.dropped) {
            p.Fill(field, GetSysColor(COLOR_HIGHLIGHT));
            ink = GetSysColor(COLOR_HIGHLIGHTTEXT);
        }
        p.Text(field.left + 1, field.top + (field.bottom - field.top - p.LineHeight()) / 2, c.text,
               ink);
        if (focused) {
            p.FocusRect(field);
        }
    }
    PaintArrowButton(p, button, false, enabled, false);
    p.SunkenEdge(client);
}

std::optional<LRESULT> Handle(HWND window, ComboData& c, UINT message, WPARAM wParam,
                              LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            Create(window, c, lParam);
            return 0;
        case WM_DESTROY:
            // The list is a popup rather than a child of this window, so it is destroyed
            // explicitly.
            DestroyWindow(c.list);
            return 0;
        case WM_GETDLGCODE: {
            // A dropped list takes Enter and Escape, which close it.
            const auto* msg = reinterpret_cast<const MSG*>(lParam);
            const bool closing = c.dropped && msg != nullptr && msg->message == WM_KEYDOWN &&
                                 (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE);
            return DLGC_WANTARROWS | DLGC_WANTCHARS | (closing ? DLGC_WANTMESSAGE : 0);
        }
        case WM_SETFONT:
            c.font = reinterpret_cast<HFONT>(wParam);
            SendMessageA(c.list, WM_SETFONT, wParam, lParam);
            if (c.edit != nullptr) {
                SendMessageA(c.edit, WM_SETFONT, wParam, lParam);
            }
            return 0;
        case WM_SETTEXT:
        case WM_GETTEXT:
        case WM_GETTEXTLENGTH:
            if (c.edit != nullptr) {
                // With an edit the typed text is the combo box's text, so these messages read and
                // write the edit.
                return SendMessageA(c.edit, message, wParam, lParam);
            }
            return std::nullopt;
        case WM_SETFOCUS:
            if (c.edit != nullptr) {
                SetFocus(c.edit);
            }
            InvalidateRect(window, nullptr, TRUE);
            NotifyParent(window, CBN_SETFOCUS);
            return 0;
        case WM_KILLFOCUS:
            // WM_SETFOCUS above hands the focus to the edit, which brings this message back with
            // the edit in wParam. The focus has not left the control then, so the list stays as it
            // is and the parent gets no CBN_KILLFOCUS.
            if (c.edit == nullptr || reinterpret_cast<HWND>(wParam) != c.edit) {
                Drop(window, c, false);
                InvalidateRect(window, nullptr, TRUE);
                NotifyParent(window, CBN_KILLFOCUS);
            }
            return 0;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            if (Key(window, c, wParam, message == WM_SYSKEYDOWN)) {
                return 0;
            }
            return std::nullopt;
        case WM_CHAR:
            if (c.edit == nullptr) {
                // Typed characters go to the list; a selection change it reports comes back
                // through Command.
                SendMessageA(c.list, WM_CHAR, wParam, lParam);
            }
            return 0;
        case WM_LBUTTONDOWN:
        // Handled like a single press, so that the second of two quick clicks toggles the list
        // too.
        case WM_LBUTTONDBLCLK: {
            if (!IsWindowEnabled(window)) {
                return 0;
            }
            const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            const RECT button = ButtonRect(window);
            // Only x is compared, so the edge beside the button counts as the button as well.
            const bool onButton = at.x >= button.left;
            if (GetFocus() != window && GetFocus() != c.edit) {
                SetFocus(window);
            }
            if (onButton || c.edit == nullptr) {
                Drop(window, c, !c.dropped);
            }
            return 0;
        }
        case WM_COMMAND:
            Command(window, c, wParam);
            return 0;
        case CB_ADDSTRING:
            // The results pass through unchanged, since LB_ERR and CB_ERR are both -1 and
            // LB_ERRSPACE and CB_ERRSPACE are both -2.
            return ToList(c, LB_ADDSTRING, wParam, lParam);
        case CB_INSERTSTRING:
            return ToList(c, LB_INSERTSTRING, wParam, lParam);
        case CB_DELETESTRING:
            return ToList(c, LB_DELETESTRING, wParam, lParam);
        case CB_RESETCONTENT:
            ToList(c, LB_RESETCONTENT, 0, 0);
            return CB_OKAY;
        case CB_GETCOUNT:
            return ToList(c, LB_GETCOUNT, 0, 0);
        case CB_GETCURSEL:
            return ToList(c, LB_GETCURSEL, 0, 0);
        case CB_GETLBTEXT:
            return ToList(c, LB_GETTEXT, wParam, lParam);
        case CB_GETLBTEXTLEN:
            return ToList(c, LB_GETTEXTLEN, wParam, lParam);
        case CB_FINDSTRING:
            return ToList(c, LB_FINDSTRING, wParam, lParam);
        case CB_FINDSTRINGEXACT:
            return ToList(c, LB_FINDSTRINGEXACT, wParam, lParam);
        case CB_GETITEMDATA:
            return ToList(c, LB_GETITEMDATA, wParam, lParam);
        case CB_SETITEMDATA:
            return ToList(c, LB_SETITEMDATA, wParam, lParam);
        case CB_SETCURSEL:
        case CB_SELECTSTRING: {
            const LRESULT result =
                ToList(c, message == CB_SETCURSEL ? LB_SETCURSEL : LB_SELECTSTRING, wParam, lParam);
            // Clearing the selection with -1 also returns LB_ERR, so it is told from a failure by
            // its argument and still empties the field. The cast to int accepts -1 in 32 or 64
            // bits. A failed search leaves the field alone, and no CBN_SELCHANGE is sent for a
            // choice made by the program.
            if (result >= 0 || (message == CB_SETCURSEL && static_cast<int>(wParam) == -1)) {
                ShowChosen(window, c);
            }
            return result;
        }
        case CB_SHOWDROPDOWN:
            Drop(window, c, wParam != 0);
            return TRUE;
        case CB_GETDROPPEDSTATE:
            return c.dropped ? TRUE : FALSE;
        default:
            return std::nullopt;
    }
}

// A constant with static storage, because ControlProc takes it by reference as a template
// argument.
constexpr ControlClass<ComboData> kComboBox{&Handle, &Paint};

}  // namespace

LRESULT CALLBACK ComboBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return ControlProc<ComboData, kComboBox>(window, message, wParam, lParam);
}

HWND ComboOfEdit(HWND edit) {
    HWND parent = GetParent(edit);
    // The cast yields null when the parent keeps another kind of record, as for an edit placed
    // straight in a dialog.
    const auto* combo = dynamic_cast<const ComboData*>(windowing::WindowDataOf(parent));
    return combo != nullptr && combo->edit == edit ? parent : nullptr;
}

}  // namespace plat::controls
