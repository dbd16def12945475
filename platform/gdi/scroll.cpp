#include "gdi/scroll.h"

#include <algorithm>

#include "core/window_access.h"
#include "gdi/draw_setup.h"
#include "gdi/raster.h"
#include "w32/gdi.h"

namespace plat::gdi {
namespace {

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
    // A move larger than any surface leaves nothing of it in place; bounding it keeps the
    // coordinate sums far from overflow.
    dx = std::clamp(dx, -(1 << 24), 1 << 24);
    dy = std::clamp(dy, -(1 << 24), 1 << 24);
    const RECT from = IntersectRects(area, surface.Bounds());
    if (RectIsEmpty(from)) {
        return;
    }
    const RECT to = IntersectRects(OffsetRectBy(from, dx, dy), landing);
    MoveArea(surface, OffsetRectBy(to, -dx, -dy), dx, dy);
    uncovered.Add(IntersectRects(from, landing));
    uncovered.Subtract(to);
}

}  // namespace plat::gdi

using namespace plat::gdi;

BOOL WINAPI ScrollWindow(HWND window, int dx, int dy, const RECT* rect, const RECT* clip) {
    Surface* surface = plat::core::WindowSurface(window);
    if (surface == nullptr) {
        return FALSE;
    }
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
