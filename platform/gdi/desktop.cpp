#include "gdi/desktop.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "environment/environment.h"
#include "gdi/raster.h"
#include "gdi/region.h"

namespace plat::gdi {
namespace {

// The desktop file that could not be read and was said so.
std::string& FailureSaidFor() {
    static std::string path;
    return path;
}

std::uint32_t Hash(std::uint32_t v) {
    v ^= v >> 16;
    v *= 0x7FEB352Du;
    v ^= v >> 15;
    v *= 0x846CA68Bu;
    v ^= v >> 16;
    return v;
}

Pixel Rgb(int r, int g, int b) {
    return (static_cast<Pixel>(std::clamp(r, 0, 255)) << 16) |
           (static_cast<Pixel>(std::clamp(g, 0, 255)) << 8) |
           static_cast<Pixel>(std::clamp(b, 0, 255));
}

void Fill(Surface& s, int left, int top, int right, int bottom, Pixel colour) {
    PatternArea(s, IntersectRects(RECT{left, top, right, bottom}, s.Bounds()), colour, 0xF0);
}

// A gradient from teal at the top left to deep blue at the bottom right, with a fine
// texture of small diagonal marks so that any pixel that moves shows.
void Background(Surface& s) {
    const int w = std::max(s.width, 1);
    const int h = std::max(s.height, 1);
    for (int y = 0; y < s.height; ++y) {
        Pixel* row = s.Row(y);
        for (int x = 0; x < s.width; ++x) {
            const int t = (x * 128 / w) + (y * 128 / h);
            const int texture = static_cast<int>(Hash((x / 3) * 7919u + (y / 3) * 104729u) & 15);
            const int mark = ((x + y) % 24 == 0 || (x - y + 4096 * 24) % 36 == 0) ? 28 : 0;
            row[x] =
                Rgb(0 + texture + mark, 128 - t / 3 + texture + mark, 128 + t / 4 + texture + mark);
        }
    }
}

// A colourful picture (a photo viewer's content): colour gradients crossed by rings.
void Picture(Surface& s, int left, int top, int right, int bottom) {
    const RECT area = IntersectRects(RECT{left, top, right, bottom}, s.Bounds());
    const int cx = (left + right) / 2;
    const int cy = (top + bottom) / 2;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            const int dx = x - cx;
            const int dy = y - cy;
            const int ring =
                static_cast<int>(std::sqrt(static_cast<double>(dx * dx + dy * dy)) / 14) % 2;
            const int u = (x - left) * 255 / std::max(right - left, 1);
            const int v = (y - top) * 255 / std::max(bottom - top, 1);
            s.Row(y)[x] = ring != 0 ? Rgb(255 - u, v, 96 + u / 2) : Rgb(u, 255 - v / 2, v);
        }
    }
}

// A window: grey frame, title bar with a title and three buttons, white client area with
// lines of "text" of varying lengths, or a picture.
void Window(Surface& s, int left, int top, int width, int height, std::uint32_t seed, Pixel caption,
            bool picture) {
    if (width < 40 || height < 40) {
        return;
    }
    const int right = left + width;
    const int bottom = top + height;
    Fill(s, left + 6, top + 6, right + 6, bottom + 6, Rgb(0, 40, 60));  // shadow
    Fill(s, left, top, right, bottom, Rgb(192, 192, 192));
    Fill(s, left, top, right, top + 1, Rgb(255, 255, 255));
    Fill(s, left, top, left + 1, bottom, Rgb(255, 255, 255));
    Fill(s, left, bottom - 1, right, bottom, Rgb(64, 64, 64));
    Fill(s, right - 1, top, right, bottom, Rgb(64, 64, 64));
    const int barBottom = top + 22;
    for (int x = left + 3; x < right - 3; ++x) {
        const int f = (x - left) * 255 / width;
        const Pixel shade = Rgb(((caption >> 16) & 0xFF) + f / 3, ((caption >> 8) & 0xFF) + f / 2,
                                (caption & 0xFF) + f / 4);
        Fill(s, x, top + 3, x + 1, barBottom, shade);
    }
    Fill(s, left + 8, top + 9, left + 8 + std::min(120, width / 3), top + 15, Rgb(255, 255, 255));
    for (int b = 0; b < 3; ++b) {
        const int bx = right - 22 - b * 18;
        Fill(s, bx, top + 6, bx + 15, top + 19, Rgb(192, 192, 192));
        Fill(s, bx + 4, top + 11, bx + 11, top + 14, Rgb(0, 0, 0));
    }
    if (picture) {
        Picture(s, left + 4, barBottom + 4, right - 4, bottom - 4);
        return;
    }
    Fill(s, left + 4, barBottom + 4, right - 4, bottom - 4, Rgb(255, 255, 255));
    int line = 0;
    for (int y = barBottom + 10; y + 6 < bottom - 8; y += 14, ++line) {
        int x = left + 12;
        int words = 0;
        while (true) {
            const int length =
                12 + static_cast<int>(Hash(seed * 977u + line * 131u + words * 17u) % 48);
            if (x + length > right - 12) {
                break;
            }
            const Pixel ink = (words + line) % 7 == 3 ? Rgb(0, 0, 170) : Rgb(40, 40, 40);
            Fill(s, x, y, x + length, y + 6, ink);
            x += length + 7;
            ++words;
        }
    }
}

