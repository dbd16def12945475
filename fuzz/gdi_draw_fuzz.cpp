// Drawing calls with arbitrary coordinates, extents and raster operations on small memory
// DCs, region work and a surface scroll: nothing may touch memory outside the pictures, and
// pixels keep their format (no bits above 24, monochrome pixels black or white). Every region
// keeps its bands' invariants, and a combined region holds exactly the points that its
// rectangles and modes give.
#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "gdi/dc.h"
#include "gdi/kinds.h"
#include "gdi/scroll.h"
#include "region_invariants.h"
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
    for (plat::Pixel p : bitmap->surface.pixels) {
        if ((p >> 24) != 0 || (bitmap->monochrome && p != 0 && p != 0xFFFFFFu)) {
            std::abort();
        }
    }
}

RECT Ordered(int left, int top, int right, int bottom) {
    return RECT{std::min(left, right), std::min(top, bottom), std::max(left, right),
                std::max(top, bottom)};
}

bool In(const RECT& r, long long x, long long y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// A region as the rectangles and combine modes it was made of.
struct RegionModel {
    RECT first;
    std::vector<std::pair<RECT, int>> steps;

    bool Contains(long long x, long long y) const {
        bool in = In(first, x, y);
        for (const auto& [r, mode] : steps) {
            const bool other = In(r, x, y);
            in = mode == RGN_AND    ? in && other
                 : mode == RGN_OR   ? in || other
                 : mode == RGN_XOR  ? in != other
                 : mode == RGN_DIFF ? in && !other
                                    : in;
        }
        return in;
    }
};

void Require(bool holds) {
    if (!holds) {
        std::abort();
    }
}

bool FitsInt(long long v) {
    return v >= INT_MIN && v <= INT_MAX;
}

// Checks the region against its model moved by (dx, dy), cell by cell of the grid that the
// model's edges make (each cell lies wholly in or out), and returns the model's bounds.
RECT CheckRegion(HRGN handle, const RegionModel& model, long long dx, long long dy) {
    const plat::gdi::Region& region = *plat::gdi::RegionOf(handle);
    Require(gdi_tests::RegionFault(region).empty());
    std::vector<long long> xs{model.first.left, model.first.right};
    std::vector<long long> ys{model.first.top, model.first.bottom};
    for (const auto& step : model.steps) {
        xs.insert(xs.end(), {step.first.left, step.first.right});
        ys.insert(ys.end(), {step.first.top, step.first.bottom});
    }
    for (auto* edges : {&xs, &ys}) {
        std::sort(edges->begin(), edges->end());
        edges->erase(std::unique(edges->begin(), edges->end()), edges->end());
    }
    unsigned long long area = 0;
    long long left = LLONG_MAX, top = LLONG_MAX, right = LLONG_MIN, bottom = LLONG_MIN;
    for (std::size_t j = 0; j + 1 < ys.size(); ++j) {
        for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
            const bool in = model.Contains(xs[i], ys[j]);
            if (in) {
                area += static_cast<unsigned long long>(xs[i + 1] - xs[i]) *
                        static_cast<unsigned long long>(ys[j + 1] - ys[j]);
                left = std::min(left, xs[i]);
                top = std::min(top, ys[j]);
                right = std::max(right, xs[i + 1]);
                bottom = std::max(bottom, ys[j + 1]);
            }
            if (FitsInt(xs[i] + dx) && FitsInt(ys[j] + dy)) {
                Require((PtInRegion(handle, static_cast<int>(xs[i] + dx),
                                    static_cast<int>(ys[j] + dy)) != FALSE) == in);
            }
        }
    }
    Require(gdi_tests::AreaOf(region) == area);
    RECT box{};
    const int complexity = GetRgnBox(handle, &box);
    if (area == 0) {
        Require(complexity == NULLREGION && region.IsEmpty());
        return RECT{0, 0, 0, 0};
    }
    const RECT bounds{static_cast<LONG>(left), static_cast<LONG>(top), static_cast<LONG>(right),
                      static_cast<LONG>(bottom)};
    Require(box.left == left + dx && box.top == top + dy && box.right == right + dx &&
            box.bottom == bottom + dy);
    Require((complexity == SIMPLEREGION) == (area == gdi_tests::AreaOf(bounds)));
    return bounds;
}

// A region combined from a few rectangles, checked, moved, checked, then drawn.
void RegionWork(Input& in, HDC dest, HBRUSH brush, int x, int y, int w, int h) {
    HRGN region = CreateRectRgn(x, y, w, h);
    HRGN other = CreateRectRgn(0, 0, 0, 0);
    RegionModel model{Ordered(x, y, w, h), {}};
    for (int i = in.Byte() % 4; i > 0; --i) {
        const int a = in.Coordinate(), b = in.Coordinate(), c = in.Coordinate(),
                  d = in.Coordinate();
        SetRectRgn(other, a, b, c, d);
        const int mode = RGN_AND + in.Byte() % 5;
        CombineRgn(region, region, other, mode);
        model.steps.emplace_back(Ordered(a, b, c, d), mode);
    }
    const RECT bounds = CheckRegion(region, model, 0, 0);
    const int dx = in.Coordinate(), dy = in.Coordinate();
    // A move that would take a coordinate past int fails and leaves the region in place.
    const bool fits = FitsInt(0LL + bounds.left + dx) && FitsInt(0LL + bounds.right + dx) &&
                      FitsInt(0LL + bounds.top + dy) && FitsInt(0LL + bounds.bottom + dy);
    const bool moved = OffsetRgn(region, dx, dy) != ERROR;
    Require(moved == fits);
    CheckRegion(region, model, moved ? dx : 0, moved ? dy : 0);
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
                Require(gdi_tests::RegionFault(uncovered).empty());
                break;
            }
            case 6:
                RegionWork(in, dest, brush, x, y, w, h);
                break;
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
