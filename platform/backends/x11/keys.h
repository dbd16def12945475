// X key symbols as the layer's virtual keys.
#pragma once

#include <X11/X.h>

#include "w32/base.h"

namespace plat::x11 {

// A key that has no virtual key of its own still reaches the program (any key closes a
// full-screen saver), with this code.
constexpr UINT kUnmappedKey = 0xFF;

// The virtual key of the key whose unshifted symbol is keysym.
UINT VirtualKeyOf(KeySym keysym);

}  // namespace plat::x11
