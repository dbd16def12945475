#include "controls/common/scroll_bar.h"

#include <algorithm>

#include "w32/user.h"

namespace plat::controls {
namespace {

constexpr int kSmallestThumb = 8;

bool Inside(const RECT& r, POINT at) {
    return at.x >= r.left && at.x < r.right && at.y >= r.top && at.y < r.bottom;
}

struct Parts {
    RECT up;
    RECT down;
    RECT track;
    RECT thumb;
    bool hasThumb;
};

Parts PartsOf(const ScrollBarGeometry& g) {
    const RECT& b = g.bar;
    const int height = b.bottom - b.top;
    const int arrow = std::min<int>(b.right - b.left, height / 2);
    Parts parts{};
    parts.up = RECT{b.left, b.top, b.right, b.top + arrow};
    parts.down = RECT{b.left, b.bottom - arrow, b.right, b.bottom};
    parts.track = RECT{b.left, parts.up.bottom, b.right, parts.down.top};
    const int trackLength = parts.track.bottom - parts.track.top;
    const int hidden = g.count - g.visible;
    parts.hasThumb = hidden > 0 && trackLength >= kSmallestThumb;
    if (parts.hasThumb) {
        const int length =
            std::clamp(trackLength * g.visible / std::max(1, g.count), kSmallestThumb, trackLength);
        const int offset = (trackLength - length) * std::clamp(g.top, 0, hidden) / hidden;
        parts.thumb =
            RECT{b.left, parts.track.top + offset, b.right, parts.track.top + offset + length};
    }
    return parts;
}

// A triangle of `size` rows pointing up or down, centred in r.
void Arrow(Painter& p, const RECT& r, bool up, COLORREF colour) {
    const int size = 4;
    const int cx = (r.left + r.right) / 2;
    const int top = (r.top + r.bottom - size) / 2;
    for (int row = 0; row < size; ++row) {
        const int half = up ? row : size - 1 - row;
        p.Fill(RECT{cx - half - 1, top + row, cx + half, top + row + 1}, colour);
    }
}

}  // namespace

bool OnScrollBar(const ScrollBarGeometry& geometry, POINT at) {
    return Inside(geometry.bar, at);
}

ScrollTrack BeginScrollTrack(const ScrollBarGeometry& geometry, POINT at) {
    const Parts parts = PartsOf(geometry);
    if (Inside(parts.up, at)) {
        return {ScrollPart::LineUp, 0};
    }
    if (Inside(parts.down, at)) {
        return {ScrollPart::LineDown, 0};
    }
    if (!parts.hasThumb) {
        return {};
    }
    if (at.y < parts.thumb.top) {
        return {ScrollPart::PageUp, 0};
    }
    if (at.y >= parts.thumb.bottom) {
        return {ScrollPart::PageDown, 0};
    }
    return {ScrollPart::Thumb, static_cast<int>(at.y - parts.thumb.top)};
}

int ScrollTarget(const ScrollBarGeometry& geometry, const ScrollTrack& track, POINT at) {
    const int top = geometry.top;
    switch (track.part) {
        case ScrollPart::LineUp:
            return top - 1;
        case ScrollPart::LineDown:
            return top + 1;
        case ScrollPart::PageUp:
            return top - geometry.visible;
        case ScrollPart::PageDown:
            return top + geometry.visible;
        case ScrollPart::Thumb: {
            const Parts parts = PartsOf(geometry);
            const int room =
                (parts.track.bottom - parts.track.top) - (parts.thumb.bottom - parts.thumb.top);
            const int hidden = geometry.count - geometry.visible;
            if (room <= 0 || hidden <= 0) {
                return top;
            }
            const int offset = std::clamp<int>(at.y - track.grab - parts.track.top, 0, room);
            return (offset * hidden + room / 2) / room;
        }
        case ScrollPart::None:
            break;
    }
    return top;
}

void PaintArrowButton(Painter& p, const RECT& r, bool up, bool enabled, bool pressed) {
    p.Fill(r, GetSysColor(COLOR_BTNFACE));
    if (pressed) {
        p.Frame(r, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNSHADOW));
    } else {
        p.RaisedEdge(r);
    }
    Arrow(p, r, up, GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
}

void PaintScrollBar(Painter& p, const ScrollBarGeometry& geometry, bool enabled,
                    ScrollPart pressed) {
    const Parts parts = PartsOf(geometry);
    p.Fill(parts.track, GetSysColor(COLOR_3DLIGHT));
    for (const bool up : {true, false}) {
        PaintArrowButton(p, up ? parts.up : parts.down, up, enabled,
                         pressed == (up ? ScrollPart::LineUp : ScrollPart::LineDown));
    }
    if (enabled && parts.hasThumb) {
        p.Fill(parts.thumb, GetSysColor(COLOR_BTNFACE));
        p.RaisedEdge(parts.thumb);
    }
}

}  // namespace plat::controls
