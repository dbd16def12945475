// Between the layer's pixels (0x00RRGGBB) and the pixel values of an X visual.
#pragma once

#include <X11/Xlib.h>

#include "gdi/surface.h"

namespace plat::x11 {

class PixelFormat {
  public:
    PixelFormat(unsigned long redMask, unsigned long greenMask, unsigned long blueMask);
    explicit PixelFormat(const Visual* visual);

    unsigned long ToX(gdi::Pixel pixel) const;
    gdi::Pixel FromX(unsigned long value) const;
    // 32-bit values laid out exactly as the layer's pixels: rows can be copied as they are.
    bool IsNative(const XImage& image) const;

  private:
    struct Channel {
        unsigned long mask;
        int shift;  // of the mask's lowest bit
        int bits;
    };
    static Channel ChannelOf(unsigned long mask);
    static unsigned long Scale(unsigned value8, const Channel& c);
    static unsigned Unscale(unsigned long value, const Channel& c);
    Channel red_;
    Channel green_;
    Channel blue_;
};

// The picture of a window (the root: the whole screen), or an empty surface when it
// cannot be read.
gdi::Surface ReadWindowPixels(Display* display, ::Window window, int width, int height,
                              const PixelFormat& format);

}  // namespace plat::x11
