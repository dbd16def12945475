// A memory DC holding a colour bitmap that starts as a pixel map, for the drawing calls.
#pragma once

#include "gdi/dc.h"
#include "gdi/kinds.h"
#include "pixel_maps.h"
#include "w32/gdi.h"

namespace gdi_tests {

using support::FromMap;
using support::Map;
using support::ToMap;

class Canvas {
  public:
    enum class Format { Colour, Monochrome };

    // A monochrome picture is written with '1' for white and '0' (or anything else) for
    // black; Pixels() shows a value that is neither as '?'.
    explicit Canvas(const Map& picture, Format format = Format::Colour) : format_(format) {
        plat::Picture start = FromMap(picture);
        if (format == Format::Monochrome) {
            for (plat::Pixel& p : start.pixels) {
                p = p == '1' ? 0xFFFFFFu : 0u;
            }
        }
        dc_ = CreateCompatibleDC(nullptr);
        bitmap_ = CreateCompatibleBitmap(format == Format::Monochrome ? dc_ : nullptr, start.width,
                                         start.height);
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
    plat::Picture& Surface() {
        return plat::gdi::LookupObjectOf<plat::gdi::Bitmap>(bitmap_, plat::gdi::ObjectKind::Bitmap)
            ->surface;
    }
    Map Pixels() {
        if (format_ == Format::Colour) {
            return ToMap(Surface());
        }
        plat::Picture shown = Surface();
        for (plat::Pixel& p : shown.pixels) {
            p = p == 0xFFFFFFu ? '1' : p == 0u ? '0' : '?';
        }
        return ToMap(shown);
    }

  private:
    Format format_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
};

// A brush of the colour whose pixel value is the character c.
inline HBRUSH CharBrush(char c) {
    return CreateSolidBrush(plat::ColorRefFromPixel(static_cast<unsigned char>(c)));
}

}  // namespace gdi_tests
