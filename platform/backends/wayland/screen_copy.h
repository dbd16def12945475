// The output's picture as the compositor shows it now, through wlroots' screen copy.
#pragma once

#include <optional>

#include "backends/wayland/compositor.h"
#include "gdi/surface.h"

namespace plat::wayland {

// Nothing when the compositor offers no screen copy, refuses it, or gives a pixel format
// that the layer does not read.
std::optional<gdi::Surface> CopyOutput(Compositor& compositor);

}  // namespace plat::wayland
