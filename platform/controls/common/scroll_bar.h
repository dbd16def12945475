// The vertical scroll bar that lists draw inside their box (the layer's windows have no
// non-client area): two arrow buttons, the track and a thumb sized to the visible part.
#pragma once

#include "controls/common/classic_look.h"
#include "w32/base.h"

namespace plat::controls {

constexpr int kScrollBarWidth = 16;

struct ScrollBarGeometry {
    RECT bar;     // where the bar is drawn
    int count;    // rows in all
    int visible;  // rows that fit
    int top;      // the first row shown
};

enum class ScrollPart { None, LineUp, LineDown, PageUp, PageDown, Thumb };

// What a press on the bar started: its part and, for the thumb, where it was taken.
struct ScrollTrack {
    ScrollPart part = ScrollPart::None;
    int grab = 0;  // pixels from the thumb's top to the press
};

bool OnScrollBar(const ScrollBarGeometry& geometry, POINT at);
ScrollTrack BeginScrollTrack(const ScrollBarGeometry& geometry, POINT at);
// The first row to show for the track at the mouse position `at`.
int ScrollTarget(const ScrollBarGeometry& geometry, const ScrollTrack& track, POINT at);
// An arrow button: raised, or flat when pressed, with its triangle.
void PaintArrowButton(Painter& p, const RECT& r, bool up, bool enabled, bool pressed);
void PaintScrollBar(Painter& p, const ScrollBarGeometry& geometry, bool enabled,
                    ScrollPart pressed);

}  // namespace plat::controls
