// An idle window for bench/x11_present.sh: a full-screen window that shows the screen's
// picture and a blinking caret, as a saver with nothing left to draw does; it ends on a key or
// SIGTERM. Its title is the saver window's, so that the script finds it as it finds a saver's.
#include "win32.h"

namespace {

LRESULT CALLBACK IdleProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ERASEBKGND:
            return 1;  // the window keeps the screen's picture
        case WM_SETFOCUS:
            CreateCaret(window, nullptr, 8, 16);
            SetCaretPos(40, 40);
            ShowCaret(window);
            return 0;
        case WM_KEYDOWN:
            DestroyWindow(window);
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcA(window, message, wParam, lParam);
    }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    WNDCLASSA cls{};
    cls.lpfnWndProc = IdleProc;
    cls.hInstance = instance;
    cls.lpszClassName = "CaretIdle";
    RegisterClassA(&cls);
    HWND window =
        CreateWindowExA(WS_EX_TOPMOST, "CaretIdle", "Screen Saver", WS_POPUP | WS_VISIBLE, 0, 0,
                        GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), nullptr,
                        nullptr, instance, nullptr);
    SetFocus(window);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return static_cast<int>(msg.wParam);
}
