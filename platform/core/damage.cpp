// The windows' damage: what drawing wrote on their pixels since the last present, and what
// a child's appearing, moving or going changed on its parent's picture.
#include "core/window_access.h"
#include "core/window_table.h"

namespace plat::core {
namespace {

// Adds w's damage (moved by x, y and kept inside clip, both in the root's coordinates) and
// that of its shown descendants to out, and clears it; the damage of hidden windows goes,
// since their showing damages their parent whole.
void Gather(Window& w, int x, int y, const RECT& clip, gdi::Damage& out) {
    for (const RECT& r : w.damage.Rects()) {
        out.Add(gdi::IntersectRects(gdi::OffsetRectBy(r, x, y), clip));
    }
    w.damage.Clear();
    for (HWND child : w.children) {
        Window* c = FindWindowRecord(child);
        if (c == nullptr) {
            continue;
        }
        const int cx = x + c->rect.left;
        const int cy = y + c->rect.top;
        const RECT inside =
            (c->style & WS_VISIBLE) != 0
                ? gdi::IntersectRects(clip, gdi::OffsetRectBy(c->surface.Bounds(), cx, cy))
                : RECT{0, 0, 0, 0};
        Gather(*c, cx, cy, inside, out);
    }
}

}  // namespace

gdi::Damage* WindowDamage(HWND window) {
    Window* w = FindWindowRecord(window);
    return w != nullptr ? &w->damage : nullptr;
}

void AddDamage(HWND window, const RECT& area) {
    if (Window* w = FindWindowRecord(window)) {
        w->damage.Add(gdi::IntersectRects(area, w->surface.Bounds()));
    }
}

void DamageUnder(HWND window, const RECT& rectInParent) {
    Window* w = FindWindowRecord(window);
    if (w != nullptr && w->parent != nullptr) {
        AddDamage(w->parent, rectInParent);
    }
}

void TakeDamage(HWND window, gdi::Damage& out) {
    out.Clear();
    if (Window* w = FindWindowRecord(window)) {
        Gather(*w, 0, 0, w->surface.Bounds(), out);
    }
}

}  // namespace plat::core
