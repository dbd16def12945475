// The terminal saver's window on a fresh layer, with its settings and script file in a fresh
// Windows directory, driven tick by tick; and what the tests read back from its pixels.
#pragma once

#include <string>

#include "platform/picture.h"
#include "win32.h"
#include "windows_directory.h"

namespace terminal_test {

// White text on dark blue, the colours that most tests draw with.
constexpr COLORREF kWhite = RGB(0xFF, 0xFF, 0xFF);
constexpr COLORREF kDarkBlue = RGB(0x00, 0x00, 0x80);
inline const std::string kWhiteOnDarkBlue = "Foreground=16777215\r\nBackground=8388608\r\n";

class TerminalWindow {
  public:
    TerminalWindow() = default;
    ~TerminalWindow();
    TerminalWindow(const TerminalWindow&) = delete;
    TerminalWindow& operator=(const TerminalWindow&) = delete;

    // Writes script (when not null) as the file that "File Name" names, then the settings lines,
    // resets the layer and creates the saver window at (0, 0) with a client area of
    // width x height; the first paint has erased it when this returns.
    HWND Create(const std::string& settings, const char* script, int width, int height);
    void Destroy();

    HWND Window() const { return window_; }
    const support::TemporaryWindowsDirectory& Directory() const { return windir_; }
    std::string ScriptPath() const { return windir_.Path() + "/script.txt"; }

    // One tick of a timer, as the timer would deliver it.
    void Tick(UINT_PTR timer) const;
    // Handles what waits, paints included, without moving the clock.
    void Settle() const;

    // The extent of text in the saver's font.
    SIZE Extent(const char* text) const;
    int LineHeight() const { return Extent(" ").cy; }

    plat::Picture Pixels() const;
    // How many pixels of area differ from the background colour.
    int Ink(const RECT& area) const;
    // The smallest rectangle that holds every pixel which differs from the background (empty
    // when there is none).
    RECT InkBox() const;

  private:
    support::TemporaryWindowsDirectory windir_;
    HWND window_ = nullptr;
    COLORREF background_ = 0;
};

}  // namespace terminal_test
