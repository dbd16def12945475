// What other programs read of a top-level window of this program: the program and its
// Win32 class (WM_CLASS), the title (WM_NAME, _NET_WM_NAME), the process and its machine
// (_NET_WM_PID, WM_CLIENT_MACHINE), so that tools and other savers can find it.
#pragma once

#include <X11/Xlib.h>

#include <optional>
#include <string>

namespace plat::x11 {

// A window's title: its bytes in the ANSI code page, as the Win32 title is, and the Unicode
// text that the window was made with (a dialog's caption), which those bytes may not say.
struct WindowTitle {
    std::string ansi;
    std::optional<std::u32string> unicode;
    bool operator==(const WindowTitle&) const = default;
};

void DescribeTopLevel(Display* display, ::Window id, const std::string& className,
                      const WindowTitle& title);
// The title part of that (WM_NAME, _NET_WM_NAME), for a title that changed since.
void DescribeTitle(Display* display, ::Window id, const WindowTitle& title);

// The title of a window that DescribeTopLevel described (WM_NAME), or nothing.
bool ReadTitle(Display* display, ::Window id, std::string& title);
// The class part of WM_CLASS, or nothing.
bool ReadClassName(Display* display, ::Window id, std::string& className);

}  // namespace plat::x11
