#include "gdi/scroll.h"

#include <algorithm>

#include "core/window_access.h"
#include "gdi/draw_setup.h"
#include "gdi/raster.h"
#include "w32/gdi.h"
#include "w32/user.h"

namespace plat::gdi {
namespace {

// A move larger than any surface leaves nothing of it in place; bounding it keeps the
// coordinate sums far from overflow.
int BoundedMove(int d) {
    return std::clamp(d, -(1 << 24), 1 << 24);
}

CaretScrollBegin caretBegin = nullptr;
CaretScrollEnd caretEnd = nullptr;

}  // namespace

void SetCaretScrollHooks(CaretScrollBegin begin, CaretScrollEnd end) {
    caretBegin = begin;
    caretEnd = end;
}

void ScrollArea(Surface& surface, const RECT& area, const RECT& landing, int dx, int dy,
                Region& uncovered) {
    uncovered.Clear();
    dx = BoundedMove(dx);
    dy = BoundedMove(dy);
    const RECT from = IntersectRects(area, surface.Bounds());
    if (RectIsEmpty(from)) {
        return;
    }
    const RECT to = IntersectRects(OffsetRectBy(from, dx, dy), landing);
    MoveArea(surface, OffsetRectBy(to, -dx, -dy), dx, dy);
    uncovered.Add(IntersectRects(from, landing));
    uncovered.Subtract(to);
}

namespace {

void MoveChildren(HWND window, int dx, int dy) {
    for (HWND child : core::ChildrenOf(window)) {
        RECT r{};
        GetWindowRect(child, &r);
        POINT at{r.left, r.top};
        ScreenToClient(window, &at);
        SetWindowPos(child, nullptr, at.x + dx, at.y + dy, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

}  // namespace

}  // namespace plat::gdi

using namespace plat::gdi;

BOOL WINAPI ScrollWindow(HWND window, int dx, int dy, const RECT* rect, const RECT* clip) {
    Surface* surface = plat::core::WindowSurface(window);
    if (surface == nullptr) {
        return FALSE;
    }
    dx = BoundedMove(dx);
    dy = BoundedMove(dy);
    const RECT client = plat::core::ClientRectInSurface(window);
    const RECT clientArea = IntersectRects(client, surface->Bounds());
    const POINT origin{client.left, client.top};
    RECT area = clientArea;
    if (rect != nullptr) {
        area = IntersectRects(OffsetClamped(*rect, origin), clientArea);
    }
    RECT landing = clientArea;
    if (clip != nullptr) {
        landing = IntersectRects(OffsetClamped(*clip, origin), clientArea);
    }
    if (caretBegin != nullptr) {
        caretBegin(window);
    }
    // Scrolling the whole client area takes the pending update region and the child
    // windows along; a rectangle leaves both where they are.
    if (rect == nullptr) {
        plat::core::OffsetUpdateRegion(window, dx, dy);
        MoveChildren(window, dx, dy);
    }
    // Reused from call to call, so that a scroll allocates nothing once warm.
    static Region uncovered;
    ScrollArea(*surface, area, landing, dx, dy, uncovered);
    if (!uncovered.IsEmpty()) {
        uncovered.Offset(-origin.x, -origin.y);
        plat::core::AddUpdateRegion(window, uncovered, TRUE);
    }
    if (caretEnd != nullptr) {
        caretEnd(window, OffsetRectBy(area, -origin.x, -origin.y), dx, dy);
    }
    return TRUE;
}
