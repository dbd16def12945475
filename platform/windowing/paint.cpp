// Update regions and painting: InvalidateRect, ValidateRect, BeginPaint, the erase.
#include <cstring>

#include "gdi/dc.h"
#include "gdi/fill.h"
#include "kernel/clock.h"
#include "w32/gdi.h"
#include "w32/kernel.h"
#include "windowing/manager.h"
#include "windowing/window_access.h"
#include "windowing/window_table.h"

namespace plat::windowing {
namespace {

// Tracks which part of each window needs drawing and runs the paint cycle over it. Invalidation
// adds rectangles to a window's update region, and FindPaintMessage turns a non-empty region into
// a WM_PAINT. BeginPaint moves that region into the window's painting region, clips the DC to it
// and sends a pending erase; EndPaint ends the cycle. The erase state lives in two flags on the
// window record: one for an erase still to be sent, one for an erase that the procedure did not
// carry out. Hooks set from outside run at both ends of a paint.
struct PaintHooks {
    PaintHook begin = nullptr;
    PaintHook end = nullptr;
};

PaintHooks& Hooks() {
    static PaintHooks hooks;
    return hooks;
}

void Invalidate(Window& w, const RECT* rect, bool erase) {
    gdi::Region region(rect != nullptr ? *rect : w.surface.Bounds());
    AddUpdateRegion(w.handle, region, erase ? TRUE : FALSE);
}

// Sends WM_ERASEBKGND for a pending erase; true when the procedure reported it erased.
bool SendErase(HWND window, HDC dc) {
    Window* w = FindOwnWindow(window);
    if (w == nullptr || !w->erasePending) {
        return false;
    }
    // Cleared before the send, so that a procedure which itself calls BeginPaint or GetUpdateRect
    // does not get the same erase again.
    w->erasePending = false;
    bool erased = SendMessageA(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) != 0;
    if ((w = FindOwnWindow(window)) != nullptr) {
        // Kept on the window because GetUpdateRect may have sent the erase; the next BeginPaint
        // then reports it in fErase.
        w->eraseUnhandled = !erased;
    }
    return erased;
}

}  // namespace

void AddUpdateRegion(HWND window, const gdi::Region& region, BOOL erase) {
    Window* w = FindOwnWindow(window);
    if (w == nullptr) {
        return;
    }
    // Rectangle by rectangle, so that no copy of the region is made (ScrollWindow adds to
    // the update region many times a tick and must not allocate).
    bool added = false;
    for (const RECT& r : region.Rects()) {
        const RECT inside = gdi::IntersectRects(r, w->surface.Bounds());
        if (!gdi::RectIsEmpty(inside)) {
            w->update.Add(inside);
            added = true;
        }
    }
    // A region wholly outside the client area asks for no erase. Passing FALSE never withdraws an
    // erase that an earlier call asked for.
    if (added && erase) {
        w->erasePending = true;
    }
}

void OffsetUpdateRegion(HWND window, int dx, int dy) {
    Window* w = FindOwnWindow(window);
    if (w == nullptr) {
        return;
    }
    w->update.Offset(dx, dy);
    // In a window 100 wide, a strip from 80 to 100 moved by 10 becomes 90 to 110 and is cut to 90
    // to 100. Moved by 20 it is gone, and with nothing left to paint the pending erase goes too.
    w->update.IntersectWith(w->surface.Bounds());
    if (w->update.IsEmpty()) {
        w->erasePending = false;
    }
}

gdi::Region UpdateRegion(HWND window) {
    Window* w = FindWindowRecord(window);
    return w != nullptr ? w->update : gdi::Region{};
}

void SetPaintHooks(PaintHook beginPaint, PaintHook endPaint) {
    Hooks() = PaintHooks{beginPaint, endPaint};
}

namespace {

// Depth first, parents before children; no allocation, as it runs for every message.
HWND FirstToPaint(const Window& w, HWND filter) {
    // A hidden window hides its whole subtree, so its children are not visited even when they have
    // update regions of their own.
    if ((w.style & WS_VISIBLE) == 0) {
        return nullptr;
    }
    // A window that fails the filter, or a foreign one, is only passed over: the search goes on
    // into its children, which may well qualify.
    if (!w.foreign && !w.update.IsEmpty() && PassesWindowFilter(w.handle, filter)) {
        return w.handle;
    }
    for (HWND child : w.children) {
        if (const Window* c = FindWindowRecord(child)) {
            if (HWND found = FirstToPaint(*c, filter)) {
                return found;
            }
        }
    }
    return nullptr;
}

}  // namespace

// The message is made afresh on each call and nothing is marked as delivered. Until the window is
// validated or begins painting, the same window is found again.
bool FindPaintMessage(HWND filter, MSG* out) {
    for (HWND top : TopLevelOrder()) {
        const Window* w = FindWindowRecord(top);
        if (HWND found = w != nullptr ? FirstToPaint(*w, filter) : nullptr) {
            *out = MSG{found, WM_PAINT, 0, 0, kernel::TickCount(), CursorScreenPos()};
            return true;
        }
    }
    return false;
}

// The erase of DefWindowProcA: the class brush over the region being painted, else the
// update region, else the whole client area.
LRESULT EraseWithClassBrush(HWND window) {
    Window* w = FindOwnWindow(window);
    if (w == nullptr || !w->cls || w->cls->background == nullptr) {
        return 0;
    }
    // During a paint the update region has already been emptied into painting, so painting must be
    // tried first; otherwise an erase sent by BeginPaint would fill the whole client area.
    gdi::Region area = !w->painting.IsEmpty() ? w->painting
                       : !w->update.IsEmpty() ? w->update
                                              : gdi::Region(w->surface.Bounds());
    if (!gdi::FillRegion(w->surface, area, w->cls->background)) {
        // Zero tells SendErase that the background was not erased, which BeginPaint passes on as
        // fErase TRUE.
        return 0;
    }
    for (const RECT& r : area.Rects()) {
        AddDamage(window, r);
    }
    return 1;
}

}  // namespace plat::windowing

