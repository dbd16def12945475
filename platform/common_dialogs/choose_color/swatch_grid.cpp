/*
 * Shows a list of colours as a grid of swatches, one of which may be selected by mouse, keys or
 * message. The cell layout is not stored but worked out from the client size and the number of
 * colours whenever it is needed, so painting and hit testing agree. Selections from all sources go
 * through one function, which checks the index and notifies the parent only for the user's own
 * changes. The owner fills the grid by message first, and the window then works on its own copy of
 * the colours.
 */
#include "common_dialogs/choose_color/swatch_grid.h"

#include <algorithm>
#include <vector>

#include "controls/common/classic_look.h"
#include "controls/common/control_proc.h"
#include "controls/common/controls.h"
#include "w32/dialogs.h"
#include "w32/gdi.h"

namespace plat::common_dialogs {
namespace {

constexpr int kMaxColumns = 8;
// A swatch shows, and gives back, a colour without its high byte.
constexpr COLORREF kRgbBits = 0x00FFFFFF;

// The colours are stored without their high byte. A selection of -1 means none; otherwise it is a
// valid index and equals focusCell.
struct GridData : controls::ControlData {
    std::vector<COLORREF> colors;
    int selected = -1;
    int focusCell = 0;  // where the keys move from: the selection, else the last one
};

struct Layout {
    int columns = 0;
    int rows = 0;
    int cellWidth = 0;
    int cellHeight = 0;
};

// Uses up to eight columns and as many rows as the count needs, rounded up: 48 colours in 224 by
// 144 give 8 by 6 cells of 28 by 24, and a single colour fills the window. An empty grid gives all
// zeros, which must not be divided by.
Layout LayoutOf(HWND grid, int count) {
    Layout layout;
    if (count <= 0) {
        return layout;
    }
    RECT client{};
    GetClientRect(grid, &client);
    layout.columns = std::min(count, kMaxColumns);
    layout.rows = (count + layout.columns - 1) / layout.columns;
    layout.cellWidth = (client.right - client.left) / layout.columns;
    layout.cellHeight = (client.bottom - client.top) / layout.rows;
    return layout;
}

// Needs a layout with at least one column. With cells of 28 by 24, index 10 of 8 columns lies in
// column 2, row 1, at 56, 24.
RECT CellRect(const Layout& layout, int index) {
    const int x = index % layout.columns * layout.cellWidth;
    const int y = index / layout.columns * layout.cellHeight;
    return RECT{x, y, x + layout.cellWidth, y + layout.cellHeight};
}

RECT Inset(RECT r, int by) {
    return RECT{r.left + by, r.top + by, r.right - by, r.bottom - by};
}

int Count(const GridData& record) {
    return static_cast<int>(record.colors.size());
}

void Paint(HWND window, GridData& record, HDC dc) {
    controls::Painter p(dc, record.font);
    RECT client{};
    GetClientRect(window, &client);
    p.Fill(client, GetSysColor(COLOR_BTNFACE));
    const Layout layout = LayoutOf(window, Count(record));
    const bool focused = GetFocus() == window;
    constexpr COLORREF kBlack = RGB(0, 0, 0);
    for (int i = 0; i < Count(record); ++i) {
        const RECT cell = CellRect(layout, i);
        // The rings do not overlap: the focus rectangle lies on the cell's border, the selection
        // frames 1 and 2 pixels in, the sunken edge at 3 and the colour from 5.
        const RECT swatch = Inset(cell, 3);
        p.SunkenEdge(swatch);
        p.Fill(Inset(swatch, 2), record.colors[static_cast<std::size_t>(i)]);
        if (i == record.selected) {
            p.Frame(Inset(cell, 1), kBlack, kBlack);
            p.Frame(Inset(cell, 2), kBlack, kBlack);
        }
        if (focused && i == record.focusCell) {
            p.FocusRect(cell);
        }
    }
}

void Select(HWND window, GridData& record, int index, bool notify) {
    // An index outside the list clears the selection. The focus cell then stays where it was, so
    // the keys go on from there.
    const int wanted = index >= 0 && index < Count(record) ? index : -1;
    if (wanted >= 0) {
        record.focusCell = wanted;
    }
    // Choosing the selected swatch again neither repaints nor notifies.
    if (wanted == record.selected) {
        return;
    }
    record.selected = wanted;
    InvalidateRect(window, nullptr, TRUE);
    if (notify) {
        controls::NotifyParent(window, kGridSelectionChanged);
    }
}

// The index an arrow, Home or End leads to from the focus cell; left and right run on
// across the rows; Space selects the focus cell itself.
int Moved(const GridData& record, const Layout& layout, WPARAM key) {
    // The caller makes sure there is a colour, since an empty list would make this -1.
    const int last = Count(record) - 1;
    const int at = std::min(record.focusCell, last);
    switch (key) {
        case VK_LEFT:
            return std::max(at - 1, 0);
        case VK_RIGHT:
            return std::min(at + 1, last);
        case VK_UP:
            // Up and down stay put where there is no cell to go to: with 48 colours, down from 42
            // would be 50, past the last index 47.
            return at >= layout.columns ? at - layout.columns : at;
        case VK_DOWN:
            return at + layout.columns <= last ? at + layout.columns : at;
        case VK_HOME:
            return 0;
        case VK_END:
            return last;
        default:
            return at;
    }
}

std::optional<LRESULT> Handle(HWND window, GridData& record, UINT message, WPARAM wParam,
                              LPARAM lParam) {
    switch (message) {
        case WM_GETDLGCODE:
            return DLGC_WANTARROWS;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            InvalidateRect(window, nullptr, TRUE);
            return 0;
        case WM_LBUTTONDOWN: {
            SetFocus(window);
            const Layout layout = LayoutOf(window, Count(record));
            // True for an empty grid or a window too small for its cells, and keeps the divisions
            // below from dividing by zero.
            if (layout.cellWidth <= 0 || layout.cellHeight <= 0) {
                return 0;
            }
            const int column = GET_X_LPARAM(lParam) / layout.cellWidth;
            const int row = GET_Y_LPARAM(lParam) / layout.cellHeight;
            // Pixels left over at the right or bottom by the rounded cell size belong to no cell.
            // A click in the empty end of a short last row passes this test, and Select turns its
            // index into -1.
            if (column >= 0 && column < layout.columns && row >= 0 && row < layout.rows) {
                Select(window, record, row * layout.columns + column, true);
            }
            return 0;
        }
        case WM_KEYDOWN:
            // The keys are listed because Moved returns the focus cell for a key it does not know;
            // any letter would otherwise select it as Space does.
            if (Count(record) > 0 &&
                (wParam == VK_SPACE || wParam == VK_LEFT || wParam == VK_RIGHT || wParam == VK_UP ||
                 wParam == VK_DOWN || wParam == VK_HOME || wParam == VK_END)) {
                Select(window, record, Moved(record, LayoutOf(window, Count(record)), wParam),
                       true);
            }
            return 0;
        case kGridSetColors: {
            const auto* colors = reinterpret_cast<const COLORREF*>(lParam);
            // A null pointer empties the grid whatever the count says.
            const std::size_t count = colors != nullptr ? wParam : 0;
            record.colors.assign(colors, colors + count);
            for (COLORREF& colour : record.colors) {
                colour &= kRgbBits;
            }
            record.selected = -1;
            record.focusCell = 0;
            InvalidateRect(window, nullptr, TRUE);
            return 0;
        }
        case kGridSetColor:
            if (wParam < record.colors.size()) {
                record.colors[wParam] = static_cast<COLORREF>(lParam) & kRgbBits;
                InvalidateRect(window, nullptr, TRUE);
            }
            return 0;
        case kGridGetColor:
            // CLR_INVALID has its high byte set, so it cannot equal a stored colour.
            return wParam < record.colors.size() ? record.colors[wParam] : CLR_INVALID;
        case kGridSetSelection:
            // The index comes as a WPARAM, so the cast restores a -1 that asks for no selection.
            Select(window, record, static_cast<int>(wParam), false);
            return record.selected;
        case kGridGetSelection:
            return record.selected;
        default:
            return std::nullopt;
    }
}

constexpr controls::ControlClass<GridData> kGrid{&Handle, &Paint};

}  // namespace

RECT SwatchRect(HWND grid, int index) {
    // A window whose data is not a grid's fails the cast and gets an empty rectangle, as does an
    // index outside the list. Otherwise the rectangle is the whole cell in client coordinates.
    const auto* record = dynamic_cast<const GridData*>(windowing::WindowDataOf(grid));
    if (record == nullptr || index < 0 || index >= Count(*record)) {
        return RECT{};
    }
    return CellRect(LayoutOf(grid, Count(*record)), index);
}

LRESULT CALLBACK SwatchGridProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return controls::ControlProc<GridData, kGrid>(window, message, wParam, lParam);
}

}  // namespace plat::common_dialogs
