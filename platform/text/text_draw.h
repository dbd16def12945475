// Drawing a run of text onto a surface.
#pragma once

#include <string_view>

#include "gdi/damage.h"
#include "gdi/region.h"
#include "gdi/surface.h"
#include "text/font.h"

namespace plat::text {

struct TextPaint {
    gdi::Pixel color = 0;
    bool opaque = false;  // fill the text's cell box with `background` first
    gdi::Pixel background = 0xFFFFFF;
};

// Draws the text with the top-left corner of its cell box at (x, y) of the
// surface, touching only pixels inside `clip` (surface coordinates), and adds
// what it wrote to `damage` when there is one. Returns the advance, the width
// of the cell box.
int DrawText(gdi::Surface& target, const gdi::Region& clip, gdi::Damage* damage, int x, int y,
             Font& font, std::u32string_view text, const TextPaint& paint);

}  // namespace plat::text
