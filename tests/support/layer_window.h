// A plain window of the layer for the suites and benchmarks: a fresh layer whose screen shows a
// given picture, and a top-level window over all of it that keeps the pixels under it.
#pragma once

#include "platform/picture.h"
#include "win32.h"

namespace support {

// Resets the layer, shows picture on a screen of its size and creates a visible pop-up
// window of that size at (0, 0) whose procedure is procedure.
HWND CreatePictureWindow(const plat::Picture& picture, WNDPROC procedure);

}  // namespace support
