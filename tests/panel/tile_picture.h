// Pictures for the panel tests: a fixture picture without black, and what a whole turn of a
// tile makes of a picture by the turn's rules.
#pragma once

#include <string>

#include "platform/picture.h"

namespace panel_test {

constexpr plat::Pixel kBlack = 0x000000;

// Every pixel differs from its neighbours and none is black.
plat::Pixel FixturePixel(int x, int y);
plat::Picture Fixture(int width, int height);

struct Tile {
    int x, y, w, h;
    bool horizontal;  // turned across its width; else across its height
};

// The picture with the tile's outline: rows y and y + h from x to x + w, columns x and
// x + w from y to y + h, cut at the picture's edges.
plat::Picture Outlined(plat::Picture picture, const Tile& tile);

// The picture after the whole turn: the outline, and the tile showing its copy (taken after
// the outline) mirrored across the turning axis. The copy is black where the tile lies past
// the picture's edges: a new bitmap holds black where a blit from the window gives nothing.
plat::Picture Turned(const plat::Picture& before, const Tile& tile);

// The first few pixels where two pictures differ, as text for a failure message.
std::string Differences(const plat::Picture& actual, const plat::Picture& expected);

}  // namespace panel_test
