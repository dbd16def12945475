// The "ListBox" class: a single-selection list of texts with item data, kept sorted with
// LBS_SORT, chosen with the keyboard (arrows, pages, type-ahead) and the mouse, and
// scrolled with a vertical scroll bar drawn inside its box.
#pragma once

#include "w32/base.h"

namespace plat::controls {

LRESULT CALLBACK ListBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// "ComboLBox": the dropped list of a combo box, made with the combo box as its creation
// parameter. It tells the combo box its notifications (WM_COMMAND with id 0), and LBN_DBLCLK
// also when the mouse has chosen an item.
LRESULT CALLBACK ComboListProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace plat::controls
