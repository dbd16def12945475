#include "controls/static/static_control.h"

#include <vector>

#include "controls/common/classic_look.h"
#include "controls/common/control_proc.h"
#include "controls/common/controls.h"
#include "w32/dialogs.h"
#include "w32/gdi.h"
#include "w32/user.h"

namespace plat::controls {
namespace {

void Paint(HWND window, LabelData& record, HDC dc) {
    Painter p(dc, record.font);
    RECT client{};
    GetClientRect(window, &client);
    p.Fill(client, GetSysColor(COLOR_BTNFACE));
    const DWORD style = StyleOf(window);
    const DWORD type = style & SS_TYPEMASK;
    const Label label = ParseLabel(record.text, (style & SS_NOPREFIX) == 0);
    const int width = client.right - client.left;
    const std::vector<Label> lines =
        type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT
            ? WrapLabel(label, width, [&p](std::u32string_view t) { return p.Width(t); })
            : std::vector<Label>{label};
    const bool enabled = IsWindowEnabled(window) != FALSE;
    int y = client.top;
    for (const Label& line : lines) {
        int x = client.left;
        if (type == SS_CENTER) {
            x += (width - p.Width(line.shown)) / 2;
        } else if (type == SS_RIGHT) {
            x += width - p.Width(line.shown);
        }
        if (enabled) {
            p.LabelText(x, y, line, GetSysColor(COLOR_WINDOWTEXT));
        } else {
            p.DisabledLabel(x, y, line);
        }
        y += p.LineHeight();
    }
}

std::optional<LRESULT> Handle(HWND window, LabelData&, UINT message, WPARAM, LPARAM) {
    switch (message) {
        case WM_GETDLGCODE:
            return DLGC_STATIC;
        case WM_LBUTTONDOWN:
            if ((StyleOf(window) & SS_NOTIFY) != 0) {
                NotifyParent(window, STN_CLICKED);
            }
            return 0;
        default:
            return std::nullopt;
    }
}

constexpr ControlClass<LabelData> kStatic{&Handle, &Paint};

}  // namespace

LRESULT CALLBACK StaticProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return ControlProc<LabelData, kStatic>(window, message, wParam, lParam);
}

}  // namespace plat::controls
