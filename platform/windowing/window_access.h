// The window manager's records for the areas above it: text draws the caret on a window's
// pixels, the controls and dialogs keep their state on their windows, follow the focus and
// walk the children.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "gdi/damage.h"
#include "gdi/region.h"
#include "w32/base.h"
#include "w32/user.h"
#include "windowing/window_tree.h"

namespace plat::windowing {

// What drawing wrote on a window's pixels since the last TakeDamage (client coordinates);
// null for an unknown window. The drawing calls add to it through their DCs' targets.
gdi::Damage* WindowDamage(HWND window);
// Adds area (client coordinates, clipped to the client area) to the window's damage.
void AddDamage(HWND window, const RECT& area);

gdi::Region UpdateRegion(HWND window);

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

// Whether the display frames a top-level window of this style and owner itself (a window
// manager's frame), so that the layer draws none.
bool DisplayDecorates(DWORD style, HWND owner);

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

}  // namespace plat::windowing
