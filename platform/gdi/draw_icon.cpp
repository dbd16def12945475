#include "gdi/draw_setup.h"
#include "gdi/region.h"
#include "resources/icons.h"
#include "w32/gdi.h"

using namespace plat::gdi;

BOOL WINAPI DrawIcon(HDC dc, int x, int y, HICON icon) {
    const DeviceContext* context = LookupDc(dc);
    const plat::resources::IconImage* image = plat::resources::IconFromHandle(icon);
    const std::size_t pixels = static_cast<std::size_t>(image != nullptr ? image->width : 0) *
                               static_cast<std::size_t>(image != nullptr ? image->height : 0);
    if (context == nullptr || image == nullptr || image->colour.size() < pixels ||
        image->andMask.size() < pixels) {
        return FALSE;
    }
    const DrawTarget target = ResolveTarget(*context);
    const RECT placed =
        OffsetClamped(RECT{x, y, static_cast<LONG>(static_cast<long long>(x) + image->width),
                           static_cast<LONG>(static_cast<long long>(y) + image->height)},
                      target.origin);
    // The mask first (AND), then the colour (XOR), as the icon's two bitmaps are drawn; a
    // monochrome target takes the colour as black or white.
    DrawEachVisible(target, placed, [&](const RECT& piece) {
        for (int row = piece.top; row < piece.bottom; ++row) {
            const std::size_t from = static_cast<std::size_t>(row - placed.top) * image->width +
                                     (piece.left - placed.left);
            const Pixel* colour = image->colour.data() + from;
            const std::uint8_t* mask = image->andMask.data() + from;
            Pixel* out = target.surface->Row(row);
            for (int col = piece.left, i = 0; col < piece.right; ++col, ++i) {
                const Pixel keep = mask[i] != 0 ? 0xFFFFFFu : 0u;
                const Pixel ink =
                    target.monochrome ? MonochromeOf(ColorRefFromPixel(colour[i])) : colour[i];
                out[col] = (out[col] & keep) ^ ink;
            }
        }
    });
    return TRUE;
}
