/*
 * Implements the button control in its kinds: push buttons, check boxes, radio buttons and group
 * boxes, told apart by the type bits of the window's style. Handle turns mouse, keyboard and BM_
 * messages into changes of the window's ButtonData, and SetPushed and SetCheck ask for a repaint
 * when a value really changes. Paint later draws from that record alone plus the window's style,
 * focus and enabled state. A completed press ends in Click, which updates the check of the
 * automatic kinds and then tells the parent.
 */
#include "controls/button/button.h"

#include <algorithm>

#include "controls/common/classic_look.h"
#include "controls/common/control_proc.h"
#include "controls/common/controls.h"
#include "w32/dialogs.h"
#include "w32/gdi.h"
#include "w32/user.h"

namespace plat::controls {
namespace {

// What a button keeps besides its label: its check state and how it is being pressed.
struct ButtonData : LabelData {
    UINT check = 0;         // BST_UNCHECKED, BST_CHECKED, BST_INDETERMINATE
    // Separate from tracking: dragging off the button clears this while tracking stays set, so
    // that dragging back presses it again.
    bool pushed = false;    // drawn pressed
    bool tracking = false;  // the mouse button went down on it
};

// The edge takes 2 pixels on each side and leaves 9 x 9 inside, where the 7 x 7 mark drawn at
// offset 3 has one pixel free all round.
constexpr int kCheckSize = 13;
constexpr int kRadioSize = 12;
constexpr int kTextGap = 4;

DWORD TypeOf(HWND window) {
    return StyleOf(window) & BS_TYPEMASK;
}

// The classic radio button, 12 x 12: S shadow, D dark shadow, H highlight,
// L light, W window, '.' the background.
constexpr const char* kRadioPicture[kRadioSize] = {
    "....SSSS....", "..SSDDDDSS..", ".SDDWWWWWWH.", ".SDWWWWWWLH.", "SDWWWWWWWWLH", "SDWWWWWWWWLH",
    "SDWWWWWWWWLH", "SDWWWWWWWWLH", ".SDWWWWWWLH.", ".SLLWWWWLLH.", "..HHLLLLHH..", "....HHHH....",
};
// Drawn at offset 4 in the 12 x 12 picture, which leaves 4 pixels on each side.
constexpr const char* kRadioDot[4] = {".XX.", "XXXX", "XXXX", ".XX."};
// The check mark, 7 x 7, drawn inside the box.
constexpr const char* kCheckMark[7] = {
    "......X", ".....XX", "X...XXX", "XX.XXX.", "XXXXX..", ".XXX...", "..X....",
};

COLORREF PictureColour(char c, bool disabled) {
    switch (c) {
        case 'S':
            return GetSysColor(COLOR_BTNSHADOW);
        case 'D':
            return GetSysColor(COLOR_3DDKSHADOW);
        case 'H':
            return GetSysColor(COLOR_BTNHIGHLIGHT);
        case 'L':
            return GetSysColor(COLOR_3DLIGHT);
        // This is the 'W' of the picture, the inside of the circle, which turns to the face colour
        // when dimmed.
        default:
            return GetSysColor(disabled ? COLOR_BTNFACE : COLOR_WINDOW);
    }
}

// The default button's black frame takes one pixel, and the edge and focus rectangle move inwards
// by it. The label is centred in the whole client area instead, so it does not jump when the
// button gains or loses the default style.
void PaintPushButton(Painter& p, const RECT& client, const ButtonData& record, DWORD style,
                     bool focused, bool enabled) {
    p.Fill(client, GetSysColor(COLOR_BTNFACE));
    RECT edge = client;
    const bool isDefault = (style & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
    if (isDefault) {
        p.Frame(edge, 0, 0);
        edge = RECT{edge.left + 1, edge.top + 1, edge.right - 1, edge.bottom - 1};
    }
    if (record.pushed) {
        p.Frame(edge, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNSHADOW));
    } else {
        p.RaisedEdge(edge);
    }
    const Label label = ParseLabel(record.text);
    // A pressed button's label moves one pixel right and down. In a client 75 wide, a label of 20
    // starts at 27, or at 28 when pressed.
    const int shift = record.pushed ? 1 : 0;
    const int x = client.left + (client.right - client.left - p.Width(label.shown)) / 2 + shift;
    const int y = client.top + (client.bottom - client.top - p.LineHeight()) / 2 + shift;
    if (enabled) {
        p.LabelText(x, y, label, GetSysColor(COLOR_BTNTEXT));
    } else {
        p.DisabledLabel(x, y, label);
    }
    if (focused) {
        p.FocusRect(RECT{edge.left + 3, edge.top + 3, edge.right - 3, edge.bottom - 3});
    }
}

void PaintPicture(Painter& p, int left, int top, const char* const* rows, int count,
                  bool disabled) {
    for (int y = 0; y < count; ++y) {
        for (int x = 0; rows[y][x] != '\0'; ++x) {
            // Dots are skipped and leave what is there, so the background must be filled before
            // this runs.
            if (rows[y][x] != '.') {
                p.Pixel(left + x, top + y, PictureColour(rows[y][x], disabled));
            }
        }
    }
}

void PaintMarked(Painter& p, const char* const* rows, int count, int left, int top,
                 COLORREF colour) {
    for (int y = 0; y < count; ++y) {
        for (int x = 0; rows[y][x] != '\0'; ++x) {
            if (rows[y][x] == 'X') {
                p.Pixel(left + x, top + y, colour);
            }
        }
    }
}

void PaintCheckOrRadio(Painter& p, const RECT& client, const ButtonData& record, DWORD type,
                       bool focused, bool enabled) {
    p.Fill(client, GetSysColor(COLOR_BTNFACE));
    const bool radio = type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
    const int size = radio ? kRadioSize : kCheckSize;
    // Centres the box on the height: a client 20 high puts a 13 pixel box at 3.
    const int top = client.top + (client.bottom - client.top - size) / 2;
    const int left = client.left;
    // A held button shows the same grey inside as a disabled one, but its mark keeps the normal
    // colour, since that depends on enabled alone.
    const bool dim = !enabled || record.pushed;
    const COLORREF mark = enabled ? GetSysColor(COLOR_WINDOWTEXT) : GetSysColor(COLOR_BTNSHADOW);
    if (radio) {
        PaintPicture(p, left, top, kRadioPicture, kRadioSize, dim);
        if (record.check == BST_CHECKED) {
            PaintMarked(p, kRadioDot, 4, left + 4, top + 4, mark);
        }
    } else {
        const RECT box{left, top, left + kCheckSize, top + kCheckSize};
        p.Fill(RECT{box.left + 2, box.top + 2, box.right - 2, box.bottom - 2},
               GetSysColor(dim ? COLOR_BTNFACE : COLOR_WINDOW));
        p.SunkenEdge(box);
        if (record.check != BST_UNCHECKED) {
            // The indeterminate state uses the same check mark in the shadow colour, even when the
            // button is enabled.
            const COLORREF colour =
                record.check == BST_INDETERMINATE ? GetSysColor(COLOR_BTNSHADOW) : mark;
            PaintMarked(p, kCheckMark, 7, left + 3, top + 3, colour);
        }
    }
    const Label label = ParseLabel(record.text);
    const int textX = left + size + kTextGap;
    const int textY = client.top + (client.bottom - client.top - p.LineHeight()) / 2;
    if (enabled) {
        p.LabelText(textX, textY, label, GetSysColor(COLOR_BTNTEXT));
    } else {
        p.DisabledLabel(textX, textY, label);
    }
    // The focus rectangle surrounds the label and not the box, so without a label none is drawn.
    // Its right side is held near the client's edge when the text is too long.
    if (focused && !label.shown.empty()) {
        const int right = std::min<int>(client.right, textX + p.Width(label.shown) + 1);
        p.FocusRect(RECT{textX - 1, textY - 1, right + 1, textY + p.LineHeight() + 1});
    }
}

void PaintGroupBox(Painter& p, const RECT& client, const ButtonData& record, bool enabled) {
    p.Fill(client, GetSysColor(COLOR_BTNFACE));
    // The frame's top line runs through the middle of the label's line: with a line height of 16
    // it lies 8 below the client's top.
    const int half = p.LineHeight() / 2;
    const RECT frame{client.left, client.top + half, client.right, client.bottom};
    // Two frames one pixel apart, shadow first and highlight over it, make the line look engraved.
    p.Frame(RECT{frame.left, frame.top, frame.right - 1, frame.bottom - 1},
            GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNSHADOW));
    p.Frame(RECT{frame.left + 1, frame.top + 1, frame.right, frame.bottom},
            GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNHIGHLIGHT));
    const Label label = ParseLabel(record.text);
    if (label.shown.empty()) {
        return;
    }
    constexpr int kTextLeft = 8;
    const int width = p.Width(label.shown);
    // Clears the frame's line behind the label with 2 pixels to spare on each side. An empty label
    // has returned above, so its line stays unbroken.
    p.Fill(RECT{client.left + kTextLeft - 2, client.top, client.left + kTextLeft + width + 2,
                client.top + p.LineHeight()},
           GetSysColor(COLOR_BTNFACE));
    if (enabled) {
        p.LabelText(client.left + kTextLeft, client.top, label, GetSysColor(COLOR_BTNTEXT));
    } else {
        p.DisabledLabel(client.left + kTextLeft, client.top, label);
    }
}

