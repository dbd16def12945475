// Creating and destroying windows, and the window queries.
#include <algorithm>
#include <cstring>

#include "kernel/names.h"
#include "w32/kernel.h"
#include "windowing/backend.h"
#include "windowing/manager.h"
#include "windowing/reset.h"
#include "windowing/window_access.h"
#include "windowing/window_dc.h"
#include "windowing/window_table.h"

namespace plat::windowing {
namespace {

int ClampExtent(int extent) {
    return std::clamp(extent, 0, kMaxWindowExtent);
}

// The first picture of a window: what lies under it.
void FillFromUnderneath(Window& w) {
    w.damage.Add(w.surface.Bounds());
    if (Window* parent = FindWindowRecord(w.parent)) {
        for (int row = 0; row < w.surface.height; ++row) {
            for (int col = 0; col < w.surface.width; ++col) {
                int px = w.rect.left + col;
                int py = w.rect.top + row;
                if (parent->surface.Contains(px, py)) {
                    w.surface.Row(row)[col] = parent->surface.At(px, py);
                }
            }
        }
        return;
    }
    CopyScreenArea(w.surface, w.rect);
}

void SendDestroyPreorder(HWND window) {
    SendMessageA(window, WM_DESTROY, 0, 0);
    if (Window* w = FindWindowRecord(window)) {
        std::vector<HWND> children = w->children;
        for (HWND child : children) {
            SendDestroyPreorder(child);
        }
    }
}

void SendNcDestroyPostorder(HWND window) {
    if (Window* w = FindWindowRecord(window)) {
        std::vector<HWND> children = w->children;
        for (HWND child : children) {
            SendNcDestroyPostorder(child);
        }
    }
    SendMessageA(window, WM_NCDESTROY, 0, 0);
}

// The window of this program that takes the foreground after window goes: its owner,
// else the topmost other shown top-level window.
HWND SuccessorOf(HWND window) {
    Window* w = FindWindowRecord(window);
    if (w != nullptr) {
        Window* owner = FindOwnWindow(w->owner);
        if (owner != nullptr && !owner->destroying && IsShown(owner->handle)) {
            return owner->handle;
        }
    }
    const auto& order = TopLevelOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Window* other = FindOwnWindow(*it);
        if (other != nullptr && *it != window && !other->destroying && IsShown(*it)) {
            return *it;
        }
    }
    return nullptr;
}

}  // namespace

BOOL DestroyWindowTree(HWND window, bool allowForeign, DestroyKind kind) {
    Window* w = FindWindowRecord(window);
    if (w == nullptr || (w->foreign && !allowForeign)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    if (w->destroying) {
        return TRUE;
    }
    std::vector<HWND> subtree = SubtreeOf(window);
    for (HWND h : subtree) {
        FindWindowRecord(h)->destroying = true;
    }
    // Owned windows go first, whole.
    std::vector<HWND> owned;
    for (HWND top : TopLevelOrder()) {
        Window* t = FindWindowRecord(top);
        if (t != nullptr && t->owner == window) {
            owned.push_back(top);
        }
    }
    for (HWND o : owned) {
        DestroyWindowTree(o, true);
    }
    if (ForegroundWindow() == window) {
        ChangeForeground(SuccessorOf(window));
    }
    ForgetFocusAndCapture(subtree);
    if (kind == DestroyKind::Destroy) {
        SendDestroyPreorder(window);
    }
    subtree = SubtreeOf(window);
    for (HWND h : subtree) {
        KillTimersOf(h);
    }
    PurgeMessagesFor(subtree);
    SendNcDestroyPostorder(window);
    subtree = SubtreeOf(window);
    if (const Window* gone = FindWindowRecord(window); gone != nullptr && IsShown(window)) {
        DamageUnder(window, gone->rect);
    }
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        if (!FindWindowRecord(*it)->foreign) {
            NotifyBackend(*it, WindowEvent::Destroyed);
        }
        ReleaseWindowDcs(*it);
        RemoveWindowRecord(*it);
    }
    return TRUE;
}

