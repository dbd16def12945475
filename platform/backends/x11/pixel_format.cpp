#include "backends/x11/pixel_format.h"

#include <X11/Xutil.h>

#include <cstring>

#include "backends/x11/connection.h"

namespace plat::x11 {

PixelFormat::PixelFormat(unsigned long redMask, unsigned long greenMask, unsigned long blueMask)
    : red_(ChannelOf(redMask)), green_(ChannelOf(greenMask)), blue_(ChannelOf(blueMask)) {}

PixelFormat::PixelFormat(const Visual* visual)
    : PixelFormat(visual->red_mask, visual->green_mask, visual->blue_mask) {}

PixelFormat::Channel PixelFormat::ChannelOf(unsigned long mask) {
    Channel c{mask, 0, 0};
    if (mask == 0) {
        return c;
    }
    while (((mask >> c.shift) & 1) == 0) {
        ++c.shift;
    }
    while (c.shift + c.bits < static_cast<int>(sizeof mask * 8) &&
           ((mask >> (c.shift + c.bits)) & 1) != 0) {
        ++c.bits;
    }
    return c;
}

unsigned long PixelFormat::Scale(unsigned value8, const Channel& c) {
    if (c.bits == 0) {
        return 0;
    }
    unsigned long v = c.bits >= 8 ? static_cast<unsigned long>(value8) << (c.bits - 8)
                                  : static_cast<unsigned long>(value8) >> (8 - c.bits);
    return (v << c.shift) & c.mask;
}

unsigned PixelFormat::Unscale(unsigned long value, const Channel& c) {
    if (c.bits == 0) {
        return 0;
    }
    unsigned long v = (value & c.mask) >> c.shift;
    if (c.bits >= 8) {
        return static_cast<unsigned>(v >> (c.bits - 8));
    }
    // Spread the few bits over 0..255 so that full intensity stays full.
    unsigned long top = (1ul << c.bits) - 1;
    return static_cast<unsigned>(v * 255 / top);
}

unsigned long PixelFormat::ToX(gdi::Pixel pixel) const {
    return Scale((pixel >> 16) & 0xFF, red_) | Scale((pixel >> 8) & 0xFF, green_) |
           Scale(pixel & 0xFF, blue_);
}

gdi::Pixel PixelFormat::FromX(unsigned long value) const {
    return (Unscale(value, red_) << 16) | (Unscale(value, green_) << 8) | Unscale(value, blue_);
}

bool PixelFormat::IsNative(const XImage& image) const {
    static const bool littleEndianHost = [] {
        const std::uint32_t probe = 1;
        unsigned char first = 0;
        std::memcpy(&first, &probe, 1);
        return first == 1;
    }();
    const int hostOrder = littleEndianHost ? LSBFirst : MSBFirst;
    return image.bits_per_pixel == 32 && image.byte_order == hostOrder && red_.mask == 0xFF0000 &&
           green_.mask == 0xFF00 && blue_.mask == 0xFF;
}

gdi::Surface ReadWindowPixels(Display* display, ::Window window, int width, int height,
                              const PixelFormat& format) {
    if (width <= 0 || height <= 0) {
        return {};
    }
    XImage* image = nullptr;
    {
        ErrorTrap trap(display);
        image = XGetImage(display, window, 0, 0, static_cast<unsigned>(width),
                          static_cast<unsigned>(height), AllPlanes, ZPixmap);
        if (trap.Failed() && image != nullptr) {
            XDestroyImage(image);
            image = nullptr;
        }
    }
    if (image == nullptr) {
        return {};
    }
    gdi::Surface out(width, height);
    const bool native = format.IsNative(*image);
    for (int y = 0; y < height; ++y) {
        gdi::Pixel* row = out.Row(y);
        if (native) {
            std::memcpy(row, image->data + static_cast<std::size_t>(y) * image->bytes_per_line,
                        static_cast<std::size_t>(width) * sizeof(gdi::Pixel));
            for (int x = 0; x < width; ++x) {
                row[x] &= 0x00FFFFFF;
            }
            continue;
        }
        for (int x = 0; x < width; ++x) {
            row[x] = format.FromX(XGetPixel(image, x, y));
        }
    }
    XDestroyImage(image);
    return out;
}

}  // namespace plat::x11
