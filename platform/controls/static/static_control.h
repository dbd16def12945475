// The "Static" class: text, left-aligned with word wrap, centred or right-aligned.
#pragma once

#include "w32/base.h"

namespace plat::controls {

LRESULT CALLBACK StaticProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace plat::controls