HWND CreateForeignWindowRecord(const std::string& className, const std::string& title,
                               const RECT& screenRect, std::uint32_t handle) {
    auto cls = std::make_shared<WindowClass>();
    cls->name = className;
    Window& w = AddWindowRecord(handle);
    w.cls = cls;
    w.foreign = true;
    w.style = WS_POPUP | WS_VISIBLE;
    w.title = title;
    w.rect = RECT{screenRect.left, screenRect.top,
                  screenRect.left + ClampExtent(screenRect.right - screenRect.left),
                  screenRect.top + ClampExtent(screenRect.bottom - screenRect.top)};
    w.surface = gdi::Surface(w.rect.right - w.rect.left, w.rect.bottom - w.rect.top);
    FillFromUnderneath(w);
    TopLevelOrder().push_back(w.handle);
    RaiseTopLevel(w.handle);
    return w.handle;
}

gdi::Surface* WindowSurface(HWND window) {
    Window* w = FindWindowRecord(window);
    return w != nullptr ? &w->surface : nullptr;
}

RECT ClientRectInSurface(HWND window) {
    Window* w = FindWindowRecord(window);
    return w != nullptr ? w->surface.Bounds() : RECT{0, 0, 0, 0};
}

RECT ClientRectOnScreen(HWND window) {
    Window* w = FindWindowRecord(window);
    return w != nullptr ? ScreenRectOf(*w) : RECT{0, 0, 0, 0};
}

HWND ParentOf(HWND window) {
    Window* w = FindWindowRecord(window);
    return w != nullptr ? w->parent : nullptr;
}

HWND OwnerOf(HWND window) {
    Window* w = FindWindowRecord(window);
    return w != nullptr ? w->owner : nullptr;
}

std::optional<std::u32string_view> CreationText(HWND window, LPARAM createStruct) {
    const Window* w = FindOwnWindow(window);
    if (w == nullptr || w->creationRecord == nullptr ||
        reinterpret_cast<LPARAM>(w->creationRecord) != createStruct) {
        return std::nullopt;
    }
    return w->creationText;
}

std::vector<HWND> ChildrenOf(HWND window) {
    Window* w = FindWindowRecord(window);
    return w != nullptr ? w->children : std::vector<HWND>{};
}

std::vector<HWND> TopLevelWindows() {
    return TopLevelOrder();
}

WindowData* WindowDataOf(HWND window) {
    Window* w = FindOwnWindow(window);
    return w != nullptr ? w->data.get() : nullptr;
}

WindowData* SetWindowData(HWND window, std::unique_ptr<WindowData> data) {
    Window* w = FindOwnWindow(window);
    if (w == nullptr) {
        return nullptr;
    }
    w->data = std::move(data);
    return w->data.get();
}

BackendData* BackendDataOf(HWND window) {
    Window* w = FindOwnWindow(window);
    return w != nullptr ? w->backendData.get() : nullptr;
}

BackendData* SetBackendData(HWND window, std::unique_ptr<BackendData> data) {
    Window* w = FindOwnWindow(window);
    if (w == nullptr) {
        return nullptr;
    }
    w->backendData = std::move(data);
    return w->backendData.get();
}

bool IsForeignWindow(HWND window) {
    Window* w = FindWindowRecord(window);
    return w != nullptr && w->foreign;
}

void DestroyForeignWindow(HWND window) {
    if (IsForeignWindow(window)) {
        DestroyWindowTree(window, true);
    }
}

void ResetWindows() {
    // The DCs of the windows go with them, so that a later window with the same handle
    // does not meet an old CS_OWNDC DC.
    for (HWND h : AllWindows()) {
        ReleaseWindowDcs(h);
    }
    ResetWindowTable();
}

}  // namespace plat::windowing

using namespace plat::windowing;

