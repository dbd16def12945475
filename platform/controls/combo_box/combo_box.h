// The "ComboBox" class: a field over a list that drops down below it. With CBS_DROPDOWN
// the field is an edit that takes typed text; with CBS_DROPDOWNLIST it shows the chosen
// item. Up and Down choose in the list without dropping it; F4 and Alt+Down drop and close
// it; a click on the button (or, for a drop-down list, the field) does the same.
#pragma once

#include "w32/base.h"

namespace plat::controls {

LRESULT CALLBACK ComboBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// The combo box whose field the edit is, or null.
HWND ComboOfEdit(HWND edit);

}  // namespace plat::controls
