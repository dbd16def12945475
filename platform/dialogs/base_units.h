// Dialog base units and the conversion of dialog units to pixels.
#pragma once

#include "text/font.h"
#include "w32/text.h"

namespace plat::dialogs {

struct BaseUnits {
    int x = 8;   // average width of the 52 letters
    int y = 16;  // the font's cell height
};

BaseUnits BaseUnitsOf(text::Font& font);

// a * b / c rounded half away from zero, as MulDiv does; 0 for c == 0.
int MulDivRound(int a, int b, int c);

// x pixels = dlu * width / 4, y pixels = dlu * height / 8.
inline int DluToPixelsX(int dlu, const BaseUnits& units) {
    return MulDivRound(dlu, units.x, 4);
}
inline int DluToPixelsY(int dlu, const BaseUnits& units) {
    return MulDivRound(dlu, units.y, 8);
}

// The font of a DS_SETFONT template: points at 96 dots per inch.
LOGFONTA DialogFontRequest(int pointSize, int weight, bool italic, BYTE charset,
                           const char* faceName);

}  // namespace plat::dialogs
