// A picture of 32-bit pixels: what the layer draws on (the screen, every window, every
// bitmap) and what the test API reads, writes and compares. Not part of the Win32 subset.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "w32/base.h"

namespace plat {

// 0x00RRGGBB.
using Pixel = std::uint32_t;

constexpr Pixel PixelFromColorRef(COLORREF c) {
    return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}
constexpr COLORREF ColorRefFromPixel(Pixel p) {
    return ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu);
}

// Rows top first, no padding.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;

    Picture() = default;
    Picture(int w, int h, Pixel fill = 0)
        : width(w > 0 ? w : 0),
          height(h > 0 ? h : 0),
          pixels(static_cast<std::size_t>(width) * height, fill) {}

    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    Pixel* Row(int y) { return pixels.data() + static_cast<std::size_t>(y) * width; }
    const Pixel* Row(int y) const { return pixels.data() + static_cast<std::size_t>(y) * width; }
    Pixel At(int x, int y) const { return Row(y)[x]; }
    RECT Bounds() const { return RECT{0, 0, width, height}; }
};

// A PNG file as pixels (transparency dropped); nothing, with the reason, when it cannot be
// read or is larger than 2^26 pixels.
std::optional<Picture> ReadPng(const std::string& path, std::string& reason);
// Writes 8-bit RGB through a new file beside path, renamed over it. Returns false, with the
// reason when one is asked for, and leaves no partial file behind, when the picture is
// empty, something other than a regular file stands at path, or the file cannot be written.
bool WritePng(const std::string& path, const Picture& picture, std::string* reason = nullptr);

}  // namespace plat