void Paint(HWND window, ButtonData& record, HDC dc) {
    Painter p(dc, record.font);
    RECT client{};
    GetClientRect(window, &client);
    const DWORD style = StyleOf(window);
    const DWORD type = style & BS_TYPEMASK;
    const bool focused = GetFocus() == window;
    const bool enabled = IsWindowEnabled(window) != FALSE;
    if (type == BS_GROUPBOX) {
        PaintGroupBox(p, client, record, enabled);
    } else if (IsPushButton(style)) {
        PaintPushButton(p, client, record, style, focused, enabled);
    } else {
        PaintCheckOrRadio(p, client, record, type, focused, enabled);
    }
}

void SetPushed(HWND window, ButtonData& record, bool pushed) {
    // Mouse moves and repeated key presses call this again and again with the same value; the test
    // spares a repaint for each of them.
    if (record.pushed != pushed) {
        record.pushed = pushed;
        InvalidateRect(window, nullptr, TRUE);
    }
}

void SetCheck(HWND window, ButtonData& record, UINT check) {
    if (record.check != check) {
        record.check = check;
        InvalidateRect(window, nullptr, TRUE);
    }
}

// An auto radio button takes the check from the other radio buttons of its group.
void CheckInGroup(HWND window) {
    // Sent as a message, not set through SetCheck, so that the BM_SETCHECK case also moves the tab
    // stop to this button.
    SendMessageA(window, BM_SETCHECK, BST_CHECKED, 0);
    HWND parent = GetParent(window);
    if (parent == nullptr) {
        return;
    }
    // GetNextDlgGroupItem goes round the group and comes back to its start, so reaching this
    // window again ends the loop.
    for (HWND other = GetNextDlgGroupItem(parent, window, FALSE);
         other != nullptr && other != window; other = GetNextDlgGroupItem(parent, other, FALSE)) {
        if (IsRadioButton(StyleOf(other))) {
            SendMessageA(other, BM_SETCHECK, BST_UNCHECKED, 0);
        }
    }
}

