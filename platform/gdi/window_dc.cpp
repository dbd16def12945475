#include <algorithm>
#include <utility>
#include <vector>

#include "core/window_access.h"
#include "gdi/window_target.h"
#include "w32/gdi.h"
#include "w32/user.h"

namespace plat::gdi {
namespace {

// The one DC of each CS_OWNDC window that has asked for it.
std::vector<std::pair<HWND, HDC>>& OwnDcs() {
    static std::vector<std::pair<HWND, HDC>> dcs;
    return dcs;
}

}  // namespace

DrawTarget ResolveWindowTarget(const DeviceContext& dc) {
    DrawTarget target;
    if (dc.dcKind == DcKind::Screen) {
        target.surface = &core::ScreenSurface();
        target.clip = target.surface->Bounds();
        return target;
    }
    target.surface = core::WindowSurface(dc.window);
    if (target.surface == nullptr) {
        return target;
    }
    const RECT bounds = target.surface->Bounds();
    if (dc.dcKind == DcKind::WholeWindow) {
        target.clip = bounds;
        return target;
    }
    const RECT client = core::ClientRectInSurface(dc.window);
    target.origin = POINT{client.left, client.top};
    target.clip = IntersectRects(client, bounds);
    if (dc.paintClipped) {
        target.region = &dc.paintRegion;
    }
    return target;
}

void SetPaintRegion(HDC dc, const Region& region) {
    DeviceContext* context = LookupDc(dc);
    if (context == nullptr || context->dcKind != DcKind::Window) {
        return;
    }
    const RECT client = core::ClientRectInSurface(context->window);
    // Assigned rather than rebuilt, so that a pooled DC reuses its storage.
    context->paintRegion = region;
    context->paintRegion.Offset(client.left, client.top);
    context->paintClipped = true;
}

void ReleaseWindowDcs(HWND window) {
    auto& dcs = OwnDcs();
    auto found = std::find_if(dcs.begin(), dcs.end(),
                              [window](const auto& entry) { return entry.first == window; });
    if (found != dcs.end()) {
        RecycleDc(found->second);
        dcs.erase(found);
    }
}

}  // namespace plat::gdi

using namespace plat::gdi;

HDC WINAPI GetDC(HWND window) {
    if (window == nullptr || window == GetDesktopWindow()) {
        return AcquireDc(DcKind::Screen, nullptr);
    }
    if (plat::core::WindowSurface(window) == nullptr) {
        return nullptr;
    }
    if ((plat::core::ClassStyle(window) & CS_OWNDC) == 0) {
        return AcquireDc(DcKind::Window, window);
    }
    auto& dcs = OwnDcs();
    for (const auto& [owner, dc] : dcs) {
        if (owner == window) {
            return dc;
        }
    }
    HDC dc = AcquireDc(DcKind::Window, window);
    if (dc != nullptr) {
        LookupDc(dc)->ownDc = true;
        dcs.emplace_back(window, dc);
    }
    return dc;
}

HDC WINAPI GetWindowDC(HWND window) {
    if (window == nullptr || window == GetDesktopWindow()) {
        return AcquireDc(DcKind::Screen, nullptr);
    }
    if (plat::core::WindowSurface(window) == nullptr) {
        return nullptr;
    }
    return AcquireDc(DcKind::WholeWindow, window);
}

int WINAPI ReleaseDC(HWND, HDC dc) {
    DeviceContext* context = LookupDc(dc);
    if (context == nullptr || context->dcKind == DcKind::Memory) {
        return 0;
    }
    if (!context->ownDc) {
        RecycleDc(dc);
    } else {
        context->paintClipped = false;
    }
    return 1;
}
