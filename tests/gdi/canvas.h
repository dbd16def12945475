// A memory DC holding a colour bitmap that starts as a pixel map, for the drawing calls.
#pragma once

#include "gdi/dc.h"
#include "gdi/kinds.h"
#include "pixel_maps.h"
#include "w32/gdi.h"

namespace gdi_tests {

class Canvas {
  public:
    explicit Canvas(const Map& picture) {
        const plat::gdi::Surface start = FromMap(picture);
        dc_ = CreateCompatibleDC(nullptr);
        bitmap_ = CreateCompatibleBitmap(nullptr, start.width, start.height);
        SelectObject(dc_, bitmap_);
        Surface() = start;
    }
    ~Canvas() {
        DeleteDC(dc_);
        DeleteObject(bitmap_);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC dc() const { return dc_; }
    plat::gdi::Surface& Surface() {
        return plat::gdi::LookupObjectOf<plat::gdi::Bitmap>(bitmap_, plat::gdi::ObjectKind::Bitmap)
            ->surface;
    }
    Map Pixels() { return ToMap(Surface()); }

  private:
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
};

// A brush of the colour whose pixel value is the character c.
inline HBRUSH CharBrush(char c) {
    return CreateSolidBrush(plat::gdi::ColorRefFromPixel(static_cast<unsigned char>(c)));
}

}  // namespace gdi_tests