namespace {

// CreateWindowExA; a window with a Unicode name has it on its record while WM_NCCREATE and
// WM_CREATE carry the creation record.
HWND CreateWindowWith(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                      int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                      LPVOID param, std::optional<std::u32string_view> text) {
    auto cls = FindClass(className);
    if (!cls) {
        SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
        return nullptr;
    }
    bool child = (style & WS_CHILD) != 0;
    Window* parentRecord = FindWindowRecord(parent);
    if (child && parentRecord == nullptr) {
        SetLastError(ERROR_TLW_WITH_WSCHILD);
        return nullptr;
    }
    if (parent != nullptr && parentRecord == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    if (x == CW_USEDEFAULT) {
        x = 0;
        y = 0;
    }
    const plat::gdi::Surface& screen = ScreenSurface();
    if (width == CW_USEDEFAULT) {
        width = child ? 0 : screen.width * 3 / 4;
        height = child ? 0 : screen.height * 3 / 4;
    }
    width = std::clamp(width, 0, kMaxWindowExtent);
    height = std::clamp(height, 0, kMaxWindowExtent);

    Window& w = AddWindowRecord();
    HWND handle = w.handle;
    w.cls = cls;
    w.proc = cls->proc;
    w.style = style & ~static_cast<DWORD>(WS_VISIBLE);
    w.exStyle = exStyle;
    w.instance = instance;
    w.extra.assign(static_cast<std::size_t>(cls->wndExtra), 0);
    w.rect = RECT{x, y, x + width, y + height};
    w.surface = plat::gdi::Surface(width, height);
    if (child) {
        w.parent = parent;
        w.id = static_cast<LONG_PTR>(reinterpret_cast<std::uintptr_t>(menu));
        parentRecord->children.push_back(handle);
    } else {
        w.owner = parent != nullptr ? TopLevelOf(parent) : nullptr;
        TopLevelOrder().push_back(handle);
        RaiseTopLevel(handle);
    }
    FillFromUnderneath(w);

    CREATESTRUCTA cs{param,
                     instance,
                     menu,
                     parent,
                     height,
                     width,
                     y,
                     x,
                     static_cast<LONG>(style),
                     windowName,
                     IS_INTRESOURCE(className) ? cls->name.c_str() : className,
                     exStyle};
    if (text) {
        w.creationRecord = &cs;
        w.creationText = *text;
    }
    LRESULT created = SendMessageA(handle, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs));
    if (FindWindowRecord(handle) == nullptr) {
        return nullptr;
    }
    if (created == 0) {
        DestroyWindowTree(handle, false, DestroyKind::FailedCreation);
        return nullptr;
    }
    if (SendMessageA(handle, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindowTree(handle, false, DestroyKind::FailedCreation);
        return nullptr;
    }
    Window* made = FindWindowRecord(handle);
    if (made == nullptr) {
        return nullptr;
    }
    made->creationRecord = nullptr;
    SendMessageA(handle, WM_SIZE, SIZE_RESTORED, MAKELPARAM(width, height));
    SendMessageA(handle, WM_MOVE, 0, MAKELPARAM(x, y));
    if ((style & WS_VISIBLE) != 0 && FindWindowRecord(handle) != nullptr) {
        ShowWindowWith(handle, true, !child);
    }
    return FindWindowRecord(handle) != nullptr ? handle : nullptr;
}

}  // namespace

HWND plat::windowing::CreateWindowWithText(const CREATESTRUCTA& request, std::u32string_view text) {
    return CreateWindowWith(request.dwExStyle, request.lpszClass, request.lpszName,
                            static_cast<DWORD>(request.style), request.x, request.y, request.cx,
                            request.cy, request.hwndParent, request.hMenu, request.hInstance,
                            request.lpCreateParams, text);
}

HWND WINAPI CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x,
                            int y, int width, int height, HWND parent, HMENU menu,
                            HINSTANCE instance, LPVOID param) {
    return CreateWindowWith(exStyle, className, windowName, style, x, y, width, height, parent,
                            menu, instance, param, std::nullopt);
}

BOOL WINAPI DestroyWindow(HWND window) {
    return DestroyWindowTree(window, false);
}

HWND WINAPI FindWindowA(LPCSTR className, LPCSTR windowName) {
    const auto& order = TopLevelOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Window* w = FindWindowRecord(*it);
        if (w == nullptr || w->destroying) {
            continue;
        }
        bool classMatches =
            className == nullptr ||
            (IS_INTRESOURCE(className) ? w->cls->atom == LOWORD(className)
                                       : plat::kernel::NamesEqual(w->cls->name, className));
        bool titleMatches = windowName == nullptr || plat::kernel::NamesEqual(w->title, windowName);
        if (classMatches && titleMatches) {
            return w->handle;
        }
    }
    // Then the windows of the other programs on the display. A class atom is this
    // program's own and names nothing there.
    if (IS_INTRESOURCE(className) && className != nullptr) {
        return nullptr;
    }
    const std::uint32_t other = FindDisplayWindow(className, windowName);
    return other != 0 ? HwndFromValue(other) : nullptr;
}

