/*
 * Draws one line of text, centred on the button-face colour, in the control's font and in a colour
 * set by message. Handle stores a new text or colour in the window's SampleData and invalidates
 * the window, and Paint reads the same record when the window is next drawn. FontSampleProc joins
 * the two through the shared control procedure, to which Handle leaves the messages it does not
 * know.
 */
#include "common_dialogs/choose_font/font_sample.h"

#include <string>

#include "controls/common/classic_look.h"
#include "controls/common/control_proc.h"
#include "controls/common/controls.h"
#include "w32/dialogs.h"
#include "w32/gdi.h"

namespace plat::common_dialogs {
namespace {

struct SampleData : controls::ControlData {
    COLORREF color = GetSysColor(COLOR_WINDOWTEXT);
};

void Paint(HWND window, SampleData& record, HDC dc) {
    controls::Painter p(dc, record.font);
    RECT client{};
    GetClientRect(window, &client);
    p.Fill(client, GetSysColor(COLOR_BTNFACE));
    // A text wider than the client gives a negative x and so loses the same amount at both ends:
    // 100 pixels in an 80-pixel client start at -10.
    const int x = (client.right - client.left - p.Width(record.text)) / 2;
    const int y = (client.bottom - client.top - p.LineHeight()) / 2;
    p.Text(x, y, record.text, record.color);
}

std::optional<LRESULT> Handle(HWND window, SampleData& record, UINT message, WPARAM wParam,
                              LPARAM lParam) {
    switch (message) {
        case WM_GETDLGCODE:
            return DLGC_STATIC;
        case kSampleSetText:
            record.text = lParam != 0 ? reinterpret_cast<const char32_t*>(lParam) : U"";
            InvalidateRect(window, nullptr, TRUE);
            return 0;
        case kSampleSetColor:
            record.color = static_cast<COLORREF>(wParam);
            InvalidateRect(window, nullptr, TRUE);
            return 0;
        default:
            return std::nullopt;
    }
}

constexpr controls::ControlClass<SampleData> kSample{&Handle, &Paint};

}  // namespace

LRESULT CALLBACK FontSampleProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return controls::ControlProc<SampleData, kSample>(window, message, wParam, lParam);
}

}  // namespace plat::common_dialogs
