// The "ListBox" class: a single-selection list of texts with item data, kept sorted with
// LBS_SORT, chosen with the keyboard (arrows, pages, type-ahead) and the mouse, and
// scrolled with a vertical scroll bar drawn inside its box.
#pragma once

#include "w32/base.h"

namespace plat::controls {

LRESULT CALLBACK ListBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace plat::controls
