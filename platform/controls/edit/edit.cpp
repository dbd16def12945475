#include "controls/edit/edit.h"

#include <algorithm>

#include "controls/combo_box/combo_box.h"
#include "controls/common/classic_look.h"
#include "controls/common/control_proc.h"
#include "controls/common/controls.h"
#include "controls/common/measure.h"
#include "controls/common/text_case.h"
#include "kernel/wipe.h"
#include "text/codepage.h"
#include "text/dc_text.h"
#include "w32/dialogs.h"
#include "w32/gdi.h"
#include "w32/kernel.h"
#include "w32/text.h"
#include "w32/user.h"

namespace plat::controls {
namespace {

constexpr int kMargin = 1;
constexpr UINT kLargestLimit = 0x7FFFFFFE;

struct EditData : ControlData {
    std::size_t caret = 0;
    std::size_t anchor = 0;
    int scroll = 0;  // pixels of text left of the visible area
    UINT limit = 30000;
    bool tracking = false;
    int leadByte = -1;  // first byte of a double-byte character being typed
    char32_t mask = 0;  // shown for each character when set (ES_PASSWORD)

    // The text may be a password: no copy of it outlives the edit.
    ~EditData() override { kernel::WipeString(text); }
};

// Every change of the text goes through here, so that the old text's buffer is wiped
// before it is freed.
void SetText(EditData& e, std::u32string next) {
    kernel::WipeString(e.text);
    e.text = std::move(next);
}

// What the edit shows: its text, or a mask character for each of its characters.
std::u32string Shown(const EditData& e) {
    return e.mask != 0 ? std::u32string(e.text.size(), e.mask) : e.text;
}

RECT TextArea(HWND window, int lineHeight) {
    RECT client{};
    GetClientRect(window, &client);
    const int edge = EdgeWidth(window);
    RECT area{client.left + edge + kMargin, client.top + edge, client.right - edge - kMargin,
              client.bottom - edge};
    const int spare = (area.bottom - area.top) - lineHeight;
    if (spare > 0) {
        area.top += spare / 2;
    }
    area.bottom = area.top + lineHeight;
    return area;
}

int PrefixWidth(Painter& p, const EditData& e, std::size_t count) {
    return p.Width(std::u32string_view(Shown(e)).substr(0, count));
}

void KeepCaretVisible(HWND window, Painter& p, EditData& e) {
    if ((StyleOf(window) & ES_AUTOHSCROLL) == 0) {
        e.scroll = 0;
        return;
    }
    const RECT area = TextArea(window, p.LineHeight());
    const int width = std::max<int>(1, area.right - area.left);
    const int x = PrefixWidth(p, e, e.caret);
    if (x - e.scroll > width) {
        e.scroll = x - width;
    } else if (x < e.scroll) {
        e.scroll = x;
    }
}

void PlaceCaret(HWND window, EditData& e) {
    if (GetFocus() != window) {
        return;
    }
    Measure m(window, e.font);
    KeepCaretVisible(window, m.painter(), e);
    const RECT area = TextArea(window, m.painter().LineHeight());
    SetCaretPos(area.left + PrefixWidth(m.painter(), e, e.caret) - e.scroll, area.top);
}

void Changed(HWND window, EditData& e) {
    InvalidateRect(window, nullptr, TRUE);
    PlaceCaret(window, e);
}

std::size_t SelectionStart(const EditData& e) {
    return std::min(e.caret, e.anchor);
}
std::size_t SelectionEnd(const EditData& e) {
    return std::max(e.caret, e.anchor);
}

char32_t ApplyCase(DWORD style, char32_t c) {
    if ((style & ES_LOWERCASE) != 0) {
        return LowerCase(c);
    }
    return (style & ES_UPPERCASE) != 0 ? UpperCase(c) : c;
}

// Text put into the edit in the case its style asks for: typed, set or there at creation.
std::u32string WithCase(DWORD style, std::u32string text) {
    for (char32_t& c : text) {
        c = ApplyCase(style, c);
    }
    return text;
}

// Puts `insert` in place of the selection as the user types it: refused when it would
// pass the text limit or, without automatic scrolling, the width of the box. The new text
// is made in one buffer of its final size, and what is left of it is wiped.
bool ReplaceSelection(HWND window, EditData& e, std::u32string given) {
    std::u32string insert = WithCase(StyleOf(window), std::move(given));
    const kernel::WipedAtExit wipeInsert(insert);
    const std::size_t start = SelectionStart(e);
    const std::size_t end = SelectionEnd(e);
    std::u32string next;
    const kernel::WipedAtExit wipeNext(next);
    next.reserve(start + insert.size() + (e.text.size() - end));
    next.append(e.text, 0, start);
    next += insert;
    next.append(e.text, end);
    bool fits = next.size() <= e.limit;
    if (fits && (StyleOf(window) & ES_AUTOHSCROLL) == 0) {
        Measure m(window, e.font);
        const RECT area = TextArea(window, m.painter().LineHeight());
        fits = m.painter().Width(next) <= area.right - area.left;
    }
    if (!fits) {
        NotifyParent(window, EN_MAXTEXT);
        return false;
    }
    SetText(e, std::move(next));
    e.caret = e.anchor = start + insert.size();
    Changed(window, e);
    NotifyParent(window, EN_CHANGE);
    return true;
}

void DeleteRange(HWND window, EditData& e, std::size_t start, std::size_t end) {
    if (start >= end || (StyleOf(window) & ES_READONLY) != 0) {
        return;
    }
    e.text.erase(start, end - start);
    e.caret = e.anchor = start;
    Changed(window, e);
    NotifyParent(window, EN_CHANGE);
}

void TypeCharacter(HWND window, EditData& e, WPARAM code) {
    const auto byte = static_cast<unsigned char>(code & 0xFF);
    const DWORD style = StyleOf(window);
    if (byte == '\b') {
        if (SelectionStart(e) != SelectionEnd(e)) {
            DeleteRange(window, e, SelectionStart(e), SelectionEnd(e));
        } else if (e.caret > 0) {
            DeleteRange(window, e, e.caret - 1, e.caret);
        }
        return;
    }
    if (byte < 0x20 || byte == 0x7F || (style & ES_READONLY) != 0) {
        return;
    }
    std::string bytes;
    const kernel::WipedAtExit wipeBytes(bytes);
    if (e.leadByte >= 0) {
        bytes.push_back(static_cast<char>(e.leadByte));
        e.leadByte = -1;
    } else if (IsDBCSLeadByte(byte)) {
        e.leadByte = byte;
        return;
    }
    bytes.push_back(static_cast<char>(byte));
    std::u32string typed = text::DecodeText(text::AnsiCodePage(), bytes);
    const kernel::WipedAtExit wipeTyped(typed);
    if ((style & ES_NUMBER) != 0 &&
        std::any_of(typed.begin(), typed.end(), [](char32_t c) { return c < U'0' || c > U'9'; })) {
        return;
    }
    ReplaceSelection(window, e, typed);
}

void MoveCaret(HWND window, EditData& e, std::size_t to, bool extend) {
    e.caret = std::min(to, e.text.size());
    if (!extend) {
        e.anchor = e.caret;
    }
    Changed(window, e);
}

void KeyDown(HWND window, EditData& e, WPARAM key) {
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const bool selected = SelectionStart(e) != SelectionEnd(e);
    switch (key) {
        case VK_LEFT:
            if (!shift && selected) {
                MoveCaret(window, e, SelectionStart(e), false);
            } else {
                MoveCaret(window, e, e.caret > 0 ? e.caret - 1 : 0, shift);
            }
            break;
        case VK_RIGHT:
            if (!shift && selected) {
                MoveCaret(window, e, SelectionEnd(e), false);
            } else {
                MoveCaret(window, e, e.caret + 1, shift);
            }
            break;
        case VK_HOME:
            MoveCaret(window, e, 0, shift);
            break;
        case VK_END:
            MoveCaret(window, e, e.text.size(), shift);
            break;
        case VK_DELETE:
            if (selected) {
                DeleteRange(window, e, SelectionStart(e), SelectionEnd(e));
            } else {
                DeleteRange(window, e, e.caret, std::min(e.caret + 1, e.text.size()));
            }
            break;
        default:
            break;
    }
}

std::size_t IndexAt(HWND window, const EditData& e, int x) {
    Measure m(window, e.font);
    const RECT area = TextArea(window, m.painter().LineHeight());
    const int target = x - area.left + e.scroll;
    int left = 0;
    const std::u32string shown = Shown(e);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const int width = m.painter().Width(std::u32string_view(shown).substr(i, 1));
        if (target < left + width / 2) {
            return i;
        }
        left += width;
    }
    return e.text.size();
}

void Paint(HWND window, EditData& e, HDC dc) {
    Painter p(dc, e.font);
    RECT client{};
    GetClientRect(window, &client);
    const bool enabled = IsWindowEnabled(window) != FALSE;
    const bool readOnly = (StyleOf(window) & ES_READONLY) != 0;
    const COLORREF back = GetSysColor(enabled && !readOnly ? COLOR_WINDOW : COLOR_BTNFACE);
    p.Fill(client, back);
    const RECT area = TextArea(window, p.LineHeight());
    const COLORREF ink = GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
    const bool showSelection = GetFocus() == window || (StyleOf(window) & ES_NOHIDESEL) != 0;
    const std::size_t start = showSelection ? SelectionStart(e) : 0;
    const std::size_t end = showSelection ? SelectionEnd(e) : 0;
    const std::u32string shown = Shown(e);
    const std::u32string_view text(shown);
    const int x0 = area.left - e.scroll;
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    const int selectionLeft = x0 + PrefixWidth(p, e, start);
    const int selectionRight = x0 + PrefixWidth(p, e, end);
    p.Text(x0, area.top, text.substr(0, start), ink);
    if (end > start) {
        p.Fill(RECT{selectionLeft, area.top, selectionRight, area.bottom}, highlight);
        p.Text(selectionLeft, area.top, text.substr(start, end - start),
               GetSysColor(COLOR_HIGHLIGHTTEXT));
    }
    p.Text(selectionRight, area.top, text.substr(end), ink);
    // Text that runs past the area is covered by the margins and the edge. Where the
    // selection reaches the area's left edge the left margin is highlighted too: a glyph's
    // ink in its first column would otherwise meet the background and look cut off.
    const int edge = EdgeWidth(window);
    p.Fill(RECT{client.left, client.top, area.left, client.bottom}, back);
    if (end > start && selectionLeft <= area.left && area.left < selectionRight) {
        p.Fill(RECT{area.left - kMargin, area.top, area.left, area.bottom}, highlight);
    }
    p.Fill(RECT{area.right, client.top, client.right, client.bottom}, back);
    if (edge > 0) {
        p.SunkenEdge(client);
    }
}

// The text in the ANSI code page, a character at a time, so that no copy of it is made.
// Each character's bytes go to put until it returns false.
template <class Put>
void EncodeEach(const EditData& e, Put put) {
    for (char32_t c : e.text) {
        std::string one = text::EncodeText(text::AnsiCodePage(), std::u32string_view(&c, 1));
        const kernel::WipedAtExit wipeOne(one);
        if (!put(one)) {
            return;
        }
    }
}

LRESULT GetText(const EditData& e, WPARAM size, LPARAM buffer) {
    auto* out = reinterpret_cast<char*>(buffer);
    if (out == nullptr || size == 0) {
        return 0;
    }
    std::size_t used = 0;
    EncodeEach(e, [&](const std::string& one) {
        if (used + one.size() > size - 1) {
            return false;
        }
        std::copy(one.begin(), one.end(), out + used);
        used += one.size();
        return true;
    });
    out[used] = '\0';
    return static_cast<LRESULT>(used);
}

LRESULT TextLength(const EditData& e) {
    std::size_t length = 0;
    EncodeEach(e, [&](const std::string& one) {
        length += one.size();
        return true;
    });
    return static_cast<LRESULT>(length);
}

LRESULT Selection(const EditData& e, WPARAM startOut, LPARAM endOut) {
    const auto start = static_cast<DWORD>(SelectionStart(e));
    const auto end = static_cast<DWORD>(SelectionEnd(e));
    if (auto* p = reinterpret_cast<DWORD*>(startOut)) {
        *p = start;
    }
    if (auto* p = reinterpret_cast<DWORD*>(endOut)) {
        *p = end;
    }
    return start > 0xFFFF || end > 0xFFFF ? -1 : MAKELRESULT(start, end);
}

void SetSelection(HWND window, EditData& e, WPARAM startIn, LPARAM endIn) {
    const auto start = static_cast<long long>(static_cast<int>(startIn));
    const auto end = static_cast<long long>(static_cast<int>(endIn));
    const auto size = static_cast<long long>(e.text.size());
    if (start < 0) {
        e.anchor = e.caret;
    } else {
        e.anchor = static_cast<std::size_t>(std::min(start, size));
        e.caret = static_cast<std::size_t>(end < 0 ? size : std::min(end, size));
    }
    Changed(window, e);
}

std::optional<LRESULT> Handle(HWND window, EditData& e, UINT message, WPARAM wParam,
                              LPARAM lParam) {
    switch (message) {
        case WM_GETDLGCODE: {
            const LRESULT own = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
            HWND combo = ComboOfEdit(window);
            return combo != nullptr ? own | SendMessageA(combo, message, wParam, lParam) : own;
        }
        case WM_SETFONT:
            e.font = reinterpret_cast<HFONT>(wParam);
            if (LOWORD(lParam) != 0) {
                Changed(window, e);
            }
            return 0;
        case WM_CREATE:
            SetText(e, WithCase(StyleOf(window), InitialControlText(window, lParam)));
            e.mask = (StyleOf(window) & ES_PASSWORD) != 0 ? U'*' : 0;
            return 0;
        case WM_SETTEXT:
            SetText(
                e, WithCase(StyleOf(window),
                            text::DecodeText(text::AnsiCodePage(),
                                             lParam != 0 ? reinterpret_cast<LPCSTR>(lParam) : "")));
            e.caret = e.anchor = 0;
            e.scroll = 0;
            Changed(window, e);
            NotifyParent(window, EN_CHANGE);
            return TRUE;
        case WM_GETTEXT:
            return GetText(e, wParam, lParam);
        case WM_GETTEXTLENGTH:
            return TextLength(e);
        case WM_SETFOCUS: {
            Measure m(window, e.font);
            CreateCaret(window, nullptr, 1, m.painter().LineHeight());
            ShowCaret(window);
            Changed(window, e);
            NotifyParent(window, EN_SETFOCUS);
            return 0;
        }
        case WM_KILLFOCUS:
            DestroyCaret();
            InvalidateRect(window, nullptr, TRUE);
            NotifyParent(window, EN_KILLFOCUS);
            return 0;
        case WM_CHAR:
            TypeCharacter(window, e, wParam);
            return 0;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            // The field of a combo box leaves the list's keys to the combo box.
            if (HWND combo = ComboOfEdit(window);
                combo != nullptr &&
                (wParam == VK_UP || wParam == VK_DOWN || wParam == VK_F4 || wParam == VK_PRIOR ||
                 wParam == VK_NEXT || wParam == VK_RETURN || wParam == VK_ESCAPE)) {
                return SendMessageA(combo, message, wParam, lParam);
            }
            if (message == WM_SYSKEYDOWN) {
                return std::nullopt;
            }
            KeyDown(window, e, wParam);
            return 0;
        case WM_LBUTTONDOWN:
            if (!IsWindowEnabled(window)) {
                return 0;
            }
            if (GetFocus() != window) {
                SetFocus(window);
            }
            MoveCaret(window, e, IndexAt(window, e, GET_X_LPARAM(lParam)),
                      (wParam & MK_SHIFT) != 0);
            SetCapture(window);
            e.tracking = true;
            return 0;
        case WM_MOUSEMOVE:
            if (e.tracking) {
                MoveCaret(window, e, IndexAt(window, e, GET_X_LPARAM(lParam)), true);
            }
            return 0;
        case WM_LBUTTONUP:
            if (e.tracking) {
                e.tracking = false;
                ReleaseCapture();
            }
            return 0;
        case EM_GETSEL:
            return Selection(e, wParam, lParam);
        case EM_SETSEL:
            SetSelection(window, e, wParam, lParam);
            return 0;
        case EM_REPLACESEL:
            ReplaceSelection(window, e,
                             text::DecodeText(text::AnsiCodePage(),
                                              lParam != 0 ? reinterpret_cast<LPCSTR>(lParam) : ""));
            return 0;
        case EM_LIMITTEXT:
            e.limit = wParam == 0 ? kLargestLimit
                                  : static_cast<UINT>(std::min<WPARAM>(wParam, kLargestLimit));
            return 0;
        case EM_GETLIMITTEXT:
            return e.limit;
        case EM_SETPASSWORDCHAR: {
            const std::u32string mask = text::DecodeText(
                text::AnsiCodePage(), std::string(1, static_cast<char>(wParam & 0xFF)));
            e.mask = (wParam & 0xFF) != 0 && !mask.empty() ? mask[0] : 0;
            Changed(window, e);
            return 0;
        }
        case EM_GETPASSWORDCHAR:
            return e.mask != 0 ? static_cast<unsigned char>(text::EncodeText(
                                     text::AnsiCodePage(), std::u32string(1, e.mask))[0])
                               : 0;
        default:
            return std::nullopt;
    }
}

constexpr ControlClass<EditData> kEdit{&Handle, &Paint};

}  // namespace

LRESULT CALLBACK EditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return ControlProc<EditData, kEdit>(window, message, wParam, lParam);
}

}  // namespace plat::controls
