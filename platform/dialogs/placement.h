// Where a dialog's frame stands on the screen: centred over its owner, kept on the screen.
#pragma once

#include "w32/base.h"

namespace plat::dialogs {

// The corner of a frame of this size centred over the owner's window (the screen without
// an owner).
POINT CentredOver(HWND owner, int frameWidth, int frameHeight);

// The frame's corner moved as little as keeps a frame of this size on the screen; a frame
// larger than the screen stands at the screen's top left corner.
POINT KeptOnScreen(POINT corner, int frameWidth, int frameHeight);

}  // namespace plat::dialogs
