// Pictures for the panel tests: a fixture picture without black, and what a whole turn of a
// tile makes of a picture by the turn's rules.
#pragma once

#include <string>

#include "gdi/surface.h"

namespace panel_test {

constexpr plat::gdi::Pixel kBlack = 0x000000;

// Every pixel differs from its neighbours and none is black.
plat::gdi::Pixel FixturePixel(int x, int y);
plat::gdi::Surface Fixture(int width, int height);

struct Tile {
    int x, y, w, h;
    bool horizontal;  // turned across its width; else across its height
};

// The picture with the tile's outline: rows y and y + h from x to x + w, columns x and
// x + w from y to y + h, cut at the picture's edges.
plat::gdi::Surface Outlined(plat::gdi::Surface picture, const Tile& tile);

// The picture after the whole turn: the outline, and the tile showing its copy (taken after
// the outline) mirrored across the turning axis. The copy is black where the tile lies past
// the picture's edges: a new bitmap holds black where a blit from the window gives nothing.
plat::gdi::Surface Turned(const plat::gdi::Surface& before, const Tile& tile);

// The first few pixels where two pictures differ, as text for a failure message.
std::string Differences(const plat::gdi::Surface& actual, const plat::gdi::Surface& expected);

}  // namespace panel_test
