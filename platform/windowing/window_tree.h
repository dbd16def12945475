// The windows as a tree of pixels, for every user of the window manager's records: parents,
// owners, children and the z-order, each window's pixels, the screen composed of them, and
// what drawing changed on them since the last present.
#pragma once

#include <vector>

#include "gdi/damage.h"
#include "gdi/surface.h"
#include "w32/base.h"

namespace plat::windowing {

// A window's pixels are exactly its client area: surface pixel (0, 0) is client (0, 0).
// There is no non-client frame in this layer, so the window rectangle is the client area.
gdi::Surface* WindowSurface(HWND window);
RECT ClientRectOnScreen(HWND window);

// The desktop layer that windows are drawn over: what the screen DC draws into.
gdi::Surface& ScreenSurface();
// The screen as seen: the desktop with every visible window over it, in z-order.
gdi::Surface ComposeScreen();
// The part area (client coordinates) of a window's pixels with its shown children drawn
// over them; out takes the client's size, and keeps its other pixels when it had it.
void ComposeWindowArea(HWND window, gdi::Surface& out, const RECT& area);
// What a display shows of a top-level window: its pixels, or, with shown children, their
// composition in scratch, all of it or (with areas) just those parts.
const gdi::Surface& ShownPicture(HWND window, gdi::Surface& scratch,
                                 const std::vector<RECT>* areas = nullptr);

// A move of a window's pixels that a display can repeat on what it shows, instead of being
// sent the moved pixels: from (client coordinates) lands at from moved by (dx, dy).
struct PixelMove {
    RECT from;
    int dx;
    int dy;
};
// The damage of the window's picture (its pixels with its shown children over them), in
// its client coordinates, goes into out; the damage of the window and its descendants is
// cleared. With moves, the window's moves go there, in their order, to be repeated before
// the damage is drawn; without, out covers their landing too.
void TakeDamage(HWND window, gdi::Damage& out, std::vector<PixelMove>* moves = nullptr);
// Whether TakeDamage would give anything: damage or moves on the window or its descendants.
bool HasDamage(HWND window);

// Parent for a child window, null for a top-level one; owner for an owned top-level window.
HWND ParentOf(HWND window);
HWND OwnerOf(HWND window);
// The top-level ancestor (the window itself when top-level, a foreign host for a window
// inside one); null for a handle that names no window.
HWND TopLevelOf(HWND window);
// Children in z-order, bottom first (the creation order unless changed).
std::vector<HWND> ChildrenOf(HWND window);
// Top-level windows in z-order, bottom first; foreign ones included.
std::vector<HWND> TopLevelWindows();
bool IsForeignWindow(HWND window);

}  // namespace plat::windowing
