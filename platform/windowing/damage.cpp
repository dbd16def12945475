// The windows' damage: what drawing wrote on their pixels since the last present, and what
// a child's appearing, moving or going changed on its parent's picture.
#include <vector>

#include "windowing/window_access.h"
#include "windowing/window_table.h"

namespace plat::windowing {
namespace {

// Moves beyond these, until a present takes them, are damage: a window that no display shows
// keeps a bounded list.
constexpr std::size_t kMostMoves = 256;

// Whether the display shows the window's own pixels as they are, so that it can move them.
bool ShownAsItIs(const Window& w) {
    if (w.parent != nullptr && !IsForeignWindow(w.parent)) {
        return false;
    }
    for (HWND child : w.children) {
        const Window* c = FindWindowRecord(child);
        if (c != nullptr && (c->style & WS_VISIBLE) != 0) {
            return false;
        }
    }
    return true;
}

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

void NoteMoved(HWND window, const RECT& from, int dx, int dy) {
    Window* w = FindWindowRecord(window);
    if (w == nullptr || gdi::RectIsEmpty(from)) {
        return;
    }
    const RECT landed = gdi::OffsetRectBy(from, dx, dy);
    if (w->moves.size() >= kMostMoves || !ShownAsItIs(*w)) {
        w->damage.Add(landed);
        return;
    }
    // What the display does not show yet moves along with the pixels it lies on. Reused from
    // call to call, so that a move allocates nothing once warm.
    static std::vector<RECT> carried;
    carried.clear();
    for (const RECT& r : w->damage.Rects()) {
        carried.push_back(
            gdi::IntersectRects(gdi::OffsetRectBy(gdi::IntersectRects(r, from), dx, dy), landed));
    }
    for (const RECT& r : carried) {
        w->damage.Add(r);
    }
    // Room for the whole bound at once, so that moving allocates nothing once warm.
    w->moves.reserve(kMostMoves);
    w->moves.push_back(PixelMove{from, dx, dy});
}

bool HasDamage(HWND window) {
    const Window* w = FindWindowRecord(window);
    if (w == nullptr) {
        return false;
    }
    if (!w->damage.IsEmpty() || !w->moves.empty()) {
        return true;
    }
    for (HWND child : w->children) {
        if (HasDamage(child)) {
            return true;
        }
    }
    return false;
}

void TakeDamage(HWND window, gdi::Damage& out, std::vector<PixelMove>* moves) {
    out.Clear();
    Window* w = FindWindowRecord(window);
    if (w == nullptr) {
        if (moves != nullptr) {
            moves->clear();
        }
        return;
    }
    if (moves != nullptr) {
        moves->assign(w->moves.begin(), w->moves.end());
    } else {
        for (const PixelMove& m : w->moves) {
            out.Add(gdi::OffsetRectBy(m.from, m.dx, m.dy));
        }
    }
    w->moves.clear();
    Gather(*w, 0, 0, w->surface.Bounds(), out);
}

}  // namespace plat::windowing
