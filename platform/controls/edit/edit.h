// The "Edit" class: a single-line edit with a caret, keyboard and mouse selection,
// automatic horizontal scrolling or, without it, no more text than fits the box.
#pragma once

#include "w32/base.h"

namespace plat::controls {

LRESULT CALLBACK EditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace plat::controls