// Plain check boxes and radio buttons fall to the default case: their check does not change here,
// and the parent has to set it when notified.
void Click(HWND window, ButtonData& record) {
    const DWORD type = TypeOf(window);
    const UINT check = record.check;
    switch (type) {
        case BS_AUTOCHECKBOX:
            SetCheck(window, record, check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
            break;
        case BS_AUTO3STATE:
            // Goes from unchecked (0) to checked (1) to indeterminate (2) and back to 0.
            SetCheck(window, record, (check + 1) % 3);
            break;
        case BS_AUTORADIOBUTTON:
            CheckInGroup(window);
            break;
        default:
            break;
    }
    // The check is already updated when the parent hears of the click, so BM_GETCHECK gives it the
    // new state. The record is not used after this, neither here nor in the cases of Handle that
    // call Click.
    NotifyParent(window, BN_CLICKED);
}

bool Inside(HWND window, LPARAM lParam) {
    RECT client{};
    GetClientRect(window, &client);
    // The signed macros matter: while the mouse is captured, a position left of or above the
    // window arrives as a negative number. The right and bottom edges lie outside, so in a width
    // of 75, 74 is in and 75 is not.
    const int x = GET_X_LPARAM(lParam);
    const int y = GET_Y_LPARAM(lParam);
    return x >= client.left && x < client.right && y >= client.top && y < client.bottom;
}

// Answers the dialog manager, which uses these codes to move the default button with the focus and
// to treat radio buttons as a group. A group box reports itself as static, as it takes no input.
UINT DialogCode(HWND window) {
    const DWORD style = StyleOf(window);
    switch (style & BS_TYPEMASK) {
        case BS_DEFPUSHBUTTON:
            return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        case BS_PUSHBUTTON:
            return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON:
            return DLGC_BUTTON | DLGC_RADIOBUTTON;
        case BS_GROUPBOX:
            return DLGC_STATIC;
        default:
            return DLGC_BUTTON;
    }
}

}  // namespace

bool IsPushButton(DWORD style) {
    // Masks the type itself, so callers can pass a window's whole style.
    const DWORD type = style & BS_TYPEMASK;
    return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
}

bool IsRadioButton(DWORD style) {
    const DWORD type = style & BS_TYPEMASK;
    return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}

