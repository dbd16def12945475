#include "gdi/dc.h"

#include <vector>

#include "gdi/draw_setup.h"
#include "gdi/kinds.h"
#include "w32/gdi.h"

namespace plat::gdi {
namespace {

// Released DCs wait here, so that GetDC and ReleaseDC allocate nothing once warm.
std::vector<std::unique_ptr<GdiObject>>& Pool() {
    static std::vector<std::unique_ptr<GdiObject>> pool;
    return pool;
}

// Swaps the object in one of a DC's slots, keeping the selection counts that hold off
// the deletion of a selected object.
template <class H>
HGDIOBJ Swap(H& slot, HGDIOBJ object) {
    HGDIOBJ previous = slot;
    NoteSelected(object);
    slot = static_cast<H>(object);
    NoteDeselected(previous);
    return previous;
}

}  // namespace

DeviceContext* LookupDc(HDC dc) {
    return LookupObjectOf<DeviceContext>(dc, ObjectKind::Dc);
}

DrawTarget ResolveTarget(const DeviceContext& dc) {
    if (dc.dcKind == DcKind::Device) {
        DrawTarget target = dc.resolveDevice(dc.device);
        if (target.surface != nullptr && dc.deviceClipped) {
            target.region = &dc.deviceClip;
        }
        return target;
    }
    DrawTarget target;
    if (auto* bitmap = LookupObjectOf<Bitmap>(dc.bitmap, ObjectKind::Bitmap)) {
        target.surface = &bitmap->surface;
        target.clip = bitmap->surface.Bounds();
        target.monochrome = bitmap->monochrome;
    }
    return target;
}

HDC AcquireDc(DcKind kind, DeviceResolver resolve, std::uintptr_t device) {
    std::unique_ptr<GdiObject> object;
    auto& pool = Pool();
    if (!pool.empty()) {
        object = std::move(pool.back());
        pool.pop_back();
        auto* recycled = static_cast<DeviceContext*>(object.get());
        // A fresh state, but the clip keeps its storage for the next BeginPaint.
        Region keep = std::move(recycled->deviceClip);
        *recycled = DeviceContext{};
        keep.Clear();
        recycled->deviceClip = std::move(keep);
    } else {
        object = std::make_unique<DeviceContext>();
    }
    auto* context = static_cast<DeviceContext*>(object.get());
    context->dcKind = kind;
    context->resolveDevice = resolve;
    context->device = device;
    HDC handle = static_cast<HDC>(RegisterObject(std::move(object)));
    if (handle == nullptr) {
        return nullptr;
    }
    context = LookupDc(handle);
    Swap(context->brush, GetStockObject(WHITE_BRUSH));
    Swap(context->pen, GetStockObject(BLACK_PEN));
    Swap(context->font, GetStockObject(SYSTEM_FONT));
    if (kind == DcKind::Memory) {
        Swap(context->bitmap, DefaultBitmap());
    }
    return handle;
}

void RecycleDc(HDC dc) {
    DeviceContext* context = LookupDc(dc);
    if (context == nullptr) {
        return;
    }
    Swap(context->brush, nullptr);
    Swap(context->pen, nullptr);
    Swap(context->font, nullptr);
    Swap(context->bitmap, nullptr);
    Pool().push_back(TakeObject(dc));
}

void SetDeviceClip(HDC dc, const Region& region) {
    DeviceContext* context = LookupDc(dc);
    if (context == nullptr || context->dcKind != DcKind::Device) {
        return;
    }
    const POINT origin = context->resolveDevice(context->device).origin;
    // Assigned rather than rebuilt, so that a pooled DC reuses its storage.
    context->deviceClip = region;
    context->deviceClip.Offset(origin.x, origin.y);
    context->deviceClipped = true;
}

void ClearDeviceClip(HDC dc) {
    if (DeviceContext* context = LookupDc(dc)) {
        context->deviceClipped = false;
    }
}

}  // namespace plat::gdi

using namespace plat::gdi;

HDC WINAPI CreateCompatibleDC(HDC dc) {
    if (dc != nullptr && LookupDc(dc) == nullptr) {
        return nullptr;
    }
    return AcquireDc(DcKind::Memory, nullptr);
}

BOOL WINAPI DeleteDC(HDC dc) {
    DeviceContext* context = LookupDc(dc);
    if (context == nullptr || context->dcKind != DcKind::Memory) {
        return FALSE;
    }
    RecycleDc(dc);
    return TRUE;
}

HGDIOBJ WINAPI SelectObject(HDC dc, HGDIOBJ object) {
    DeviceContext* context = LookupDc(dc);
    GdiObject* found = LookupObject(object);
    if (context == nullptr || found == nullptr) {
        return nullptr;
    }
    switch (found->Kind()) {
        case ObjectKind::Brush:
            return Swap(context->brush, object);
        case ObjectKind::Pen:
            return Swap(context->pen, object);
        case ObjectKind::Font:
            return Swap(context->font, object);
        case ObjectKind::Bitmap:
            // Only a memory DC holds a bitmap, and a bitmap lives in one DC at a time.
            if (context->dcKind != DcKind::Memory) {
                return nullptr;
            }
            if (object != context->bitmap && IsSelected(object) && !IsStockObject(object)) {
                return nullptr;
            }
            return Swap(context->bitmap, object);
        case ObjectKind::Region:
            return HGDI_ERROR;
        case ObjectKind::Dc:
            return nullptr;
    }
    return nullptr;
}

int WINAPI GetClipBox(HDC dc, LPRECT rect) {
    DeviceContext* context = LookupDc(dc);
    if (context == nullptr || rect == nullptr) {
        return ERROR;
    }
    const DrawTarget target = ResolveTarget(*context);
    Region visible;
    ForEachVisible(target, target.clip, [&visible](const RECT& piece) { visible.Add(piece); });
    if (visible.IsEmpty()) {
        *rect = RECT{0, 0, 0, 0};
        return NULLREGION;
    }
    *rect = OffsetRectBy(visible.Bounds(), -target.origin.x, -target.origin.y);
    return visible.IsRectangle() ? SIMPLEREGION : COMPLEXREGION;
}

int WINAPI SetStretchBltMode(HDC dc, int mode) {
    DeviceContext* context = LookupDc(dc);
    if (context == nullptr || mode < BLACKONWHITE || mode > HALFTONE) {
        return 0;
    }
    int previous = context->stretchMode;
    context->stretchMode = mode;
    return previous;
}

int WINAPI GetStretchBltMode(HDC dc) {
    DeviceContext* context = LookupDc(dc);
    return context != nullptr ? context->stretchMode : 0;
}