BOOL WINAPI IsWindow(HWND window) {
    return FindWindowRecord(window) != nullptr ? TRUE : FALSE;
}

BOOL WINAPI IsWindowVisible(HWND window) {
    return IsShown(window) ? TRUE : FALSE;
}

BOOL WINAPI IsChild(HWND parent, HWND window) {
    return window != parent && FindWindowRecord(parent) != nullptr && IsInSubtree(parent, window)
               ? TRUE
               : FALSE;
}

HWND WINAPI GetParent(HWND window) {
    Window* w = FindWindowRecord(window);
    if (w == nullptr) {
        return nullptr;
    }
    if ((w->style & WS_CHILD) != 0) {
        return w->parent;
    }
    return (w->style & WS_POPUP) != 0 ? w->owner : nullptr;
}

HWND WINAPI GetWindow(HWND window, UINT command) {
    Window* w = FindWindowRecord(window);
    if (w == nullptr) {
        return nullptr;
    }
    if (command == GW_OWNER) {
        return w->owner;
    }
    if (command == GW_CHILD) {
        return w->children.empty() ? nullptr : w->children.back();
    }
    Window* parent = FindWindowRecord(w->parent);
    const std::vector<HWND>& siblings = parent != nullptr ? parent->children : TopLevelOrder();
    if (siblings.empty()) {
        return nullptr;
    }
    // The sibling lists run bottom first; GetWindow counts from the top.
    auto at = std::find(siblings.begin(), siblings.end(), window);
    switch (command) {
        case GW_HWNDFIRST:
            return siblings.back();
        case GW_HWNDLAST:
            return siblings.front();
        case GW_HWNDNEXT:
            return at == siblings.begin() || at == siblings.end() ? nullptr : *(at - 1);
        case GW_HWNDPREV:
            return at == siblings.end() || at + 1 == siblings.end() ? nullptr : *(at + 1);
        default:
            return nullptr;
    }
}

HWND WINAPI GetDesktopWindow() {
    return nullptr;
}

BOOL WINAPI GetWindowRect(HWND window, LPRECT rect) {
    Window* w = FindWindowRecord(window);
    if (w == nullptr || rect == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    *rect = ScreenRectOf(*w);
    return TRUE;
}

BOOL WINAPI GetClientRect(HWND window, LPRECT rect) {
    Window* w = FindWindowRecord(window);
    if (w == nullptr || rect == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    *rect = RECT{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
    return TRUE;
}

BOOL WINAPI ClientToScreen(HWND window, LPPOINT point) {
    Window* w = FindWindowRecord(window);
    if (w == nullptr || point == nullptr) {
        return FALSE;
    }
    RECT r = ScreenRectOf(*w);
    point->x += r.left;
    point->y += r.top;
    return TRUE;
}

BOOL WINAPI ScreenToClient(HWND window, LPPOINT point) {
    Window* w = FindWindowRecord(window);
    if (w == nullptr || point == nullptr) {
        return FALSE;
    }
    RECT r = ScreenRectOf(*w);
    point->x -= r.left;
    point->y -= r.top;
    return TRUE;
}

int WINAPI MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
    Window* a = FindWindowRecord(from);
    Window* b = FindWindowRecord(to);
    RECT ra = a != nullptr ? ScreenRectOf(*a) : RECT{0, 0, 0, 0};
    RECT rb = b != nullptr ? ScreenRectOf(*b) : RECT{0, 0, 0, 0};
    LONG dx = ra.left - rb.left;
    LONG dy = ra.top - rb.top;
    for (UINT i = 0; points != nullptr && i < count; ++i) {
        points[i].x += dx;
        points[i].y += dy;
    }
    return MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy));
}

