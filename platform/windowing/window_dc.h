// Window and screen DCs, sealed inside the window area.
#pragma once

#include "w32/base.h"

namespace plat::windowing {

// Frees the CS_OWNDC DC of a window that is being destroyed.
void ReleaseWindowDcs(HWND window);

}  // namespace plat::windowing
