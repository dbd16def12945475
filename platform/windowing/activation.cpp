// Showing, activation, keyboard focus, mouse capture and enabling.
#include <algorithm>

#include "w32/kernel.h"
#include "windowing/backend.h"
#include "windowing/manager.h"
#include "windowing/reset.h"
#include "windowing/window_access.h"
#include "windowing/window_table.h"

namespace plat::windowing {
namespace {

struct Activation {
    HWND foreground = nullptr;
    HWND focus = nullptr;
    HWND capture = nullptr;
    FocusHook focusHook = nullptr;
};

Activation& State() {
    static Activation activation;
    return activation;
}

void SendToAllTopLevel(UINT message, WPARAM wParam) {
    std::vector<HWND> order = TopLevelOrder();
    for (HWND top : order) {
        if (IsOwnWindow(top)) {
            SendMessageA(top, message, wParam, 0);
        }
    }
}

void MoveFocus(HWND to) {
    Activation& s = State();
    HWND from = s.focus;
    if (from == to) {
        return;
    }
    s.focus = to;
    if (from != nullptr && IsOwnWindow(from)) {
        SendMessageA(from, WM_KILLFOCUS, reinterpret_cast<WPARAM>(to), 0);
    }
    if (to != nullptr && s.focus == to && IsOwnWindow(to)) {
        SendMessageA(to, WM_SETFOCUS, reinterpret_cast<WPARAM>(from), 0);
    }
    if (s.focusHook != nullptr) {
        s.focusHook(from, to);
    }
}

HWND DeepestChildAt(HWND window, POINT screen) {
    Window* w = FindWindowRecord(window);
    for (auto it = w->children.rbegin(); it != w->children.rend(); ++it) {
        Window* c = FindWindowRecord(*it);
        if (c == nullptr || (c->style & WS_VISIBLE) == 0 || (c->style & WS_DISABLED) != 0) {
            continue;
        }
        RECT r = ScreenRectOf(*c);
        if (screen.x >= r.left && screen.x < r.right && screen.y >= r.top && screen.y < r.bottom) {
            return DeepestChildAt(*it, screen);
        }
    }
    return window;
}

}  // namespace

HWND ForegroundWindow() {
    return State().foreground;
}

void ChangeForeground(HWND window) {
    Activation& s = State();
    HWND old = s.foreground;
    if (old == window) {
        return;
    }
    bool wasActive = IsOwnWindow(old);
    bool willBeActive = IsOwnWindow(window);
    s.foreground = window;
    if (window != nullptr) {
        RaiseTopLevel(window);
    }
    if (wasActive) {
        SendMessageA(old, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(window));
    }
    if (wasActive && !willBeActive) {
        SendToAllTopLevel(WM_ACTIVATEAPP, FALSE);
        MoveFocus(nullptr);
    }
    if (!wasActive && willBeActive) {
        SendToAllTopLevel(WM_ACTIVATEAPP, TRUE);
    }
    if (willBeActive && s.foreground == window) {
        SendMessageA(window, WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(old));
    }
}

void ForgetFocusAndCapture(const std::vector<HWND>& windows) {
    Activation& s = State();
    auto gone = [&windows](HWND h) {
        return h != nullptr && std::find(windows.begin(), windows.end(), h) != windows.end();
    };
    if (gone(s.focus)) {
        HWND from = s.focus;
        s.focus = nullptr;
        if (s.focusHook != nullptr) {
            s.focusHook(from, nullptr);
        }
    }
    if (gone(s.capture)) {
        s.capture = nullptr;
    }
    if (gone(s.foreground)) {
        s.foreground = nullptr;
    }
}

HWND KeyboardTarget() {
    Activation& s = State();
    if (IsOwnWindow(s.focus)) {
        return s.focus;
    }
    if (IsOwnWindow(s.foreground)) {
        return s.foreground;
    }
    const auto& order = TopLevelOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Window* w = FindWindowRecord(*it);
        if (w == nullptr || !IsShown(*it)) {
            continue;
        }
        if (!w->foreign) {
            return *it;
        }
        for (auto c = w->children.rbegin(); c != w->children.rend(); ++c) {
            if (IsOwnWindow(*c) && IsShown(*c)) {
                return *c;
            }
        }
    }
    return nullptr;
}

HWND MouseTarget(POINT screen) {
    Activation& s = State();
    if (IsOwnWindow(s.capture)) {
        return s.capture;
    }
    const auto& order = TopLevelOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Window* w = FindWindowRecord(*it);
        if (w == nullptr || (w->style & WS_VISIBLE) == 0) {
            continue;
        }
        RECT r = w->rect;
        if (screen.x < r.left || screen.x >= r.right || screen.y < r.top || screen.y >= r.bottom) {
            continue;
        }
        if ((w->style & WS_DISABLED) != 0) {
            return nullptr;
        }
        HWND hit = DeepestChildAt(*it, screen);
        return IsOwnWindow(hit) ? hit : nullptr;
    }
    return nullptr;
}

