#include "text/text_draw.h"

namespace plat::text {
namespace {

gdi::Pixel Blend(gdi::Pixel under, gdi::Pixel over, unsigned alpha) {
    gdi::Pixel result = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const unsigned a = (under >> shift) & 0xFF;
        const unsigned b = (over >> shift) & 0xFF;
        result |= ((b * alpha + a * (255 - alpha) + 127) / 255) << shift;
    }
    return result;
}

// Where text is drawn: the surface, the clip and the damage that records what changed.
struct Canvas {
    gdi::Surface& target;
    const gdi::Region& clip;
    gdi::Damage* damage;
};

// Calls paint(rect) for each part of `area` inside the clip and the surface, and records
// each part as damage.
template <typename Paint>
void ForEachVisible(const Canvas& canvas, const RECT& area, Paint paint) {
    const gdi::Surface& target = canvas.target;
    const RECT inSurface = gdi::IntersectRects(area, target.Bounds());
    if (gdi::RectIsEmpty(inSurface)) {
        return;
    }
    for (const RECT& clipRect : canvas.clip.Rects()) {
        const RECT part = gdi::IntersectRects(inSurface, clipRect);
        if (!gdi::RectIsEmpty(part)) {
            paint(part);
            if (canvas.damage != nullptr) {
                canvas.damage->Add(part);
            }
        }
    }
}

void FillBox(const Canvas& canvas, const RECT& box, gdi::Pixel color) {
    ForEachVisible(canvas, box, [&](const RECT& part) {
        for (int y = part.top; y < part.bottom; ++y) {
            gdi::Pixel* row = canvas.target.Row(y);
            for (int x = part.left; x < part.right; ++x) {
                row[x] = color;
            }
        }
    });
}

void DrawGlyph(const Canvas& canvas, int left, int top, const Glyph& glyph, gdi::Pixel color) {
    const RECT box{left, top, left + glyph.width, top + glyph.rows};
    ForEachVisible(canvas, box, [&](const RECT& part) {
        for (int y = part.top; y < part.bottom; ++y) {
            gdi::Pixel* row = canvas.target.Row(y);
            const std::uint8_t* coverage =
                glyph.coverage.data() + static_cast<std::size_t>(y - top) * glyph.width - left;
            for (int x = part.left; x < part.right; ++x) {
                const unsigned alpha = coverage[x];
                if (alpha == 255) {
                    row[x] = color;
                } else if (alpha != 0) {
                    row[x] = Blend(row[x], color, alpha);
                }
            }
        }
    });
}

}  // namespace

int DrawText(gdi::Surface& target, const gdi::Region& clip, gdi::Damage* damage, int x, int y,
             Font& font, std::u32string_view text, const TextPaint& paint) {
    const Canvas canvas{target, clip, damage};
    const SIZE extent = font.Extent(text);
    const TEXTMETRICA& metrics = font.Metrics();
    // Far outside any surface: nothing to draw, and no coordinate may overflow.
    constexpr int kFarAway = 1 << 28;
    if (x < -kFarAway || x > kFarAway || y < -kFarAway || y > kFarAway) {
        return extent.cx;
    }
    const long long right = static_cast<long long>(x) + extent.cx;
    const RECT box{x, y, static_cast<LONG>(std::min<long long>(right, 0x7FFFFFFF)),
                   y + metrics.tmHeight};
    if (paint.opaque) {
        FillBox(canvas, box, paint.background);
    }
    long long pen = x;
    const int baseline = y + metrics.tmAscent;
    for (char32_t c : text) {
        if (pen > target.width) {
            break;
        }
        const Glyph& glyph = font.GlyphOf(c);
        if (!glyph.coverage.empty()) {
            DrawGlyph(canvas, static_cast<int>(pen) + glyph.left, baseline - glyph.top, glyph,
                      paint.color);
        }
        pen += glyph.advance;
    }
    const LOGFONTA& request = font.Request();
    if (request.lfUnderline != 0) {
        const Decoration line = font.Underline();
        FillBox(canvas,
                RECT{box.left, y + line.offset, box.right, y + line.offset + line.thickness},
                paint.color);
    }
    if (request.lfStrikeOut != 0) {
        const Decoration line = font.StrikeOut();
        FillBox(canvas,
                RECT{box.left, y + line.offset, box.right, y + line.offset + line.thickness},
                paint.color);
    }
    return extent.cx;
}

}  // namespace plat::text
