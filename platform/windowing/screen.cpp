// The screen: the desktop layer and the composition of the shown windows over it.
#include <algorithm>

#include "gdi/desktop.h"
#include "windowing/reset.h"
#include "windowing/window_access.h"
#include "windowing/window_table.h"

namespace plat::windowing {
namespace {

// Builds pictures from window surfaces: the whole screen over a desktop layer, or a single window
// with its children. Both walk the window tree from parent to child, narrowing the clip at each
// level, and copy pixels row by row. Nothing is cached here except the desktop layer, so a
// composition reflects the surfaces as they are at the call.
constexpr int kDefaultScreenWidth = 1024;
constexpr int kDefaultScreenHeight = 768;

gdi::Surface& Desktop() {
    static gdi::Surface desktop = gdi::DesktopPicture(kDefaultScreenWidth, kDefaultScreenHeight);
    return desktop;
}

// Copies src into dst with src's (0, 0) at (x, y), only inside clip (dst coordinates).
void Blit(gdi::Surface& dst, const gdi::Surface& src, int x, int y, const RECT& clip) {
    // After both cuts the area lies inside source and target, so rows need no further checks. A
    // source placed at x = -20 starts at target column 0 and is read from its column 20.
    RECT area = gdi::IntersectRects(RECT{x, y, x + src.width, y + src.height}, clip);
    area = gdi::IntersectRects(area, dst.Bounds());
    for (int row = area.top; row < area.bottom; ++row) {
        const gdi::Pixel* from = src.Row(row - y) + (area.left - x);
        std::copy(from, from + (area.right - area.left), dst.Row(row) + area.left);
    }
}

// A window's rect is relative to its parent, so the origin adds up on the way down. Children are
// clipped to their parent's visible part and drawn after it; later siblings cover earlier ones.
void DrawTree(gdi::Surface& out, const Window& w, int originX, int originY, const RECT& clip) {
    int x = originX + w.rect.left;
    int y = originY + w.rect.top;
    RECT own = gdi::IntersectRects(
        clip, RECT{x, y, x + (w.rect.right - w.rect.left), y + (w.rect.bottom - w.rect.top)});
    if (gdi::RectIsEmpty(own)) {
        return;
    }
    Blit(out, w.surface, x, y, own);
    for (HWND child : w.children) {
        Window* c = FindWindowRecord(child);
        if (c != nullptr && (c->style & WS_VISIBLE) != 0) {
            DrawTree(out, *c, x, y, own);
        }
    }
}

}  // namespace

// This is the desktop layer itself, not a copy: what is drawn on it shows up beneath the windows
// in later compositions.
gdi::Surface& ScreenSurface() {
    return Desktop();
}

gdi::Surface ComposeScreen() {
    gdi::Surface out = Desktop();
    for (HWND top : TopLevelOrder()) {
        Window* w = FindWindowRecord(top);
        if (w != nullptr && (w->style & WS_VISIBLE) != 0) {
            DrawTree(out, *w, 0, 0, out.Bounds());
        }
    }
    return out;
}

void ComposeWindowArea(HWND window, gdi::Surface& out, const RECT& area) {
    Window* w = FindWindowRecord(window);
    if (w == nullptr) {
        out = gdi::Surface{};
        return;
    }
    // The surface is replaced only when the size differs. Otherwise pixels outside area keep what
    // an earlier call composed, which allows piecewise updates.
    if (out.width != w->surface.width || out.height != w->surface.height) {
        out = gdi::Surface(w->surface.width, w->surface.height);
    }
    const RECT clip = gdi::IntersectRects(area, out.Bounds());
    Blit(out, w->surface, 0, 0, clip);
    for (HWND child : w->children) {
        Window* c = FindWindowRecord(child);
        if (c != nullptr && (c->style & WS_VISIBLE) != 0) {
            // The window itself sits at (0, 0), whatever its place on the screen, so its children
            // start from that origin.
            DrawTree(out, *c, 0, 0, clip);
        }
    }
}

const gdi::Surface& ShownPicture(HWND window, gdi::Surface& scratch,
                                 const std::vector<RECT>* areas) {
    // The window must have a surface, as the pointer is used unchecked. Without shown children
    // that surface is returned directly and no pixel is copied; otherwise the result is scratch,
    // which must outlive its use.
    const gdi::Surface& own = *WindowSurface(window);
    for (HWND child : ChildrenOf(window)) {
        if (!IsShown(child)) {
            continue;
        }
        if (areas == nullptr) {
            ComposeWindowArea(window, scratch, own.Bounds());
        } else {
            // Only these areas are refreshed, so scratch has to hold the window's previous picture
            // for the rest to be right.
            for (const RECT& r : *areas) {
                ComposeWindowArea(window, scratch, r);
            }
        }
        return scratch;
    }
    return own;
}

void CopyScreenArea(gdi::Surface& dst, const RECT& screenArea) {
    gdi::Surface screen = ComposeScreen();
    for (int row = 0; row < dst.height; ++row) {
        for (int col = 0; col < dst.width; ++col) {
            int sx = screenArea.left + col;
            int sy = screenArea.top + row;
            // Pixels of dst that fall off the screen stay untouched: with left = 1020 on a screen
            // 1024 wide, only columns 0 to 3 are written.
            if (screen.Contains(sx, sy)) {
                dst.Row(row)[col] = screen.At(sx, sy);
            }
        }
    }
}

void ResetScreen() {
    Desktop() = gdi::DesktopPicture(kDefaultScreenWidth, kDefaultScreenHeight);
}

}  // namespace plat::windowing
