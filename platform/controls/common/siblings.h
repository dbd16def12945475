// A parent's children in their tab and group order, which the dialog's keyboard and the
// radio buttons both follow (GetNextDlgTabItem and GetNextDlgGroupItem).
#pragma once

#include <vector>

#include "w32/base.h"

namespace plat::controls {

// Whether a control can take the focus: shown and enabled.
bool Usable(HWND control);
// The child of parent that holds the window (the window itself for a child); null when the
// window is not inside parent.
HWND ChildOf(HWND parent, HWND window);
// The index of child in children, or -1.
int IndexIn(const std::vector<HWND>& children, HWND child);

}  // namespace plat::controls
