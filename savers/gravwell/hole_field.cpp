#include "hole_field.h"

#include <cmath>

#include "hole_settings.h"
#include "random_source.h"

Hole holes[kMaxHoles];
INT fieldWidth;
INT fieldHeight;

void PlaceHoles() {
    if (fieldWidth <= 0 || fieldHeight <= 0) {
        return;
    }
    for (INT i = 0; i < holeSettings.number; ++i) {
        Hole& hole = holes[i];
        if (holeSettings.location == kCenterLocation) {
            hole.x = fieldWidth >> 1;
            hole.y = fieldHeight >> 1;
        } else {
            hole.x = DrawRandomSource() % fieldWidth;
            hole.y = DrawRandomSource() % fieldHeight;
        }
        if (holeSettings.type == kRandomHoles) {
            hole.kind = (DrawRandomSource() & 1) != 0 ? kSourceHoles : kSinkHoles;
        } else {
            hole.kind = holeSettings.type;
        }
    }
}

INT FindNearestHole(INT x, INT y) {
    UINT best = 0xFFFFFFFFu;
    INT result = 0;
    for (UINT i = 0; i < static_cast<UINT>(holeSettings.number); ++i) {
        // The squares are summed in 64 bits so that no window size can overflow them;
        // the truncated root is the largest integer whose square does not exceed the sum.
        const LONGLONG dx = static_cast<LONGLONG>(x) - holes[i].x;
        const LONGLONG dy = static_cast<LONGLONG>(y) - holes[i].y;
        const UINT distance = static_cast<UINT>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
        if (distance < best) {
            best = distance;
            result = static_cast<INT>(i);
        }
    }
    return result;
}
