// The picture that the screen shows before any window appears.
#pragma once

#include "gdi/surface.h"

namespace plat::gdi {

// The PNG named by SAVER_DESKTOP, scaled to cover width x height and cropped about its
// centre (taken as it is when its size matches); without it, or when it cannot be read
// (one line on stderr then, once for the file), a built-in picture of a desktop with
// windows and icons.
Surface DesktopPicture(int width, int height);

// The reset: a desktop file that cannot be read is said again.
void ForgetDesktopFailure();

// The built-in picture alone.
Surface BuiltInDesktop(int width, int height);

}  // namespace plat::gdi