BOOL ShowWindowWith(HWND window, bool show, bool activate) {
    Window* w = FindOwnWindow(window);
    if (w == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    bool wasVisible = (w->style & WS_VISIBLE) != 0;
    bool topLevel = (w->style & WS_CHILD) == 0;
    if (show && !wasVisible) {
        SendMessageA(window, WM_SHOWWINDOW, TRUE, 0);
        if ((w = FindOwnWindow(window)) == nullptr) {
            return FALSE;
        }
        w->style |= WS_VISIBLE;
        DamageUnder(window, w->rect);
        NotifyBackend(window, WindowEvent::Shown);
        for (HWND h : SubtreeOf(window)) {
            if (IsShown(h)) {
                AddUpdateRegion(h, gdi::Region(FindWindowRecord(h)->surface.Bounds()), TRUE);
            }
        }
    } else if (!show && wasVisible) {
        SendMessageA(window, WM_SHOWWINDOW, FALSE, 0);
        if ((w = FindOwnWindow(window)) == nullptr) {
            return FALSE;
        }
        w->style &= ~static_cast<DWORD>(WS_VISIBLE);
        DamageUnder(window, w->rect);
        NotifyBackend(window, WindowEvent::Hidden);
        Activation& s = State();
        if (s.foreground == window) {
            HWND next = nullptr;
            const auto& order = TopLevelOrder();
            for (auto it = order.rbegin(); it != order.rend() && next == nullptr; ++it) {
                if (*it != window && IsOwnWindow(*it) && IsShown(*it)) {
                    next = *it;
                }
            }
            ChangeForeground(next);
        } else if (s.focus != nullptr && IsInSubtree(window, s.focus)) {
            MoveFocus(nullptr);
        }
    }
    if (show && activate && topLevel && IsOwnWindow(window)) {
        ChangeForeground(window);
    }
    return wasVisible ? TRUE : FALSE;
}

void SetFocusHook(FocusHook hook) {
    State().focusHook = hook;
}

void ResetInputFocus() {
    State() = Activation{};
}

}  // namespace plat::windowing

using namespace plat::windowing;

BOOL WINAPI ShowWindow(HWND window, int command) {
    bool show = command != SW_HIDE;
    bool activate = command != SW_SHOWNA && command != SW_SHOWNOACTIVATE &&
                    command != SW_SHOWMINNOACTIVE && command != SW_MINIMIZE;
    return ShowWindowWith(window, show, activate);
}

BOOL WINAPI SetForegroundWindow(HWND window) {
    HWND top = TopLevelOf(window);
    if (top == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    ChangeForeground(top);
    if (!IsOwnWindow(top)) {
        ActivateForeignWindow(top);
    }
    return TRUE;
}

HWND WINAPI GetForegroundWindow() {
    return State().foreground;
}

HWND WINAPI GetActiveWindow() {
    return IsOwnWindow(State().foreground) ? State().foreground : nullptr;
}

HWND WINAPI SetActiveWindow(HWND window) {
    HWND previous = GetActiveWindow();
    HWND top = TopLevelOf(window);
    if (!IsOwnWindow(top)) {
        return nullptr;
    }
    ChangeForeground(top);
    return previous;
}

HWND WINAPI SetFocus(HWND window) {
    Activation& s = State();
    HWND previous = s.focus;
    if (window == nullptr) {
        MoveFocus(nullptr);
        return previous;
    }
    if (!IsOwnWindow(window)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    HWND top = TopLevelOf(window);
    if (IsOwnWindow(top) && s.foreground != top) {
        ChangeForeground(top);
    }
    if (IsOwnWindow(window)) {
        MoveFocus(window);
    }
    return previous;
}

HWND WINAPI GetFocus() {
    return State().focus;
}

HWND WINAPI SetCapture(HWND window) {
    HWND previous = State().capture;
    if (IsOwnWindow(window)) {
        State().capture = window;
    }
    return previous;
}

BOOL WINAPI ReleaseCapture() {
    HWND previous = State().capture;
    State().capture = nullptr;
    if (IsOwnWindow(previous)) {
        SendMessageA(previous, WM_CAPTURECHANGED, 0, 0);
    }
    return TRUE;
}

HWND WINAPI GetCapture() {
    return State().capture;
}

BOOL WINAPI EnableWindow(HWND window, BOOL enable) {
    Window* w = FindWindowRecord(window);
    if (w == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    bool wasDisabled = (w->style & WS_DISABLED) != 0;
    if (enable && wasDisabled) {
        w->style &= ~static_cast<DWORD>(WS_DISABLED);
        if (!w->foreign) {
            SendMessageA(window, WM_ENABLE, TRUE, 0);
        }
    } else if (!enable && !wasDisabled) {
        w->style |= WS_DISABLED;
        if (!w->foreign) {
            Activation& s = State();
            if (s.focus != nullptr && IsInSubtree(window, s.focus)) {
                MoveFocus(nullptr);
            }
            if (s.capture != nullptr && IsInSubtree(window, s.capture)) {
                ReleaseCapture();
            }
            SendMessageA(window, WM_ENABLE, FALSE, 0);
        }
    }
    return wasDisabled ? TRUE : FALSE;
}

BOOL WINAPI IsWindowEnabled(HWND window) {
    Window* w = FindWindowRecord(window);
    return w != nullptr && (w->style & WS_DISABLED) == 0 ? TRUE : FALSE;
}
