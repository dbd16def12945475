#include "controls/list_box/list_box.h"

#include <algorithm>
#include <string>
#include <vector>

#include "controls/common/classic_look.h"
#include "controls/common/control_proc.h"
#include "controls/common/controls.h"
#include "controls/common/measure.h"
#include "controls/common/scroll_bar.h"
#include "controls/common/text_case.h"
#include "text/codepage.h"
#include "w32/dialogs.h"
#include "w32/user.h"

namespace plat::controls {
namespace {

constexpr int kTextIndent = 2;

struct Item {
    std::u32string text;
    LPARAM data = 0;
};

struct ListBoxData : ControlData {
    std::vector<Item> items;
    int selected = -1;
    int caret = 0;  // the item with the focus rectangle
    int top = 0;
    bool tracking = false;  // the mouse went down on the items
    ScrollTrack scroll;     // the mouse went down on the scroll bar
    HWND combo = nullptr;   // the combo box whose dropped list this is
};

int Count(const ListBoxData& l) {
    return static_cast<int>(l.items.size());
}

int RowHeight(HWND window, const ListBoxData& l) {
    Measure m(window, l.font);
    return std::max(1, m.painter().LineHeight());
}

RECT Inside(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    const int edge = EdgeWidth(window);
    return RECT{client.left + edge, client.top + edge, client.right - edge, client.bottom - edge};
}

int VisibleRows(HWND window, const ListBoxData& l) {
    const RECT inside = Inside(window);
    return std::max(1, static_cast<int>(inside.bottom - inside.top) / RowHeight(window, l));
}

int LastTop(HWND window, const ListBoxData& l) {
    return std::max(0, Count(l) - VisibleRows(window, l));
}

bool HasScrollBar(HWND window, const ListBoxData& l) {
    const DWORD style = StyleOf(window);
    return (style & WS_VSCROLL) != 0 &&
           ((style & LBS_DISABLENOSCROLL) != 0 || Count(l) > VisibleRows(window, l));
}

ScrollBarGeometry BarOf(HWND window, const ListBoxData& l) {
    const RECT inside = Inside(window);
    const RECT bar{inside.right - kScrollBarWidth, inside.top, inside.right, inside.bottom};
    return ScrollBarGeometry{bar, Count(l), VisibleRows(window, l), l.top};
}

RECT ItemsArea(HWND window, const ListBoxData& l) {
    RECT area = Inside(window);
    if (HasScrollBar(window, l)) {
        area.right -= kScrollBarWidth;
    }
    return area;
}

void Redraw(HWND window) {
    InvalidateRect(window, nullptr, TRUE);
}

void SetTop(HWND window, ListBoxData& l, int top) {
    top = std::clamp(top, 0, LastTop(window, l));
    if (top != l.top) {
        l.top = top;
        Redraw(window);
    }
}

void ShowItem(HWND window, ListBoxData& l, int index) {
    const int rows = VisibleRows(window, l);
    if (index < l.top) {
        SetTop(window, l, index);
    } else if (index >= l.top + rows) {
        SetTop(window, l, index - rows + 1);
    }
}

// A list's notifications go to its parent; a combo box's dropped list tells its combo box.
void Tell(HWND window, const ListBoxData& l, WORD code) {
    if (l.combo != nullptr) {
        SendMessageA(l.combo, WM_COMMAND, MAKEWPARAM(0, code), reinterpret_cast<LPARAM>(window));
    } else {
        NotifyParent(window, code);
    }
}

void Notify(HWND window, const ListBoxData& l, WORD code) {
    if ((StyleOf(window) & LBS_NOTIFY) != 0) {
        Tell(window, l, code);
    }
}

// Selects an item as the user does: shown, with the focus, and LBN_SELCHANGE when it
// changed or, for keys, whenever a key chose it (as Windows does at either end).
void Choose(HWND window, ListBoxData& l, int index, bool byKey = false) {
    if (Count(l) == 0) {
        return;
    }
    index = std::clamp(index, 0, Count(l) - 1);
    const bool changed = index != l.selected;
    l.selected = l.caret = index;
    ShowItem(window, l, index);
    Redraw(window);
    if (changed || byKey) {
        Notify(window, l, LBN_SELCHANGE);
    }
}

std::u32string ArgumentText(LPARAM lParam) {
    return text::DecodeText(text::AnsiCodePage(),
                            lParam != 0 ? reinterpret_cast<LPCSTR>(lParam) : "");
}

LRESULT Insert(HWND window, ListBoxData& l, int index, LPARAM lParam) {
    if (index < -1 || index > Count(l)) {
        return LB_ERR;
    }
    if (index == -1) {
        index = Count(l);
    }
    l.items.insert(l.items.begin() + index, Item{ArgumentText(lParam), 0});
    if (l.selected >= index) {
        ++l.selected;
    }
    Redraw(window);
    return index;
}

LRESULT Add(HWND window, ListBoxData& l, LPARAM lParam) {
    if ((StyleOf(window) & LBS_SORT) == 0) {
        return Insert(window, l, -1, lParam);
    }
    const std::u32string text = ArgumentText(lParam);
    // Before the first item that does not sort before it, so before its equals.
    const auto at = std::lower_bound(
        l.items.begin(), l.items.end(), text,
        [](const Item& item, const std::u32string& t) { return CompareNoCase(item.text, t) < 0; });
    return Insert(window, l, static_cast<int>(at - l.items.begin()), lParam);
}

LRESULT Delete(HWND window, ListBoxData& l, WPARAM wParam) {
    const int index = static_cast<int>(wParam);
    if (index < 0 || index >= Count(l)) {
        return LB_ERR;
    }
    l.items.erase(l.items.begin() + index);
    if (l.selected == index) {
        l.selected = -1;
    } else if (l.selected > index) {
        --l.selected;
    }
    l.caret = std::clamp(l.caret, 0, std::max(0, Count(l) - 1));
    l.top = std::clamp(l.top, 0, LastTop(window, l));
    Redraw(window);
    return Count(l);
}

// The first item after `start` (wrapping round; -1 searches from the first) whose text
// matches, without regard to case: starting with the text, or equal to it. An empty text
// matches nothing.
LRESULT Find(const ListBoxData& l, WPARAM wParam, std::u32string_view text, bool exact) {
    const int count = Count(l);
    if (text.empty()) {
        return LB_ERR;
    }
    int start = static_cast<int>(wParam);
    if (start < -1 || start >= count) {
        start = -1;
    }
    for (int step = 1; step <= count; ++step) {
        const int i = (start + step) % count;
        const std::u32string& item = l.items[static_cast<std::size_t>(i)].text;
        if (exact ? CompareNoCase(item, text) == 0 : StartsWithNoCase(item, text)) {
            return i;
        }
    }
    return LB_ERR;
}

LRESULT SetSelection(HWND window, ListBoxData& l, WPARAM wParam) {
    const int index = static_cast<int>(wParam);
    if (index < -1 || index >= Count(l)) {
        return LB_ERR;
    }
    l.selected = index;
    if (index >= 0) {
        l.caret = index;
        ShowItem(window, l, index);
    }
    Redraw(window);
    return index == -1 ? LB_ERR : index;
}

LRESULT GetText(const ListBoxData& l, WPARAM wParam, LPARAM lParam) {
    const int index = static_cast<int>(wParam);
    if (index < 0 || index >= Count(l)) {
        return LB_ERR;
    }
    const std::string bytes =
        text::EncodeText(text::AnsiCodePage(), l.items[static_cast<std::size_t>(index)].text);
    if (auto* out = reinterpret_cast<char*>(lParam)) {
        std::copy(bytes.begin(), bytes.end(), out);
        out[bytes.size()] = '\0';
    }
    return static_cast<LRESULT>(bytes.size());
}

// A typed character chooses the next item after the focus that starts with it, wrapping
// round; each character starts its own search.
void TypeAhead(HWND window, ListBoxData& l, WPARAM code) {
    const std::u32string typed =
        text::DecodeText(text::AnsiCodePage(), std::string(1, static_cast<char>(code & 0xFF)));
    if (typed.empty() || typed[0] < 0x20 || Count(l) == 0) {
        return;
    }
    const LRESULT found = Find(l, static_cast<WPARAM>(l.caret), typed, false);
    if (found != LB_ERR) {
        Choose(window, l, static_cast<int>(found), true);
    }
}

void KeyDown(HWND window, ListBoxData& l, WPARAM key) {
    const int rows = VisibleRows(window, l);
    const int from = l.selected < 0 ? l.caret : l.selected;
    switch (key) {
        case VK_UP:
            Choose(window, l, l.selected < 0 ? from : from - 1, true);
            break;
        case VK_DOWN:
            Choose(window, l, l.selected < 0 ? from : from + 1, true);
            break;
        case VK_PRIOR:
            Choose(window, l, from - (rows - 1), true);
            break;
        case VK_NEXT:
            Choose(window, l, from + (rows - 1), true);
            break;
        case VK_HOME:
            Choose(window, l, 0, true);
            break;
        case VK_END:
            Choose(window, l, Count(l) - 1, true);
            break;
        default:
            break;
    }
}

int ItemAt(HWND window, const ListBoxData& l, int y) {
    const RECT area = ItemsArea(window, l);
    const int row = (y - area.top) / RowHeight(window, l);
    return l.top + std::clamp(row, 0, VisibleRows(window, l) - 1);
}

void MouseDown(HWND window, ListBoxData& l, LPARAM lParam, bool twice) {
    if (!IsWindowEnabled(window)) {
        return;
    }
    if (GetFocus() != window && l.combo == nullptr) {
        SetFocus(window);  // a dropped list leaves the focus in its combo box
    }
    const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    if (HasScrollBar(window, l) && OnScrollBar(BarOf(window, l), at)) {
        const ScrollBarGeometry bar = BarOf(window, l);
        l.scroll = BeginScrollTrack(bar, at);
        SetTop(window, l, ScrollTarget(bar, l.scroll, at));
        SetCapture(window);
        return;
    }
    const RECT area = ItemsArea(window, l);
    if (at.y < area.top || at.y >= area.bottom || Count(l) == 0) {
        return;
    }
    const int index = ItemAt(window, l, at.y);
    if (index >= Count(l)) {
        return;
    }
    Choose(window, l, index);
    if (twice) {
        Notify(window, l, LBN_DBLCLK);
        return;
    }
    l.tracking = true;
    SetCapture(window);
}

void MouseMove(HWND window, ListBoxData& l, LPARAM lParam) {
    const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    if (l.scroll.part == ScrollPart::Thumb) {
        SetTop(window, l, ScrollTarget(BarOf(window, l), l.scroll, at));
        return;
    }
    if (!l.tracking || Count(l) == 0) {
        return;
    }
    const RECT area = ItemsArea(window, l);
    if (at.y < area.top) {
        Choose(window, l, l.top - 1);
    } else if (at.y >= area.bottom) {
        Choose(window, l, l.top + VisibleRows(window, l));
    } else {
        Choose(window, l, std::min(ItemAt(window, l, at.y), Count(l) - 1));
    }
}

void EndTracking(HWND window, ListBoxData& l) {
    const bool chose = l.tracking;
    const bool had = l.tracking || l.scroll.part != ScrollPart::None;
    l.tracking = false;
    l.scroll = ScrollTrack{};
    if (had && GetCapture() == window) {
        ReleaseCapture();
    }
    // A dropped list closes once the mouse has chosen an item.
    if (chose && l.combo != nullptr) {
        SendMessageA(l.combo, WM_COMMAND, MAKEWPARAM(0, LBN_DBLCLK),
                     reinterpret_cast<LPARAM>(window));
    }
}

void VerticalScroll(HWND window, ListBoxData& l, WPARAM wParam) {
    const int rows = VisibleRows(window, l);
    switch (LOWORD(wParam)) {
        case SB_LINEUP:
            SetTop(window, l, l.top - 1);
            break;
        case SB_LINEDOWN:
            SetTop(window, l, l.top + 1);
            break;
        case SB_PAGEUP:
            SetTop(window, l, l.top - rows);
            break;
        case SB_PAGEDOWN:
            SetTop(window, l, l.top + rows);
            break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK:
            SetTop(window, l, HIWORD(wParam));
            break;
        case SB_TOP:
            SetTop(window, l, 0);
            break;
        case SB_BOTTOM:
            SetTop(window, l, Count(l));
            break;
        default:
            break;
    }
}

void Paint(HWND window, ListBoxData& l, HDC dc) {
    Painter p(dc, l.font);
    RECT client{};
    GetClientRect(window, &client);
    const bool enabled = IsWindowEnabled(window) != FALSE;
    const RECT area = ItemsArea(window, l);
    p.Fill(area, GetSysColor(COLOR_WINDOW));
    const int height = p.LineHeight();
    const bool focused = GetFocus() == window;
    // Without LBS_NOINTEGRALHEIGHT only whole rows show, as in a box of whole rows; the rest
    // of the height the box was given stays blank.
    const int bottom =
        (StyleOf(window) & LBS_NOINTEGRALHEIGHT) != 0
            ? area.bottom
            : std::min<LONG>(area.bottom, area.top + VisibleRows(window, l) * height);
    for (int i = l.top, y = area.top; i < Count(l) && y < bottom; ++i, y += height) {
        const RECT row{area.left, y, area.right, std::min<LONG>(y + height, area.bottom)};
        COLORREF ink = GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
        if (i == l.selected) {
            p.Fill(row, GetSysColor(COLOR_HIGHLIGHT));
            ink = GetSysColor(COLOR_HIGHLIGHTTEXT);
        }
        p.Text(area.left + kTextIndent, y, l.items[static_cast<std::size_t>(i)].text, ink);
        if (focused && i == l.caret) {
            p.FocusRect(row);
        }
    }
    if (HasScrollBar(window, l)) {
        PaintScrollBar(p, BarOf(window, l), enabled && Count(l) > VisibleRows(window, l),
                       l.scroll.part);
    }
    if (EdgeWidth(window) > 0) {
        p.SunkenEdge(client);
    }
}

std::optional<LRESULT> Handle(HWND window, ListBoxData& l, UINT message, WPARAM wParam,
                              LPARAM lParam) {
    switch (message) {
        case WM_GETDLGCODE:
            return DLGC_WANTARROWS | DLGC_WANTCHARS;
        case LB_ADDSTRING:
            return Add(window, l, lParam);
        case LB_INSERTSTRING:
            return Insert(window, l, static_cast<int>(wParam), lParam);
        case LB_DELETESTRING:
            return Delete(window, l, wParam);
        case LB_RESETCONTENT:
            l.items.clear();
            l.selected = -1;
            l.caret = l.top = 0;
            Redraw(window);
            return 0;
        case LB_GETCOUNT:
            return Count(l);
        case LB_GETCURSEL:
            return l.selected < 0 ? LB_ERR : l.selected;
        case LB_SETCURSEL:
            return SetSelection(window, l, wParam);
        case LB_GETSEL: {
            const int index = static_cast<int>(wParam);
            return index < 0 || index >= Count(l) ? LB_ERR : (index == l.selected ? 1 : 0);
        }
        case LB_GETTEXT:
            return GetText(l, wParam, lParam);
        case LB_GETTEXTLEN:
            return GetText(l, wParam, 0);
        case LB_FINDSTRING:
        case LB_FINDSTRINGEXACT:
            return Find(l, wParam, ArgumentText(lParam), message == LB_FINDSTRINGEXACT);
        case LB_SELECTSTRING: {
            const LRESULT found = Find(l, wParam, ArgumentText(lParam), false);
            return found == LB_ERR ? LB_ERR : SetSelection(window, l, static_cast<WPARAM>(found));
        }
        case LB_GETITEMDATA: {
            const int index = static_cast<int>(wParam);
            return index < 0 || index >= Count(l) ? LB_ERR
                                                  : l.items[static_cast<std::size_t>(index)].data;
        }
        case LB_SETITEMDATA: {
            const int index = static_cast<int>(wParam);
            if (index < 0 || index >= Count(l)) {
                return LB_ERR;
            }
            l.items[static_cast<std::size_t>(index)].data = lParam;
            return TRUE;
        }
        case LB_GETTOPINDEX:
            return l.top;
        case LB_SETTOPINDEX: {
            // A top past the end shows the last page.
            const int index = static_cast<int>(wParam);
            if (index < 0) {
                return LB_ERR;
            }
            SetTop(window, l, index);
            return 0;
        }
        case LB_GETCARETINDEX:
            return l.caret;
        case LB_SETCARETINDEX: {
            const int index = static_cast<int>(wParam);
            if (index < 0 || index >= Count(l)) {
                return LB_ERR;
            }
            l.caret = index;
            ShowItem(window, l, index);
            Redraw(window);
            return 0;
        }
        case LB_GETITEMHEIGHT:
            return RowHeight(window, l);
        case LB_GETITEMRECT: {
            const int index = static_cast<int>(wParam);
            auto* out = reinterpret_cast<RECT*>(lParam);
            if (index < 0 || index >= std::max(1, Count(l)) || out == nullptr) {
                return LB_ERR;
            }
            const RECT area = ItemsArea(window, l);
            const int height = RowHeight(window, l);
            const int y = area.top + (index - l.top) * height;
            *out = RECT{area.left, y, area.right, y + height};
            return 1;
        }
        case WM_SETFOCUS:
            Redraw(window);
            Tell(window, l, LBN_SETFOCUS);
            return 0;
        case WM_KILLFOCUS:
            EndTracking(window, l);
            Redraw(window);
            Tell(window, l, LBN_KILLFOCUS);
            return 0;
        case WM_KEYDOWN:
            KeyDown(window, l, wParam);
            return 0;
        case WM_CHAR:
            TypeAhead(window, l, wParam);
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            MouseDown(window, l, lParam, message == WM_LBUTTONDBLCLK);
            return 0;
        case WM_MOUSEMOVE:
            MouseMove(window, l, lParam);
            return 0;
        case WM_LBUTTONUP:
        case WM_CAPTURECHANGED:
        case WM_CANCELMODE:
            EndTracking(window, l);
            return 0;
        case WM_VSCROLL:
            VerticalScroll(window, l, wParam);
            return 0;
        case WM_SIZE:
            l.top = std::clamp(l.top, 0, LastTop(window, l));
            return 0;
        default:
            return std::nullopt;
    }
}

constexpr ControlClass<ListBoxData> kListBox{&Handle, &Paint};

}  // namespace

LRESULT CALLBACK ListBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return ControlProc<ListBoxData, kListBox>(window, message, wParam, lParam);
}

LRESULT CALLBACK ComboListProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        if (ListBoxData* l = RecordOf<ListBoxData>(window)) {
            const auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lParam);
            l->combo = cs != nullptr ? static_cast<HWND>(cs->lpCreateParams) : nullptr;
        }
    }
    return ListBoxProc(window, message, wParam, lParam);
}

}  // namespace plat::controls
