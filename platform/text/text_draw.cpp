#include "text/text_draw.h"

#include <algorithm>
#include <vector>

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

// The box of the pixels that a paint changed, grown a row at a time.
class ChangedBox {
  public:
    // Writes now into pixel; true when that changed it.
    static bool Write(gdi::Pixel& pixel, gdi::Pixel now) {
        if (pixel == now) {
            return false;
        }
        pixel = now;
        return true;
    }
    // Row y changed from first to last, both included (nothing when first > last).
    void AddRow(int y, int first, int last) {
        if (first > last) {
            return;
        }
        const RECT row{first, y, last + 1, y + 1};
        box_ = gdi::RectIsEmpty(box_) ? row
                                      : RECT{std::min(box_.left, row.left), box_.top,
                                             std::max(box_.right, row.right), row.bottom};
    }
    const RECT& Box() const { return box_; }

  private:
    RECT box_{0, 0, 0, 0};
};

// Calls paint(part, changed) for each part of `area` inside the clip and the surface, and
// records what it changed as damage: pixels rewritten with the colour they had (text drawn
// again over itself, an opaque box of the colour under it) are not shown again.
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
            ChangedBox changed;
            paint(part, changed);
            if (canvas.damage != nullptr && !gdi::RectIsEmpty(changed.Box())) {
                canvas.damage->Add(changed.Box());
            }
        }
    }
}

void FillBox(const Canvas& canvas, const RECT& box, gdi::Pixel color) {
    ForEachVisible(canvas, box, [&](const RECT& part, ChangedBox& changed) {
        for (int y = part.top; y < part.bottom; ++y) {
            gdi::Pixel* row = canvas.target.Row(y);
            int first = part.right;
            int last = part.left - 1;
            for (int x = part.left; x < part.right; ++x) {
                if (ChangedBox::Write(row[x], color)) {
                    first = std::min(first, x);
                    last = x;
                }
            }
            changed.AddRow(y, first, last);
        }
    });
}

void DrawGlyph(const Canvas& canvas, int left, int top, const Glyph& glyph, gdi::Pixel color) {
    const RECT box{left, top, left + glyph.width, top + glyph.rows};
    ForEachVisible(canvas, box, [&](const RECT& part, ChangedBox& changed) {
        for (int y = part.top; y < part.bottom; ++y) {
            gdi::Pixel* row = canvas.target.Row(y);
            const std::uint8_t* coverage =
                glyph.coverage.data() + static_cast<std::size_t>(y - top) * glyph.width - left;
            int first = part.right;
            int last = part.left - 1;
            for (int x = part.left; x < part.right; ++x) {
                const unsigned alpha = coverage[x];
                if (alpha == 0) {
                    continue;
                }
                const gdi::Pixel now = alpha == 255 ? color : Blend(row[x], color, alpha);
                if (ChangedBox::Write(row[x], now)) {
                    first = std::min(first, x);
                    last = x;
                }
            }
            changed.AddRow(y, first, last);
        }
    });
}

bool Contains(const RECT& outer, const RECT& inner) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// The pixels of an area as they were before an opaque text's box was drawn over them, so
// that only what the box and its glyphs changed in the end is damage. Reused from call to
// call, so that drawing text allocates nothing once warm.
class Before {
  public:
    void Take(const gdi::Surface& target, const RECT& area) {
        area_ = area;
        pixels_.clear();
        for (int y = area.top; y < area.bottom; ++y) {
            const gdi::Pixel* row = target.Row(y);
            pixels_.insert(pixels_.end(), row + area.left, row + area.right);
        }
    }
    // The box of the pixels that differ now.
    RECT Changed(const gdi::Surface& target) const {
        ChangedBox changed;
        const int width = area_.right - area_.left;
        for (int y = area_.top; y < area_.bottom; ++y) {
            const gdi::Pixel* row = target.Row(y) + area_.left;
            const gdi::Pixel* was = pixels_.data() + static_cast<std::size_t>(y - area_.top) * width;
            int first = width;
            int last = -1;
            for (int x = 0; x < width; ++x) {
                if (row[x] != was[x]) {
                    first = std::min(first, x);
                    last = x;
                }
            }
            changed.AddRow(y, area_.left + first, area_.left + last);
        }
        return changed.Box();
    }

  private:
    RECT area_{0, 0, 0, 0};
    std::vector<gdi::Pixel> pixels_;
};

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
    // An opaque box is drawn without damage of its own: what it and its glyphs changed in
    // the end, against the pixels it found, is the damage.
    static Before before;
    const Canvas quiet{target, clip, nullptr};
    const RECT shown = gdi::IntersectRects(box, target.Bounds());
    if (paint.opaque) {
        before.Take(target, shown);
        FillBox(quiet, box, paint.background);
    }
    long long pen = x;
    const int baseline = y + metrics.tmAscent;
    for (char32_t c : text) {
        if (pen > target.width) {
            break;
        }
        const Glyph& glyph = font.GlyphOf(c);
        if (!glyph.coverage.empty()) {
            const int left = static_cast<int>(pen) + glyph.left;
            const int top = baseline - glyph.top;
            const RECT glyphBox{left, top, left + glyph.width, top + glyph.rows};
            DrawGlyph(paint.opaque && Contains(box, glyphBox) ? quiet : canvas, left, top, glyph,
                      paint.color);
        }
        pen += glyph.advance;
    }
    if (paint.opaque && damage != nullptr) {
        damage->Add(before.Changed(target));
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
