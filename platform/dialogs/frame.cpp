// The caption and frame around a dialog: a window of its own just below the dialog,
// since a window of the layer is its client area only.
#include <string>

#include "controls/common/classic_look.h"
#include "controls/common/control_proc.h"
#include "controls/common/controls.h"
#include "dialogs/dialog_window.h"
#include "text/codepage.h"
#include "w32/gdi.h"
#include "w32/text.h"
#include "w32/user.h"

namespace plat::dialogs {
namespace {

constexpr int kBorder = 3;
constexpr int kCaptionHeight = 18;
constexpr int kCloseWidth = 16;
constexpr int kCloseHeight = 14;
// The close box's cross, 8 x 7.
constexpr const char* kCross[7] = {
    "XX....XX", ".XX..XX.", "..XXXX..", "...XX...", "..XXXX..", ".XX..XX.", "XX....XX",
};

// The frame's text is the dialog's caption; it draws the caption in a font of its own.
struct FrameData : controls::ControlData {
    HFONT captionFont = nullptr;
};

HWND DialogOfFrame(HWND frame) {
    return reinterpret_cast<HWND>(GetWindowLongPtrA(frame, GWLP_USERDATA));
}

RECT CloseBox(const RECT& client) {
    const int right = client.right - kBorder - 2;
    const int top = kBorder + (kCaptionHeight - kCloseHeight) / 2;
    return RECT{right - kCloseWidth, top, right, top + kCloseHeight};
}

bool HasCaption(HWND dialog) {
    return (controls::StyleOf(dialog) & WS_CAPTION) == WS_CAPTION;
}

void Paint(HWND frame, FrameData& data, HDC dc) {
    HWND dialog = DialogOfFrame(frame);
    controls::Painter p(dc, data.captionFont);
    RECT client{};
    GetClientRect(frame, &client);
    p.Fill(client, GetSysColor(COLOR_BTNFACE));
    p.Frame(client, GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_3DDKSHADOW));
    p.Frame(RECT{client.left + 1, client.top + 1, client.right - 1, client.bottom - 1},
            GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
    if (dialog != nullptr && HasCaption(dialog)) {
        const bool active = GetForegroundWindow() == dialog;
        const RECT bar{kBorder, kBorder, client.right - kBorder, kBorder + kCaptionHeight};
        p.Fill(bar, GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
        p.Text(bar.left + 2, bar.top + (kCaptionHeight - p.LineHeight()) / 2, data.text,
               GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
        if ((controls::StyleOf(dialog) & WS_SYSMENU) != 0) {
            const RECT box = CloseBox(client);
            p.Fill(box, GetSysColor(COLOR_BTNFACE));
            p.RaisedEdge(box);
            for (int y = 0; y < 7; ++y) {
                for (int x = 0; x < 8; ++x) {
                    if (kCross[y][x] == 'X') {
                        p.Pixel(box.left + 4 + x, box.top + 3 + y, 0);
                    }
                }
            }
        }
    }
}

bool InCloseBox(HWND frame, LPARAM lParam) {
    RECT client{};
    GetClientRect(frame, &client);
    const RECT box = CloseBox(client);
    const int x = GET_X_LPARAM(lParam);
    const int y = GET_Y_LPARAM(lParam);
    return x >= box.left && x < box.right && y >= box.top && y < box.bottom;
}

std::optional<LRESULT> Handle(HWND window, FrameData& data, UINT message, WPARAM, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            data.captionFont = controls::CreateLookFont(FW_BOLD);
            return std::nullopt;
        case WM_NCDESTROY:
            DeleteObject(data.captionFont);
            data.captionFont = nullptr;
            return std::nullopt;
        case WM_LBUTTONDOWN:
            if (InCloseBox(window, lParam)) {
                SetCapture(window);
            }
            return 0;
        case WM_LBUTTONUP: {
            const bool pressed = GetCapture() == window;
            if (pressed) {
                ReleaseCapture();
            }
            HWND dialog = DialogOfFrame(window);
            if (pressed && InCloseBox(window, lParam) && dialog != nullptr &&
                IsWindowEnabled(dialog) && (controls::StyleOf(dialog) & WS_SYSMENU) != 0) {
                PostMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
            }
            return 0;
        }
        default:
            return std::nullopt;
    }
}

constexpr controls::ControlClass<FrameData> kFrame{&Handle, &Paint};

}  // namespace

FrameEdges FrameEdgesFor(DWORD style) {
    const bool caption = (style & WS_CAPTION) == WS_CAPTION;
    const bool framed = caption || (style & (WS_DLGFRAME | WS_BORDER | WS_THICKFRAME)) != 0 ||
                        (style & DS_MODALFRAME) != 0;
    if (!framed) {
        return {};
    }
    return FrameEdges{kBorder, caption ? kBorder + kCaptionHeight + 1 : kBorder, kBorder, kBorder};
}

HWND CreateFrameWindow(HWND owner, const RECT& frameRect, const std::u32string& title) {
    const std::string ansi = text::EncodeText(text::AnsiCodePage(), title);
    const CREATESTRUCTA frame{.lpCreateParams = nullptr,
                              .hInstance = nullptr,
                              .hMenu = nullptr,
                              .hwndParent = owner,
                              .cy = frameRect.bottom - frameRect.top,
                              .cx = frameRect.right - frameRect.left,
                              .y = frameRect.top,
                              .x = frameRect.left,
                              .style = static_cast<LONG>(WS_POPUP),
                              .lpszName = ansi.c_str(),
                              .lpszClass = kFrameClass,
                              .dwExStyle = 0};
    return windowing::CreateWindowWithText(frame, title);
}

LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return controls::ControlProc<FrameData, kFrame>(window, message, wParam, lParam);
}

}  // namespace plat::dialogs
