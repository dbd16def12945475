// The X11 backend: the layer's windows on a real display, real time, real input.
#pragma once

#include "windowing/backend.h"

namespace plat::x11 {

extern const windowing::BackendDriver kX11Driver;

}  // namespace plat::x11
