// A rectangle of 32-bit pixels: the screen, every window and every bitmap.
#pragma once

#include <cstdint>
#include <vector>

#include "w32/base.h"

namespace plat::gdi {

// Pixels are 0x00RRGGBB, rows top first, no padding.
using Pixel = std::uint32_t;

constexpr Pixel PixelFromColorRef(COLORREF c) {
    return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}
constexpr COLORREF ColorRefFromPixel(Pixel p) {
    return ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu);
}

struct Surface {
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;

    Surface() = default;
    Surface(int w, int h, Pixel fill = 0)
        : width(w > 0 ? w : 0),
          height(h > 0 ? h : 0),
          pixels(static_cast<std::size_t>(width) * height, fill) {}

    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    Pixel* Row(int y) { return pixels.data() + static_cast<std::size_t>(y) * width; }
    const Pixel* Row(int y) const { return pixels.data() + static_cast<std::size_t>(y) * width; }
    Pixel At(int x, int y) const { return Row(y)[x]; }
    RECT Bounds() const { return RECT{0, 0, width, height}; }
};

}  // namespace plat::gdi
