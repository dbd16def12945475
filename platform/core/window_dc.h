// Window and screen DCs. Internal to core.
#pragma once

#include "w32/base.h"

namespace plat::core {

// Frees the CS_OWNDC DC of a window that is being destroyed.
void ReleaseWindowDcs(HWND window);

}  // namespace plat::core
