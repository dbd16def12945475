// The part of the device contexts that reaches into the window manager.
#pragma once

#include "gdi/dc.h"

namespace plat::gdi {

// Where a window, whole-window or screen DC draws now.
DrawTarget ResolveWindowTarget(const DeviceContext& dc);

// A device context from the pool with the default state and objects of its kind.
HDC AcquireDc(DcKind kind, HWND window);
// Deselects its objects and gives it back to the pool.
void RecycleDc(HDC dc);

}  // namespace plat::gdi
