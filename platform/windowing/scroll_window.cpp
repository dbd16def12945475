// ScrollWindow: the pixel move of the drawing area on a window, with the update region,
// the children and the caret.
#include "gdi/draw_setup.h"
#include "gdi/scroll.h"
#include "w32/gdi.h"
#include "w32/user.h"
#include "windowing/frame_pacing.h"
#include "windowing/manager.h"

namespace plat::windowing {
namespace {

CaretScrollBegin caretBegin = nullptr;
CaretScrollEnd caretEnd = nullptr;

void MoveChildren(HWND window, int dx, int dy) {
    for (HWND child : ChildrenOf(window)) {
        RECT r{};
        GetWindowRect(child, &r);
        POINT at{r.left, r.top};
        ScreenToClient(window, &at);
        SetWindowPos(child, nullptr, at.x + dx, at.y + dy, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

}  // namespace

void SetCaretScrollHooks(CaretScrollBegin begin, CaretScrollEnd end) {
    caretBegin = begin;
    caretEnd = end;
}

}  // namespace plat::windowing

using namespace plat::windowing;
using plat::gdi::IntersectRects;
using plat::gdi::OffsetRectBy;

BOOL WINAPI ScrollWindow(HWND window, int dx, int dy, const RECT* rect, const RECT* clip) {
    plat::gdi::Surface* surface = WindowSurface(window);
    if (surface == nullptr) {
        return FALSE;
    }
    NoteWindowDrawing();
    dx = plat::gdi::BoundedMove(dx);
    dy = plat::gdi::BoundedMove(dy);
    const RECT client = ClientRectInSurface(window);
    const RECT clientArea = IntersectRects(client, surface->Bounds());
    const POINT origin{client.left, client.top};
    RECT area = clientArea;
    if (rect != nullptr) {
        area = IntersectRects(plat::gdi::OffsetClamped(*rect, origin), clientArea);
    }
    RECT landing = clientArea;
    if (clip != nullptr) {
        landing = IntersectRects(plat::gdi::OffsetClamped(*clip, origin), clientArea);
    }
    if (caretBegin != nullptr) {
        caretBegin(window);
    }
    // Scrolling the whole client area takes the pending update region and the child
    // windows along; a rectangle leaves both where they are.
    if (rect == nullptr) {
        OffsetUpdateRegion(window, dx, dy);
        MoveChildren(window, dx, dy);
    }
    // Reused from call to call, so that a scroll allocates nothing once warm.
    static plat::gdi::Region uncovered;
    plat::gdi::ScrollArea(*surface, area, landing, dx, dy, uncovered);
    // What the move wrote: the area where it landed; the uncovered strip keeps its pixels.
    const RECT landed = IntersectRects(OffsetRectBy(area, dx, dy), landing);
    NoteMoved(window, OffsetRectBy(landed, -origin.x - dx, -origin.y - dy), dx, dy);
    if (!uncovered.IsEmpty()) {
        uncovered.Offset(-origin.x, -origin.y);
        AddUpdateRegion(window, uncovered, TRUE);
    }
    if (caretEnd != nullptr) {
        caretEnd(window, OffsetRectBy(area, -origin.x, -origin.y), dx, dy);
    }
    return TRUE;
}
