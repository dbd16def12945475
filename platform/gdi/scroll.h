// Window scrolling: the pixel move on a surface, and the caret's part in it.
#pragma once

#include "gdi/region.h"
#include "gdi/surface.h"
#include "w32/base.h"

namespace plat::gdi {

// Moves the pixels of area by (dx, dy); they land only inside landing (both rectangles in
// surface coordinates, inside the surface). Pixels that nothing lands on keep their values.
// uncovered becomes the part of area, within landing, that the move left behind.
void ScrollArea(Surface& surface, const RECT& area, const RECT& landing, int dx, int dy,
                Region& uncovered);

// The caret hides before a window's pixels move and follows them after; the text area,
// which owns the caret, registers these from CreateCaret.
using CaretScrollBegin = void (*)(HWND window);
using CaretScrollEnd = void (*)(HWND window, const RECT& scrolled, int dx, int dy);
void SetCaretScrollHooks(CaretScrollBegin begin, CaretScrollEnd end);

}  // namespace plat::gdi