using namespace plat::windowing;

BOOL WINAPI InvalidateRect(HWND window, const RECT* rect, BOOL erase) {
    // A null window invalidates every window of this program in full, children included; rect is
    // ignored.
    if (window == nullptr) {
        for (HWND top : TopLevelOrder()) {
            for (HWND h : SubtreeOf(top)) {
                if (Window* w = FindOwnWindow(h)) {
                    Invalidate(*w, nullptr, erase != FALSE);
                }
            }
        }
        return TRUE;
    }
    Window* w = FindOwnWindow(window);
    if (w == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    Invalidate(*w, rect, erase != FALSE);
    return TRUE;
}

BOOL WINAPI ValidateRect(HWND window, const RECT* rect) {
    Window* w = FindOwnWindow(window);
    if (w == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    if (rect == nullptr) {
        w->update.Clear();
    } else {
        w->update.Subtract(*rect);
    }
    // A partial validation keeps the pending erase as long as some of the region remains.
    if (w->update.IsEmpty()) {
        w->erasePending = false;
    }
    return TRUE;
}

BOOL WINAPI GetUpdateRect(HWND window, LPRECT rect, BOOL erase) {
    Window* w = FindOwnWindow(window);
    if (w == nullptr) {
        return FALSE;
    }
    // Read before the erase is sent, since the procedure may change the update region or destroy
    // the window. The answer describes the state at the call.
    RECT bounds = w->update.Bounds();
    bool empty = w->update.IsEmpty();
    if (rect != nullptr) {
        *rect = bounds;
    }
    if (erase && !empty && w->erasePending) {
        HDC dc = GetDC(window);
        SendErase(window, dc);
        ReleaseDC(window, dc);
    }
    return empty ? FALSE : TRUE;
}

HDC WINAPI BeginPaint(HWND window, LPPAINTSTRUCT paint) {
    Window* w = FindOwnWindow(window);
    if (w == nullptr || paint == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    // The hook runs before the update region is taken, so whatever it invalidates still belongs to
    // this paint.
    if (Hooks().begin != nullptr) {
        Hooks().begin(window);
    }
    std::memset(paint, 0, sizeof(*paint));
    HDC dc = GetDC(window);
    // The hook ran outside code, so the record is looked up again before it is used.
    if ((w = FindOwnWindow(window)) == nullptr) {
        return nullptr;
    }
    // Taking the region before the erase lets EraseWithClassBrush see what is being painted.
    // Anything invalidated from here on collects in the emptied update region and does not mix
    // with this paint.
    w->painting = w->update;
    w->update.Clear();
    // As on Windows, the paint DC draws only inside the region being painted.
    plat::gdi::SetDeviceClip(dc, w->painting);
    paint->hdc = dc;
    paint->rcPaint = w->painting.Bounds();
    if (w->erasePending) {
        // fErase is TRUE when the program must still draw the background itself, that is, when the
        // procedure returned zero for WM_ERASEBKGND.
        paint->fErase = SendErase(window, dc) ? FALSE : TRUE;
    } else {
        paint->fErase = w->eraseUnhandled ? TRUE : FALSE;
    }
    if ((w = FindOwnWindow(window)) != nullptr) {
        // An unhandled erase is reported by one BeginPaint only.
        w->eraseUnhandled = false;
    }
    return dc;
}

BOOL WINAPI EndPaint(HWND window, const PAINTSTRUCT* paint) {
    if (paint != nullptr && paint->hdc != nullptr) {
        ReleaseDC(window, paint->hdc);
    }
    if (Window* w = FindOwnWindow(window)) {
        w->painting.Clear();
    }
    // Runs after the DC is released and the painting region cleared, and even when the window no
    // longer exists.
    if (Hooks().end != nullptr) {
        Hooks().end(window);
    }
    return TRUE;
}

BOOL WINAPI UpdateWindow(HWND window) {
    Window* w = FindOwnWindow(window);
    if (w == nullptr) {
        return FALSE;
    }
    // WM_PAINT goes straight to the procedure, ahead of everything queued; with an empty update
    // region nothing is sent. The region is validated afterwards, as in DispatchMessageA, so the
    // same paint is not delivered again.
    if (!w->update.IsEmpty()) {
        SendMessageA(window, WM_PAINT, 0, 0);
        if (FindOwnWindow(window) != nullptr) {
            ValidateRect(window, nullptr);
        }
    }
    return TRUE;
}