namespace {

// An empty result means that the message is not handled here; a handled one gives its reply, often
// 0.
std::optional<LRESULT> Handle(HWND window, ButtonData& record, UINT message, WPARAM wParam,
                              LPARAM lParam) {
    switch (message) {
        case WM_GETDLGCODE:
            return DialogCode(window);
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            if (message == WM_KILLFOCUS) {
                // Losing the focus calls off a press by the space bar: its release then finds
                // pushed false and makes no click.
                SetPushed(window, record, false);
            }
            InvalidateRect(window, nullptr, TRUE);
            if ((StyleOf(window) & BS_NOTIFY) != 0) {
                NotifyParent(window, message == WM_SETFOCUS ? BN_SETFOCUS : BN_KILLFOCUS);
            }
            return 0;
        case WM_LBUTTONDOWN:
            if (IsWindowEnabled(window) && TypeOf(window) != BS_GROUPBOX) {
                SetFocus(window);
                // With the capture, moves and the release reach this window even when the mouse
                // has left it.
                SetCapture(window);
                record.tracking = true;
                SetPushed(window, record, true);
            }
            return 0;
        case WM_MOUSEMOVE:
            if (record.tracking) {
                SetPushed(window, record, Inside(window, lParam));
            }
            return 0;
        case WM_LBUTTONUP: {
            if (!record.tracking) {
                return 0;
            }
            record.tracking = false;
            ReleaseCapture();
            // Has to be worked out before SetPushed clears the flag. The button is drawn raised
            // again before Click, as the parent's handler may run for long, for instance with a
            // dialog of its own.
            const bool click = record.pushed && Inside(window, lParam);
            SetPushed(window, record, false);
            if (click) {
                Click(window, record);
            }
            return 0;
        }
        case WM_KEYDOWN:
            if (wParam == VK_SPACE && TypeOf(window) != BS_GROUPBOX) {
                SetPushed(window, record, true);
            }
            return 0;
        case WM_KEYUP:
            // The release counts only after a press seen here, so a space bar pushed down in
            // another control does not click this one.
            if (wParam == VK_SPACE && record.pushed) {
                SetPushed(window, record, false);
                Click(window, record);
            }
            return 0;
        case BM_GETCHECK:
            return record.check;
        case BM_SETCHECK: {
            const DWORD style = StyleOf(window);
            if (IsPushButton(style)) {
                return 0;
            }
            // A state beyond the button's last one is taken as the last: checked, or
            // indeterminate for a three-state button.
            const DWORD type = style & BS_TYPEMASK;
            const UINT last =
                type == BS_3STATE || type == BS_AUTO3STATE ? BST_INDETERMINATE : BST_CHECKED;
            // A check box sent 2 is set to 1, while a three-state button keeps the 2.
            const UINT check = std::min(static_cast<UINT>(wParam), last);
            SetCheck(window, record, check);
            // Tab reaches a radio group at its checked button.
            if (IsRadioButton(style)) {
                // With the second of three radio buttons checked, CheckInGroup leaves WS_TABSTOP
                // on that one and takes it from the other two.
                const DWORD tabStop = check != BST_UNCHECKED ? WS_TABSTOP : 0;
                SetWindowLongA(
                    window, GWL_STYLE,
                    static_cast<LONG>((style & ~static_cast<DWORD>(WS_TABSTOP)) | tabStop));
            }
            return 0;
        }
        case BM_GETSTATE: {
            // The check value and the flags share one number: a checked button with the focus
            // gives 1 | 8 = 9.
            return static_cast<LRESULT>(record.check | (record.pushed ? BST_PUSHED : 0) |
                                        (GetFocus() == window ? BST_FOCUS : 0));
        }
        case BM_SETSTATE:
            // Changes only the look; no click follows and the parent is not told.
            SetPushed(window, record, wParam != 0);
            return 0;
        case BM_SETSTYLE: {
            const DWORD style = StyleOf(window);
            // The low 16 bits hold the button's own styles and are replaced as a whole, so a
            // BS_NOTIFY missing from wParam is lost. The window styles above them stay.
            SetWindowLongA(window, GWL_STYLE,
                           static_cast<LONG>((style & ~0xFFFFu) | (wParam & 0xFFFFu)));
            if (LOWORD(lParam) != 0) {
                InvalidateRect(window, nullptr, TRUE);
            }
            return 0;
        }
        case BM_CLICK:
            // Clicks at once without showing a press; disabled buttons and group boxes ignore it.
            if (IsWindowEnabled(window) && TypeOf(window) != BS_GROUPBOX) {
                Click(window, record);
            }
            return 0;
        default:
            return std::nullopt;
    }
}

constexpr ControlClass<ButtonData> kButton{&Handle, &Paint};

}  // namespace

LRESULT CALLBACK ButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return ControlProc<ButtonData, kButton>(window, message, wParam, lParam);
}

}  // namespace plat::controls
