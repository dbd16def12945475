// The window manager's own tables: classes, window records, z-order, sealed inside the
// window area.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gdi/damage.h"
#include "gdi/region.h"
#include "gdi/surface.h"
#include "w32/user.h"
#include "windowing/backend_view.h"
#include "windowing/window_access.h"

namespace plat::windowing {

struct WindowClass {
    std::string name;
    ATOM atom = 0;
    UINT style = 0;
    WNDPROC proc = nullptr;
    int wndExtra = 0;
    HINSTANCE instance = nullptr;
    HICON icon = nullptr;
    HCURSOR cursor = nullptr;
    HBRUSH background = nullptr;
};

struct Window {
    HWND handle = nullptr;
    std::shared_ptr<const WindowClass> cls;
    WNDPROC proc = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    std::string title;
    // The title as Unicode text, when the window was made with one (a dialog's caption from
    // its resource), of which title is the ANSI conversion; gone once the title is set anew.
    std::optional<std::u32string> unicodeTitle;
    HWND parent = nullptr;       // child windows
    HWND owner = nullptr;        // owned top-level windows
    std::vector<HWND> children;  // z-order, bottom first
    RECT rect{};  // in the parent's client coordinates (the screen's for a top-level window)
    HINSTANCE instance = nullptr;
    LONG_PTR id = 0;
    LONG_PTR userData = 0;
    std::vector<unsigned char> extra;
    std::unique_ptr<WindowData> data;  // the class's own record of this window
    gdi::Surface surface;              // the client area
    gdi::Damage damage;                // what drawing wrote on surface since the last present
    std::vector<PixelMove> moves;      // the large scrolls since then, before the damage
    gdi::Region update;
    gdi::Region painting;  // the region being painted between BeginPaint and EndPaint
    HDC ownDc = nullptr;   // CS_OWNDC: the window's one DC, made by its first GetDC
    bool erasePending = false;
    bool eraseUnhandled = false;
    bool foreign = false;
    bool destroying = false;
    // While CreateWindowWithText sends WM_NCCREATE and WM_CREATE: their record and the
    // window's Unicode name, which CreationText gives for that record.
    const CREATESTRUCTA* creationRecord = nullptr;
    std::u32string_view creationText;
    // What the backend keeps for the window (the X11 backend: its X window on the display).
    std::unique_ptr<BackendData> backendData;
};

// Null for a handle that names no live window.
Window* FindWindowRecord(HWND window);
// Null for an unknown or foreign window: the windows whose procedures run here.
Window* FindOwnWindow(HWND window);

// A new record with a free handle (or the given one, when free), not yet in the z-order.
Window& AddWindowRecord(std::uint32_t wantedHandle = 0);
void RemoveWindowRecord(HWND window);

std::vector<HWND>& TopLevelOrder();
// window and its descendants, parents before children.
std::vector<HWND> SubtreeOf(HWND window);
bool IsInSubtree(HWND root, HWND window);
// The client area in screen coordinates.
RECT ScreenRectOf(const Window& window);
// Places a top-level window at the top of its band (topmost windows above the others).
void RaiseTopLevel(HWND window);

std::shared_ptr<const WindowClass> FindClass(LPCSTR nameOrAtom);

// Every window record's handle (for the reset).
std::vector<HWND> AllWindows();
void ResetWindowTable();

}  // namespace plat::windowing
