// Window and screen DCs: device DCs of the drawing area over the windows' pixels.
#include "windowing/window_dc.h"

#include "gdi/dc.h"
#include "w32/gdi.h"
#include "w32/user.h"
#include "windowing/frame_pacing.h"
#include "windowing/manager.h"
#include "windowing/window_table.h"

namespace plat::windowing {
namespace {

using gdi::DcKind;
using gdi::DrawTarget;

// The device of a window DC is the window's handle value.
std::uintptr_t DeviceOf(HWND window) {
    return ValueFromHwnd(window);
}

HWND WindowOf(std::uintptr_t device) {
    return HwndFromValue(static_cast<std::uint32_t>(device));
}

// The desktop layer: no window shows it as it is drawn, so it keeps no damage.
DrawTarget ScreenTarget(std::uintptr_t) {
    DrawTarget target;
    target.surface = &ScreenSurface();
    target.clip = target.surface->Bounds();
    return target;
}

// GetWindowDC: the whole window, which in this layer is its client area.
DrawTarget WholeWindowTarget(std::uintptr_t device) {
    NoteWindowDrawing();
    DrawTarget target;
    target.surface = WindowSurface(WindowOf(device));
    if (target.surface != nullptr) {
        target.clip = target.surface->Bounds();
        target.damage = WindowDamage(WindowOf(device));
    }
    return target;
}

// GetDC: the client area, clipped to it.
DrawTarget ClientTarget(std::uintptr_t device) {
    NoteWindowDrawing();
    const HWND window = WindowOf(device);
    DrawTarget target;
    target.surface = WindowSurface(window);
    if (target.surface == nullptr) {
        return target;
    }
    const RECT client = ClientRectInSurface(window);
    target.origin = POINT{client.left, client.top};
    target.clip = gdi::IntersectRects(client, target.surface->Bounds());
    target.damage = WindowDamage(window);
    return target;
}

HDC ScreenDc() {
    return gdi::AcquireDc(DcKind::Device, &ScreenTarget);
}

}  // namespace

void ReleaseWindowDcs(HWND window) {
    if (Window* w = FindWindowRecord(window); w != nullptr && w->ownDc != nullptr) {
        gdi::RecycleDc(w->ownDc);
        w->ownDc = nullptr;
    }
}

}  // namespace plat::windowing

using namespace plat::windowing;

HDC WINAPI GetDC(HWND window) {
    if (window == nullptr || window == GetDesktopWindow()) {
        return ScreenDc();
    }
    Window* w = FindWindowRecord(window);
    if (w == nullptr) {
        return nullptr;
    }
    if ((ClassStyle(window) & CS_OWNDC) == 0) {
        return plat::gdi::AcquireDc(DcKind::Device, &ClientTarget, DeviceOf(window));
    }
    if (w->ownDc == nullptr) {
        w->ownDc = plat::gdi::AcquireDc(DcKind::Device, &ClientTarget, DeviceOf(window));
    }
    return w->ownDc;
}

HDC WINAPI GetWindowDC(HWND window) {
    if (window == nullptr || window == GetDesktopWindow()) {
        return ScreenDc();
    }
    if (WindowSurface(window) == nullptr) {
        return nullptr;
    }
    return plat::gdi::AcquireDc(DcKind::Device, &WholeWindowTarget, DeviceOf(window));
}

int WINAPI ReleaseDC(HWND, HDC dc) {
    const plat::gdi::DeviceContext* context = plat::gdi::LookupDc(dc);
    if (context == nullptr || context->dcKind != DcKind::Device) {
        return 0;
    }
    // The one DC of a CS_OWNDC window stays with it, only its paint clip goes.
    const Window* owner = context->resolveDevice == &ClientTarget
                              ? FindWindowRecord(WindowOf(context->device))
                              : nullptr;
    if (owner != nullptr && owner->ownDc == dc) {
        plat::gdi::ClearDeviceClip(dc);
    } else {
        plat::gdi::RecycleDc(dc);
    }
    return 1;
}
