// Drawing calls with arbitrary coordinates, extents and raster operations on small memory
// DCs, region work and a surface scroll: nothing may touch memory outside the pictures, and
// pixels keep their format (no bits above 24, monochrome pixels black or white).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "gdi/dc.h"
#include "gdi/kinds.h"
#include "gdi/scroll.h"
#include "w32/gdi.h"

namespace {

class Input {
  public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool Empty() const { return size_ == 0; }
    std::uint8_t Byte() {
        if (size_ == 0) {
            return 0;
        }
        --size_;
        return *data_++;
    }
    // Mostly small numbers around the pictures, sometimes the extremes of int.
    int Coordinate() {
        const std::uint8_t kind = Byte();
        if (kind < 200) {
            return static_cast<int>(kind % 24) - 8;
        }
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            v = (v << 8) | Byte();
        }
        int result;
        std::memcpy(&result, &v, sizeof result);
        return result;
    }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
};

struct Dcs {
    HDC dc[3];
    HBITMAP bitmap[3];
    Dcs() {
        for (int i = 0; i < 3; ++i) {
            dc[i] = CreateCompatibleDC(nullptr);
        }
        bitmap[0] = CreateCompatibleBitmap(nullptr, 8, 6);
        bitmap[1] = CreateCompatibleBitmap(nullptr, 5, 4);
        bitmap[2] = CreateCompatibleBitmap(dc[2], 7, 3);  // monochrome
        for (int i = 0; i < 3; ++i) {
            SelectObject(dc[i], bitmap[i]);
        }
    }
    ~Dcs() {
        for (int i = 0; i < 3; ++i) {
            DeleteDC(dc[i]);
            DeleteObject(bitmap[i]);
        }
    }
};

const DWORD kRops[] = {SRCCOPY,     SRCPAINT,  SRCAND,     SRCINVERT, SRCERASE, NOTSRCCOPY,
                       NOTSRCERASE, MERGECOPY, MERGEPAINT, PATCOPY,   PATPAINT, PATINVERT,
                       DSTINVERT,   BLACKNESS, WHITENESS,  0x00E20746};

void CheckFormat(HBITMAP handle) {
    auto* bitmap =
        plat::gdi::LookupObjectOf<plat::gdi::Bitmap>(handle, plat::gdi::ObjectKind::Bitmap);
    for (plat::gdi::Pixel p : bitmap->surface.pixels) {
        if ((p >> 24) != 0 || (bitmap->monochrome && p != 0 && p != 0xFFFFFFu)) {
            std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input in(data, size);
    Dcs dcs;
    HBRUSH brush = CreateSolidBrush(RGB(in.Byte(), in.Byte(), in.Byte()));
    for (HDC dc : dcs.dc) {
        SelectObject(dc, brush);
    }
    plat::gdi::Region uncovered;
    for (int step = 0; step < 32 && !in.Empty(); ++step) {
        HDC dest = dcs.dc[in.Byte() % 3];
        HDC src = dcs.dc[in.Byte() % 3];
        const DWORD rop = kRops[in.Byte() % 16];
        const int x = in.Coordinate(), y = in.Coordinate();
        const int w = in.Coordinate(), h = in.Coordinate();
        switch (in.Byte() % 8) {
            case 0:
                BitBlt(dest, x, y, w, h, src, in.Coordinate(), in.Coordinate(), rop);
                break;
            case 1:
                SetStretchBltMode(dest, 1 + in.Byte() % 4);
                StretchBlt(dest, x, y, w, h, src, in.Coordinate(), in.Coordinate(), in.Coordinate(),
                           in.Coordinate(), rop);
                break;
            case 2:
                PatBlt(dest, x, y, w, h, rop);
                break;
            case 3: {
                const RECT r{x, y, w, h};
                FillRect(dest, &r, brush);
                break;
            }
            case 4: {
                HRGN region = CreateRectRgn(x, y, w, h);
                FrameRgn(dest, region, brush, in.Coordinate(), in.Coordinate());
                DeleteObject(region);
                break;
            }
            case 5: {
                auto* bitmap = plat::gdi::LookupObjectOf<plat::gdi::Bitmap>(
                    dcs.bitmap[0], plat::gdi::ObjectKind::Bitmap);
                plat::gdi::ScrollArea(bitmap->surface, RECT{x, y, w, h}, RECT{0, 0, 8, 6},
                                      in.Coordinate(), in.Coordinate(), uncovered);
                break;
            }
            case 6: {
                // A region combined from a few rectangles, moved, then drawn and read.
                HRGN region = CreateRectRgn(x, y, w, h);
                HRGN other = CreateRectRgn(0, 0, 0, 0);
                for (int i = in.Byte() % 4; i > 0; --i) {
                    SetRectRgn(other, in.Coordinate(), in.Coordinate(), in.Coordinate(),
                               in.Coordinate());
                    CombineRgn(region, region, other, RGN_AND + in.Byte() % 5);
                }
                OffsetRgn(region, in.Coordinate(), in.Coordinate());
                RECT box;
                GetRgnBox(region, &box);
                PtInRegion(region, in.Coordinate(), in.Coordinate());
                switch (in.Byte() % 3) {
                    case 0:
                        FillRgn(dest, region, brush);
                        break;
                    case 1:
                        PaintRgn(dest, region);
                        break;
                    default:
                        FrameRgn(dest, region, brush, in.Coordinate(), in.Coordinate());
                        break;
                }
                DeleteObject(other);
                DeleteObject(region);
                break;
            }
            default:
                GetPixel(dest, x, y);
                SetPixel(dest, x, y, RGB(in.Byte(), in.Byte(), in.Byte()));
                break;
        }
    }
    for (HBITMAP bitmap : dcs.bitmap) {
        CheckFormat(bitmap);
    }
    for (HDC dc : dcs.dc) {
        SelectObject(dc, GetStockObject(WHITE_BRUSH));
    }
    DeleteObject(brush);
    return 0;
}
