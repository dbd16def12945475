// The picture of the desktop that a screen-saver host stores on its window before it
// blanks the screen: the property _SCREENSAVER_SCREENSHOT (type PIXMAP, format 32, one
// item) names a pixmap of the whole screen. A saver that distorts the desktop starts from
// the part of it under its host's window, since the screen itself shows the host's black.
#pragma once

#include <X11/Xlib.h>

#include "backends/x11/connection.h"
#include "gdi/surface.h"
#include "w32/base.h"

namespace plat::x11 {

// Copies the stored picture's part at screenRect into screen (the layer's desktop); false,
// with screen unchanged, when host stores none or one that cannot be read.
bool TakeStoredDesktop(Connection& connection, ::Window host, const RECT& screenRect,
                       gdi::Surface& screen);

}  // namespace plat::x11