// A desktop icon: a small picture with a label under it.
void Icon(Surface& s, int left, int top, int kind) {
    switch (kind % 3) {
        case 0:  // folder
            Fill(s, left + 2, top + 6, left + 14, top + 10, Rgb(220, 180, 40));
            Fill(s, left + 2, top + 9, left + 30, top + 28, Rgb(250, 210, 60));
            Fill(s, left + 2, top + 27, left + 30, top + 29, Rgb(150, 110, 20));
            break;
        case 1:  // computer
            Fill(s, left + 3, top + 3, left + 29, top + 22, Rgb(160, 160, 160));
            Fill(s, left + 6, top + 6, left + 26, top + 19, Rgb(0, 0, 128));
            Fill(s, left + 10, top + 22, left + 22, top + 25, Rgb(120, 120, 120));
            Fill(s, left + 4, top + 25, left + 28, top + 29, Rgb(190, 190, 190));
            break;
        default:  // document
            Fill(s, left + 7, top + 2, left + 25, top + 30, Rgb(255, 255, 255));
            for (int y = top + 7; y < top + 27; y += 4) {
                Fill(s, left + 10, y, left + 22, y + 2, Rgb(90, 90, 90));
            }
            break;
    }
    Fill(s, left - 4, top + 34, left + 36, top + 42, Rgb(255, 255, 255));
}

// A faint grain over everything, so that even the flat parts (white client areas, the task
// bar) show a move of one pixel to a comparison, while the picture looks the same.
void Grain(Surface& s) {
    for (int y = 0; y < s.height; ++y) {
        Pixel* row = s.Row(y);
        for (int x = 0; x < s.width; ++x) {
            const std::uint32_t g = Hash(static_cast<std::uint32_t>(x) * 73856093u ^
                                         static_cast<std::uint32_t>(y) * 19349663u);
            row[x] ^= ((g & 3u) << 16) | (((g >> 2) & 3u) << 8) | ((g >> 4) & 3u);
        }
    }
}

}  // namespace

namespace {
// Nearest-pixel scale that covers the whole target, cropping the excess about the centre.
Surface Cover(const Surface& picture, int width, int height) {
    if (picture.width == width && picture.height == height) {
        return picture;
    }
    Surface out(width, height);
    // Scale factor: the larger of width / pw and height / ph, as a fraction num / den.
    long long num = width;
    long long den = picture.width;
    if (static_cast<long long>(height) * picture.width >
        static_cast<long long>(width) * picture.height) {
        num = height;
        den = picture.height;
    }
    const long long offsetX =
        (static_cast<long long>(picture.width) * num - static_cast<long long>(width) * den) / 2;
    const long long offsetY =
        (static_cast<long long>(picture.height) * num - static_cast<long long>(height) * den) / 2;
    for (int y = 0; y < out.height; ++y) {
        const long long sy = std::min<long long>((y * den + offsetY) / num, picture.height - 1);
        const Pixel* in = picture.Row(static_cast<int>(sy));
        Pixel* row = out.Row(y);
        for (int x = 0; x < out.width; ++x) {
            const long long sx = std::min<long long>((x * den + offsetX) / num, picture.width - 1);
            row[x] = in[sx];
        }
    }
    return out;
}

}  // namespace

Surface BuiltInDesktop(int width, int height) {
    Surface s(width, height);
    Background(s);
    const int w = s.width;
    const int h = s.height;
    Window(s, w * 18 / 100, h * 10 / 100, w * 45 / 100, h * 50 / 100, 1, Rgb(0, 0, 128), false);
    Window(s, w * 50 / 100, h * 30 / 100, w * 40 / 100, h * 45 / 100, 2, Rgb(0, 0, 128), true);
    Window(s, w * 30 / 100, h * 58 / 100, w * 30 / 100, h * 28 / 100, 3, Rgb(96, 96, 96), false);
    for (int i = 0; i * 64 + 80 < h - 40; ++i) {
        Icon(s, 20, 16 + i * 64, i);
    }
    // The task bar.
    Fill(s, 0, h - 28, w, h, Rgb(192, 192, 192));
    Fill(s, 0, h - 28, w, h - 27, Rgb(255, 255, 255));
    Fill(s, 3, h - 24, 60, h - 4, Rgb(210, 210, 210));
    Fill(s, 10, h - 18, 50, h - 10, Rgb(0, 0, 0));
    Fill(s, w - 80, h - 24, w - 3, h - 4, Rgb(170, 170, 170));
    Grain(s);
    return s;
}

void ForgetDesktopFailure() {
    FailureSaidFor().clear();
}

Surface DesktopPicture(int width, int height) {
    const char* path = plat::environment::Value(plat::environment::Variable::Desktop);
    if (path == nullptr || *path == '\0') {
        return BuiltInDesktop(width, height);
    }
    std::string reason;
    std::optional<Surface> picture = plat::ReadPng(path, reason);
    if (!picture) {
        // The window manager's first desktop and the backend's screen both start from the
        // file: one line.
        if (FailureSaidFor() != path) {
            std::fprintf(stderr, "SAVER_DESKTOP %s: %s; showing the built-in picture\n", path,
                         reason.c_str());
            FailureSaidFor() = path;
        }
        return BuiltInDesktop(width, height);
    }
    return Cover(*picture, std::max(width, 0), std::max(height, 0));
}

}  // namespace plat::gdi
