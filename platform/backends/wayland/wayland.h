// The backend for Wayland compositors: the program's windows as surfaces of the compositor
// that WAYLAND_DISPLAY names.
#pragma once

#include "windowing/backend.h"

namespace plat::wayland {

extern const windowing::BackendDriver kWaylandDriver;

}  // namespace plat::wayland
