#include "hole_field.h"
#include "hole_settings.h"
#include "random_source.h"

namespace {

constexpr int kRectanglesPerTick = 10;

LONG CaptureSide() {
    switch (holeSettings.size) {
        case kSmallCapture:
            return 32;
        case kMediumCapture:
            return 128;
        default:
            return 256;
    }
}

RECT PickRectangle() {
    RECT area;
    area.left = DrawRandomSource() % fieldWidth;
    area.top = DrawRandomSource() % fieldHeight;
    if (holeSettings.size == kRandomCapture) {
        area.right = area.left + DrawRandomSource() % fieldWidth;
        area.bottom = area.top + DrawRandomSource() % fieldHeight;
    } else {
        area.right = area.left + CaptureSide();
        area.bottom = area.top + CaptureSide();
    }
    return area;
}

void DrawHoleIcon(HWND window, const Hole& hole) {
    HDC dc = GetDC(window);
    DrawIcon(dc, hole.x - 16, hole.y - 16, hole.kind == kSourceHoles ? sourceIcon : sinkIcon);
    ReleaseDC(window, dc);
}

}  // namespace

void DriftTick(HWND window) {
    if (fieldWidth <= 0 || fieldHeight <= 0) {
        return;
    }
    for (int step = 0; step < kRectanglesPerTick; ++step) {
        const RECT area = PickRectangle();
        const INT centerX = (area.left + area.right) >> 1;
        const INT centerY = (area.top + area.bottom) >> 1;
        const Hole& hole = holes[FindNearestHole(centerX, centerY)];

        INT dx = centerX <= hole.x ? 1 : -1;
        INT dy = centerY <= hole.y ? 1 : -1;
        if (hole.kind == kSourceHoles) {
            dx = -dx;
            dy = -dy;
        }
        if (DrawRandomSource() % 3 == 0) {
            if ((DrawRandomSource() & 1) != 0) {
                dy = 0;
            } else {
                dx = 0;
            }
        }
        if (DrawRandomSource() % 10 == 0) {
            if ((DrawRandomSource() & 1) != 0) {
                dy *= 2;
            } else {
                dx *= 2;
            }
        }
        ScrollWindow(window, dx, dy, &area, nullptr);
        if (holeSettings.show != 0) {
            DrawHoleIcon(window, hole);
        }
    }
}
