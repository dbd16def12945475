#include "terminal_window.h"

#include <algorithm>
#include <fstream>

#include "platform/test_api.h"
#include "saver_module.h"
#include "saver_process.h"
#include "script_engine.h"
#include "terminal_settings.h"

namespace terminal_test {

TerminalWindow::~TerminalWindow() {
    Destroy();
    plat::test::Reset();
}

HWND TerminalWindow::Create(const std::string& settings, const char* script, int width,
                            int height) {
    std::string lines = "[]\r\n";
    if (script != nullptr) {
        std::ofstream(ScriptPath(), std::ios::binary) << script;
        lines += "File Name=" + ScriptPath() + "\r\n";
    }
    windir_.WriteControlIni(lines + settings);
    support::FreshSaverProcess();
    plat::test::SetScreenSize(std::max(width, 64), std::max(height, 64));
    WNDCLASSA cls{};
    cls.lpfnWndProc = SaverWindowProc;
    cls.hInstance = appInstance;
    cls.lpszClassName = "TerminalSaverTest";
    RegisterClassA(&cls);
    window_ = CreateWindowExA(0, "TerminalSaverTest", "", WS_POPUP | WS_VISIBLE, 0, 0, width,
                              height, nullptr, nullptr, appInstance, nullptr);
    background_ = terminalSettings.background;
    Settle();
    return window_;
}

void TerminalWindow::Destroy() {
    if (window_ != nullptr && IsWindow(window_)) {
        DestroyWindow(window_);
    }
    window_ = nullptr;
}

void TerminalWindow::Tick(UINT_PTR timer) const {
    SendMessageA(window_, WM_TIMER, timer, 0);
}

void TerminalWindow::Settle() const {
    plat::test::RunUntilIdle();
}

SIZE TerminalWindow::Extent(const char* text) const {
    HDC dc = GetDC(window_);
    HGDIOBJ previous = SelectObject(dc, textFont);
    SIZE extent{};
    GetTextExtentPointA(dc, text, lstrlenA(text), &extent);
    SelectObject(dc, previous);
    ReleaseDC(window_, dc);
    return extent;
}

plat::Picture TerminalWindow::Pixels() const {
    return plat::test::ReadWindow(window_);
}

int TerminalWindow::Ink(const RECT& area) const {
    const plat::Picture pixels = Pixels();
    const plat::Pixel ground = plat::PixelFromColorRef(background_);
    int ink = 0;
    for (int y = std::max<LONG>(area.top, 0); y < std::min<LONG>(area.bottom, pixels.height); ++y) {
        for (int x = std::max<LONG>(area.left, 0); x < std::min<LONG>(area.right, pixels.width);
             ++x) {
            ink += pixels.At(x, y) != ground ? 1 : 0;
        }
    }
    return ink;
}

RECT TerminalWindow::InkBox() const {
    const plat::Picture pixels = Pixels();
    const plat::Pixel ground = plat::PixelFromColorRef(background_);
    RECT box{pixels.width, pixels.height, 0, 0};
    for (int y = 0; y < pixels.height; ++y) {
        for (int x = 0; x < pixels.width; ++x) {
            if (pixels.At(x, y) != ground) {
                box.left = std::min<LONG>(box.left, x);
                box.top = std::min<LONG>(box.top, y);
                box.right = std::max<LONG>(box.right, x + 1);
                box.bottom = std::max<LONG>(box.bottom, y + 1);
            }
        }
    }
    return box.right > box.left ? box : RECT{0, 0, 0, 0};
}

}  // namespace terminal_test
