#include "gdi/draw_setup.h"
#include "gdi/kinds.h"
#include "gdi/stretch.h"
#include "w32/gdi.h"

using namespace plat::gdi;

namespace {

// Pattern blit of a logical rectangle with a given brush; a hollow brush leaves the pattern
// operations undone.
BOOL PatternBlit(const DeviceContext& dc, long long x, long long y, long long width,
                 long long height, HBRUSH brush, RopCode code) {
    if (RopUsesSource(code)) {
        return FALSE;
    }
    DrawTarget target = ResolveTarget(dc);
    if (target.surface == nullptr) {
        return TRUE;
    }
    Pixel pattern = 0;
    if (RopUsesPattern(code)) {
        std::optional<Pixel> pixel = PatternPixel(brush, target);
        if (!pixel) {
            return TRUE;
        }
        pattern = *pixel;
    }
    DrawEachVisible(target, AreaOf(x, y, width, height, target.origin),
                    [&](const RECT& piece) { PatternArea(*target.surface, piece, pattern, code); });
    return TRUE;
}

}  // namespace

int WINAPI FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
    const DeviceContext* context = LookupDc(dc);
    if (context == nullptr || rect == nullptr || !BrushColour(brush)) {
        return 0;
    }
    // As documented, a rectangle whose right or bottom edge is not past its left or top
    // one is not drawn (PatBlt's negative extents are another matter).
    if (RectIsEmpty(*rect)) {
        return 1;
    }
    return PatternBlit(*context, rect->left, rect->top,
                       static_cast<long long>(rect->right) - rect->left,
                       static_cast<long long>(rect->bottom) - rect->top, brush, 0xF0);
}

BOOL WINAPI PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop) {
    const DeviceContext* context = LookupDc(dc);
    if (context == nullptr) {
        return FALSE;
    }
    return PatternBlit(*context, x, y, width, height, context->brush, RopCodeOf(rop));
}

BOOL WINAPI StretchBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY,
                       int srcWidth, int srcHeight, DWORD rop) {
    const DeviceContext* destDc = LookupDc(dest);
    const RopCode code = RopCodeOf(rop);
    if (destDc == nullptr) {
        return FALSE;
    }
    if (!RopUsesSource(code)) {
        return PatternBlit(*destDc, x, y, width, height, destDc->brush, code);
    }
    const DeviceContext* srcDc = LookupDc(src);
    if (srcDc == nullptr) {
        return FALSE;
    }
    if (width == 0 || height == 0 || srcWidth == 0 || srcHeight == 0) {
        return TRUE;
    }
    DrawTarget destTarget = ResolveTarget(*destDc);
    DrawTarget srcTarget = ResolveTarget(*srcDc);
    if (destTarget.surface == nullptr || srcTarget.surface == nullptr) {
        return TRUE;
    }
    Pixel pattern = 0;
    if (RopUsesPattern(code)) {
        std::optional<Pixel> pixel = PatternPixel(destDc->brush, destTarget);
        if (!pixel) {
            return TRUE;
        }
        pattern = *pixel;
    }
    const SourceMap map = MapBetween(*srcDc, srcTarget, *destDc, destTarget);
    const RECT destArea = AreaOf(x, y, width, height, destTarget.origin);
    const bool sameSize = (width == srcWidth && height == srcHeight);
    if (sameSize) {
        // A plain copy: clip the destination by where the source is valid, so that the
        // overlap inside one surface is handled row by row.
        // The offset comes from the arguments, not from the clamped areas: those may be
        // 2^31 apart. A clamped offset puts the source far off the destination. Negative
        // extents start the source band one pixel after the destination's (StretchGeometry).
        const int dx = ClampFar(0LL + x + destTarget.origin.x - srcX - srcTarget.origin.x -
                                (width < 0 ? 1 : 0));
        const int dy = ClampFar(0LL + y + destTarget.origin.y - srcY - srcTarget.origin.y -
                                (height < 0 ? 1 : 0));
        const RECT area = IntersectRects(destArea, OffsetClamped(srcTarget.clip, POINT{dx, dy}));
        DrawEachVisible(destTarget, area, [&](const RECT& piece) {
            BlitArea(*destTarget.surface, piece, *srcTarget.surface,
                     POINT{piece.left - dx, piece.top - dy}, pattern, code, map);
        });
        return TRUE;
    }
    StretchGeometry geometry{static_cast<long long>(x) + destTarget.origin.x,
                             static_cast<long long>(y) + destTarget.origin.y,
                             width,
                             height,
                             static_cast<long long>(srcX) + srcTarget.origin.x,
                             static_cast<long long>(srcY) + srcTarget.origin.y,
                             srcWidth,
                             srcHeight};
    // The source is stretched as it was before the call: where it shares the destination's
    // surface, from a copy of the part it reads.
    const Surface* source = srcTarget.surface;
    RECT srcValid = srcTarget.clip;
    Surface before;
    if (source == destTarget.surface) {
        const RECT band = IntersectRects(SourceBand(geometry), srcValid);
        if (RectIsEmpty(band)) {
            return TRUE;
        }
        before = Surface(band.right - band.left, band.bottom - band.top);
        BlitArea(before, before.Bounds(), *source, POINT{band.left, band.top}, 0, 0xCC,
                 SourceMap{});
        geometry.srcX -= band.left;
        geometry.srcY -= band.top;
        srcValid = before.Bounds();
        source = &before;
    }
    // The destination band (destArea) is all that the stretch can write.
    DrawEachVisible(destTarget, destArea, [&](const RECT& piece) {
        StretchArea(*destTarget.surface, destTarget.monochrome, piece, *source, srcValid, geometry,
                    destDc->stretchMode, pattern, code, map);
    });
    return TRUE;
}

BOOL WINAPI BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY,
                   DWORD rop) {
    return StretchBlt(dest, x, y, width, height, src, srcX, srcY, width, height, rop);
}

COLORREF WINAPI GetPixel(HDC dc, int x, int y) {
    const DeviceContext* context = LookupDc(dc);
    if (context == nullptr) {
        return CLR_INVALID;
    }
    const DrawTarget target = ResolveTarget(*context);
    const std::optional<POINT> at = VisiblePoint(target, x, y);
    if (!at) {
        return CLR_INVALID;
    }
    return ColorRefFromPixel(target.surface->At(at->x, at->y));
}

COLORREF WINAPI SetPixel(HDC dc, int x, int y, COLORREF colour) {
    const DeviceContext* context = LookupDc(dc);
    if (context == nullptr) {
        return CLR_INVALID;
    }
    const DrawTarget target = ResolveTarget(*context);
    const std::optional<POINT> at = VisiblePoint(target, x, y);
    if (!at) {
        return CLR_INVALID;
    }
    const Pixel pixel =
        target.monochrome ? MonochromeOf(colour) : PixelFromColorRef(colour & 0x00FFFFFFu);
    target.surface->Row(at->y)[at->x] = pixel;
    NoteDrawn(target, RECT{at->x, at->y, at->x + 1, at->y + 1});
    return ColorRefFromPixel(pixel);
}