BOOL WINAPI SetWindowPos(HWND window, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
    Window* w = FindOwnWindow(window);
    if (w == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    RECT old = w->rect;
    RECT now = old;
    if ((flags & SWP_NOMOVE) == 0) {
        now = plat::gdi::OffsetRectBy(now, x - now.left, y - now.top);
    }
    if ((flags & SWP_NOSIZE) == 0) {
        now.right = now.left + std::clamp(cx, 0, kMaxWindowExtent);
        now.bottom = now.top + std::clamp(cy, 0, kMaxWindowExtent);
    }
    w->rect = now;
    int width = now.right - now.left;
    int height = now.bottom - now.top;
    if (width != w->surface.width || height != w->surface.height) {
        plat::gdi::Surface resized(width, height);
        for (int row = 0; row < std::min(height, w->surface.height); ++row) {
            std::copy(w->surface.Row(row), w->surface.Row(row) + std::min(width, w->surface.width),
                      resized.Row(row));
        }
        w->surface = std::move(resized);
        w->update.IntersectWith(w->surface.Bounds());
        w->damage.Clear();
        w->damage.Add(w->surface.Bounds());
        w->moves.clear();
    }

    if ((flags & SWP_NOZORDER) == 0 && w->parent == nullptr) {
        if (insertAfter == HWND_TOPMOST) {
            w->exStyle |= WS_EX_TOPMOST;
        } else if (insertAfter == HWND_NOTOPMOST) {
            w->exStyle &= ~static_cast<DWORD>(WS_EX_TOPMOST);
        }
        RaiseTopLevel(window);
    }
    if (now.left != old.left || now.top != old.top) {
        SendMessageA(window, WM_MOVE, 0, MAKELPARAM(now.left, now.top));
    }
    if (now.left != old.left || now.top != old.top || width != old.right - old.left ||
        height != old.bottom - old.top) {
        if (IsShown(window)) {
            DamageUnder(window, old);
            DamageUnder(window, now);
        }
        NotifyBackend(window, WindowEvent::Moved);
    }
    if (width != old.right - old.left || height != old.bottom - old.top) {
        SendMessageA(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(width, height));
        if ((flags & SWP_NOREDRAW) == 0) {
            InvalidateRect(window, nullptr, TRUE);
        }
    }
    if ((flags & SWP_SHOWWINDOW) != 0) {
        ShowWindowWith(window, true, (flags & SWP_NOACTIVATE) == 0);
    } else if ((flags & SWP_HIDEWINDOW) != 0) {
        ShowWindowWith(window, false, false);
    }
    return TRUE;
}

BOOL WINAPI MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) {
    return SetWindowPos(window, nullptr, x, y, width, height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL WINAPI SetWindowTextA(HWND window, LPCSTR text) {
    if (FindOwnWindow(window) == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    return SendMessageA(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) != 0 ? TRUE : FALSE;
}

int WINAPI GetWindowTextA(HWND window, LPSTR buffer, int size) {
    Window* w = FindWindowRecord(window);
    if (w == nullptr || buffer == nullptr || size <= 0) {
        return 0;
    }
    if (w->foreign) {
        std::size_t n = std::min(w->title.size(), static_cast<std::size_t>(size - 1));
        std::memcpy(buffer, w->title.data(), n);
        buffer[n] = '\0';
        return static_cast<int>(n);
    }
    buffer[0] = '\0';
    return static_cast<int>(SendMessageA(window, WM_GETTEXT, static_cast<WPARAM>(size),
                                         reinterpret_cast<LPARAM>(buffer)));
}

int WINAPI GetWindowTextLengthA(HWND window) {
    Window* w = FindWindowRecord(window);
    if (w == nullptr) {
        return 0;
    }
    if (w->foreign) {
        return static_cast<int>(w->title.size());
    }
    return static_cast<int>(SendMessageA(window, WM_GETTEXTLENGTH, 0, 0));
}

int WINAPI GetDlgCtrlID(HWND window) {
    Window* w = FindWindowRecord(window);
    return w != nullptr && (w->style & WS_CHILD) != 0 ? static_cast<int>(w->id) : 0;
}

int WINAPI GetSystemMetrics(int index) {
    const plat::gdi::Surface& screen = ScreenSurface();
    switch (index) {
        case SM_CXSCREEN:
            return screen.width;
        case SM_CYSCREEN:
            return screen.height;
        case SM_CXBORDER:
        case SM_CYBORDER:
            return 1;
        case SM_CXICON:
        case SM_CYICON:
        case SM_CXCURSOR:
        case SM_CYCURSOR:
            return 32;
        case SM_CXDOUBLECLK:
        case SM_CYDOUBLECLK:
            return 4;
        default:
            return 0;
    }
}
