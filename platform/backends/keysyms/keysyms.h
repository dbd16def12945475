// Key symbols (the X numbering, which the X server and xkbcommon share) as the layer's
// virtual keys.
#pragma once

#include <cstdint>

#include "w32/base.h"

namespace plat::keysyms {

// A key that has no virtual key of its own still reaches the program (any key closes a
// full-screen saver), with this code.
constexpr UINT kUnmappedKey = 0xFF;

// The virtual key of the key whose unshifted symbol is keysym.
UINT VirtualKeyOf(std::uint32_t keysym);

}  // namespace plat::keysyms
