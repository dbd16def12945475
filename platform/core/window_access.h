// The window manager's records for the other areas of the layer: drawing reads and writes
// window pixels, the dialog manager builds controls as windows and follows the focus.
#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "gdi/damage.h"
#include "gdi/region.h"
#include "gdi/surface.h"
#include "w32/base.h"
#include "w32/user.h"

namespace plat::core {

// A window's pixels are exactly its client area: surface pixel (0, 0) is client (0, 0).
// There is no non-client frame in this layer, so the window rectangle is the client area.
gdi::Surface* WindowSurface(HWND window);
RECT ClientRectInSurface(HWND window);
RECT ClientRectOnScreen(HWND window);

// The desktop layer that windows are drawn over: what the screen DC draws into.
gdi::Surface& ScreenSurface();
// The screen as seen: the desktop with every visible window over it, in z-order.
gdi::Surface ComposeScreen();
// The part area (client coordinates) of a window's pixels with its shown children drawn
// over them; out takes the client's size, and keeps its other pixels when it had it.
void ComposeWindowArea(HWND window, gdi::Surface& out, const RECT& area);

// What drawing wrote on a window's pixels since the last TakeDamage (client coordinates);
// null for an unknown window. The drawing calls add to it through their DCs' targets.
gdi::Damage* WindowDamage(HWND window);
// Adds area (client coordinates, clipped to the client area) to the window's damage.
void AddDamage(HWND window, const RECT& area);
// A child appeared, moved or went: its parent's picture changed at rectInParent (the
// parent's client coordinates). Nothing for a top-level window.
void DamageUnder(HWND window, const RECT& rectInParent);
// A move of a window's pixels that a display can repeat on what it shows, instead of being
// sent the moved pixels: from (client coordinates) lands at from moved by (dx, dy).
struct PixelMove {
    RECT from;
    int dx;
    int dy;
};
// ScrollWindow moved the pixels of from by (dx, dy); the landing lies in the client area.
// A large move of a window that a display shows as it is (a top-level window, or a child of
// a foreign one, without shown children) is kept as a move, the damage that it carries
// along moving with it; any other becomes damage where it landed.
void NoteMoved(HWND window, const RECT& from, int dx, int dy);
// The damage of the window's picture (its pixels with its shown children over them), in
// its client coordinates, goes into out; the damage of the window and its descendants is
// cleared. With moves, the window's moves go there, in their order, to be repeated before
// the damage is drawn; without, out covers their landing too.
void TakeDamage(HWND window, gdi::Damage& out, std::vector<PixelMove>* moves = nullptr);

// Adds region (client coordinates, clipped to the client area) to the update region;
// with erase, the next BeginPaint sends WM_ERASEBKGND.
void AddUpdateRegion(HWND window, const gdi::Region& region, BOOL erase);
gdi::Region UpdateRegion(HWND window);
// Moves the update region with the contents of a window scrolled whole (ScrollWindow
// without a rectangle), keeping what stays inside the client area.
void OffsetUpdateRegion(HWND window, int dx, int dy);

// What a class of the layer keeps for each of its windows (a control's text and state, a
// dialog's state). The window record owns it, so that it goes with the window, and a new
// class needs no table of its own.
struct WindowData {
    virtual ~WindowData() = default;
};
// Null for an unknown or foreign window, or one that has none.
WindowData* WindowDataOf(HWND window);
// Gives the window its data, replacing any; returns it, or null (and drops it) for an
// unknown or foreign window.
WindowData* SetWindowData(HWND window, std::unique_ptr<WindowData> data);

UINT ClassStyle(HWND window);
HBRUSH ClassBrush(HWND window);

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

// Creates a window as CreateWindowExA does with request's fields, for a name that is Unicode
// text (a dialog's texts come as UTF-16, which the ANSI code page may lack): request.lpszName
// is the name in the ANSI code page, the window's title, and text rides with the creation
// record that WM_NCCREATE and WM_CREATE carry.
HWND CreateWindowWithText(const CREATESTRUCTA& request, std::u32string_view text);
// The window's Unicode name when createStruct is the record that its CreateWindowWithText
// is delivering; nullopt for any other record (CreateWindowExA's, whose name is lpszName in
// the ANSI code page).
std::optional<std::u32string_view> CreationText(HWND window, LPARAM createStruct);

// Called after every change of the keyboard focus (either side may be null).
using FocusHook = void (*)(HWND lostFocus, HWND gotFocus);
void SetFocusHook(FocusHook hook);

// Called by BeginPaint and EndPaint, for the caret to hide while a window paints.
using PaintHook = void (*)(HWND window);
void SetPaintHooks(PaintHook beginPaint, PaintHook endPaint);

// The caret hides before a window's pixels scroll and follows them after (scrolled in
// client coordinates); the text area, which owns the caret, registers these.
using CaretScrollBegin = void (*)(HWND window);
using CaretScrollEnd = void (*)(HWND window, const RECT& scrolled, int dx, int dy);
void SetCaretScrollHooks(CaretScrollBegin begin, CaretScrollEnd end);

}  // namespace plat::core
