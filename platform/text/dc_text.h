// Text on a device context for the other areas of the layer (the controls draw
// Unicode text of their dialog resources): the DC's font, colours and background mode.
#pragma once

#include <string_view>

#include "text/font.h"
#include "w32/base.h"

namespace plat::text {

// The font selected into the DC (the system font when none is); null for no DC.
Font* SelectedFont(HDC dc);

// Draws with the cell's top-left corner at logical (x, y), as TextOutA does.
bool DrawTextOnDc(HDC dc, int x, int y, std::u32string_view text);

}  // namespace plat::text
