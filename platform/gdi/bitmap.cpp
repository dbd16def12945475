#include <cstring>

#include "gdi/dc.h"
#include "gdi/kinds.h"
#include "w32/gdi.h"

namespace plat::gdi {

int Bitmap::Describe(int size, void* buffer) const {
    if (buffer == nullptr) {
        return sizeof(BITMAP);
    }
    // Rows of a GDI bitmap are padded to 16 bits.
    const int bitsPerPixel = monochrome ? 1 : 32;
    BITMAP description{0,
                       surface.width,
                       surface.height,
                       ((surface.width * bitsPerPixel + 15) / 16) * 2,
                       1,
                       static_cast<WORD>(bitsPerPixel),
                       nullptr};
    int written = size < static_cast<int>(sizeof description) ? size : sizeof description;
    std::memcpy(buffer, &description, written);
    return written;
}

}  // namespace plat::gdi

using namespace plat::gdi;

namespace {

// Larger bitmaps are refused rather than risking an overflow or an exhausted heap.
constexpr long long kMaxBitmapPixels = 1LL << 26;

}  // namespace

HBITMAP WINAPI CreateCompatibleBitmap(HDC dc, int width, int height) {
    if (width < 0 || height < 0 ||
        static_cast<long long>(width) * static_cast<long long>(height) > kMaxBitmapPixels) {
        return nullptr;
    }
    bool monochrome = false;
    if (dc != nullptr) {
        const DeviceContext* context = LookupDc(dc);
        if (context == nullptr) {
            return nullptr;
        }
        // A memory DC makes bitmaps of the format of the bitmap it holds: monochrome while
        // it still has its default one.
        if (context->dcKind == DcKind::Memory) {
            const auto* held = LookupObjectOf<Bitmap>(context->bitmap, ObjectKind::Bitmap);
            monochrome = held == nullptr || held->monochrome;
        }
    }
    auto bitmap = std::make_unique<Bitmap>();
    if (width == 0 || height == 0) {
        bitmap->surface = Surface(1, 1, 0);
        bitmap->monochrome = true;
    } else {
        bitmap->surface = Surface(width, height, 0);
        bitmap->monochrome = monochrome;
    }
    return static_cast<HBITMAP>(RegisterObject(std::move(bitmap)));
}
