// DefWindowProcA: the default processing of the messages this layer knows.
#include <algorithm>
#include <cstring>

#include "windowing/manager.h"
#include "windowing/window_table.h"

namespace {

using plat::windowing::FindOwnWindow;
using plat::windowing::Window;

// A size of 0 must leave early, since size - 1 would wrap and let the whole title through. With
// size 4, the title "Clock" is copied as "Clo" and 3 is returned.
LRESULT CopyTitle(const Window& w, WPARAM size, LPARAM buffer) {
    auto* out = reinterpret_cast<char*>(buffer);
    if (out == nullptr || size == 0) {
        return 0;
    }
    std::size_t n = std::min(w.title.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(out, w.title.data(), n);
    out[n] = '\0';
    return static_cast<LRESULT>(n);
}

// The HELPINFO lives on this stack frame, which works because SendMessageA returns only after the
// message is handled. A handler must not keep the pointer.
void SendHelp(HWND window, const Window& w) {
    HELPINFO info{};
    info.cbSize = sizeof(info);
    info.iContextType = HELPINFO_WINDOW;
    info.iCtrlId = (w.style & WS_CHILD) != 0 ? static_cast<int>(w.id) : 0;
    info.hItemHandle = window;
    info.MousePos = plat::windowing::CursorScreenPos();
    SendMessageA(window, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
}

}  // namespace

// An unknown handle or another program's window gets 0 for every message, so the cases below can
// rely on a live record. Those that send messages may lose it on the way.
LRESULT WINAPI DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = FindOwnWindow(window);
    if (w == nullptr) {
        return 0;
    }
    switch (message) {
        // The title is taken from the creation data, unless the name is a resource number and not
        // text. Returning TRUE lets the creation go on.
        case WM_NCCREATE: {
            const auto* cs = reinterpret_cast<const CREATESTRUCTA*>(lParam);
            if (cs != nullptr && cs->lpszName != nullptr && !IS_INTRESOURCE(cs->lpszName)) {
                w->title = cs->lpszName;
            }
            if (const std::optional<std::u32string_view> text =
                    plat::windowing::CreationText(window, lParam)) {
                w->unicodeTitle = std::u32string(*text);
            }
            return TRUE;
        }
        case WM_SETTEXT:
            w->title = lParam != 0 ? reinterpret_cast<const char*>(lParam) : "";
            // The Unicode text belongs to the old title; kept, it would contradict the new one.
            w->unicodeTitle.reset();
            return TRUE;
        case WM_GETTEXT:
            return CopyTitle(*w, wParam, lParam);
        case WM_GETTEXTLENGTH:
            return static_cast<LRESULT>(w->title.size());
        case WM_CLOSE:
            DestroyWindow(window);
            return 0;
        // Nothing is drawn, but the BeginPaint and EndPaint pair validates the update region;
        // without it WM_PAINT would keep coming.
        case WM_PAINT: {
            PAINTSTRUCT ps;
            BeginPaint(window, &ps);
            EndPaint(window, &ps);
            return 0;
        }
        case WM_ERASEBKGND:
            return plat::windowing::EraseWithClassBrush(window);
        case WM_SYSCOMMAND:
            // The low four bits of the command are for the system's own use, so they are masked
            // off: 0xF063 still counts as SC_CLOSE, 0xF060.
            if ((wParam & 0xFFF0) == SC_CLOSE) {
                SendMessageA(window, WM_CLOSE, 0, 0);
            }
            return 0;
        case WM_ACTIVATE:
            if (LOWORD(wParam) != WA_INACTIVE) {
                SetFocus(window);
            }
            return 0;
        case WM_SETCURSOR: {
            // A child's parent decides first; then the class cursor of the window.
            if ((w->style & WS_CHILD) != 0 && w->parent != nullptr &&
                FindOwnWindow(w->parent) != nullptr &&
                SendMessageA(w->parent, WM_SETCURSOR, wParam, lParam) != 0) {
                return TRUE;
            }
            // The parent's handler may have destroyed this window, leaving w dangling, so the
            // record is looked up anew before its class is read.
            Window* again = FindOwnWindow(window);
            if (again != nullptr && LOWORD(lParam) == HTCLIENT && again->cls &&
                again->cls->cursor != nullptr) {
                SetCursor(again->cls->cursor);
                return TRUE;
            }
            return FALSE;
        }
        case WM_NCHITTEST:
            return HTCLIENT;
        case WM_RBUTTONUP: {
            // The button message carries client coordinates, while WM_CONTEXTMENU takes screen
            // ones. In a window whose client area starts at (100, 50), a release at (5, 5) is
            // reported as (105, 55).
            POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            ClientToScreen(window, &at);
            SendMessageA(window, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window),
                         MAKELPARAM(at.x, at.y));
            return 0;
        }
        case WM_CONTEXTMENU:
        case WM_HELP:
            // A child hands these on to its parent.
            if ((w->style & WS_CHILD) != 0 && w->parent != nullptr) {
                return SendMessageA(w->parent, message, wParam, lParam);
            }
            return 0;
        case WM_KEYDOWN:
            if (wParam == VK_F1) {
                SendHelp(window, *w);
            }
            return 0;
        // Alt+F4 goes through WM_SYSCOMMAND and then WM_CLOSE before DestroyWindow, so a window's
        // own procedure can step in at each stage.
        case WM_SYSKEYDOWN:
            if (wParam == VK_F4) {
                SendMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
            }
            return 0;
        default:
            return 0;
    }
}
