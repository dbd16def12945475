// The layer's headers come before X's, whose macros (None) would hit them.
#include "text/codepage.h"

#include "backends/x11/window_identity.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

namespace plat::x11 {
namespace {

void SetText(Display* display, ::Window id, const char* property, const char* type,
             const std::string& value) {
    XChangeProperty(display, id, XInternAtom(display, property, False),
                    XInternAtom(display, type, False), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(value.data()),
                    static_cast<int>(value.size()));
}

std::string HostName() {
    char name[HOST_NAME_MAX + 1] = "";
    if (gethostname(name, sizeof name) != 0) {
        return "";
    }
    name[HOST_NAME_MAX] = '\0';
    return name;
}

}  // namespace

void DescribeTopLevel(Display* display, ::Window id, const std::string& className,
                      const WindowTitle& title) {
    // WM_CLASS is two strings, each with its terminating zero.
    std::string wmClass = program_invocation_short_name;
    wmClass.push_back('\0');
    wmClass += className;
    wmClass.push_back('\0');
    SetText(display, id, "WM_CLASS", "STRING", wmClass);
    DescribeTitle(display, id, title);
    SetText(display, id, "WM_CLIENT_MACHINE", "STRING", HostName());
    const long pid = static_cast<long>(getpid());
    XChangeProperty(display, id, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&pid), 1);
}

void DescribeTitle(Display* display, ::Window id, const WindowTitle& title) {
    // WM_NAME keeps the title's bytes, so that a program of the layer compares them as
    // FindWindowA does; _NET_WM_NAME is what window managers and panels show: the Unicode
    // text when there is one, so that a Japanese caption shows whatever the code page.
    SetText(display, id, "WM_NAME", "STRING", title.ansi);
    SetText(display, id, "_NET_WM_NAME", "UTF8_STRING",
            text::ToUtf8(title.unicode ? *title.unicode
                                        : text::DecodeText(text::AnsiCodePage(), title.ansi)));
}

bool ReadTitle(Display* display, ::Window id, std::string& title) {
    char* name = nullptr;
    if (XFetchName(display, id, &name) == 0 || name == nullptr) {
        return false;
    }
    title = name;
    XFree(name);
    return true;
}

bool ReadClassName(Display* display, ::Window id, std::string& className) {
    XClassHint hint{};
    if (XGetClassHint(display, id, &hint) == 0) {
        return false;
    }
    className = hint.res_class != nullptr ? hint.res_class : "";
    XFree(hint.res_name);
    XFree(hint.res_class);
    return true;
}

}  // namespace plat::x11
