#include "dialogs/base_units.h"

#include <cstring>

namespace plat::dialogs {

BaseUnits BaseUnitsOf(text::Font& font) {
    const SIZE letters = font.Extent(U"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    BaseUnits units;
    units.x = static_cast<int>((letters.cx + 26) / 52);
    units.y = font.Metrics().tmHeight;
    return units;
}

int MulDivRound(int a, int b, int c) {
    if (c == 0) {
        return 0;
    }
    const long long product = static_cast<long long>(a) * b;
    const long long half = (c > 0 ? c : -c) / 2;
    const long long rounded =
        ((product < 0) != (c < 0)) ? (product - half) / c : (product + half) / c;
    if (rounded > 0x7FFFFFFFLL || rounded < -0x7FFFFFFFLL - 1) {
        return -1;
    }
    return static_cast<int>(rounded);
}

LOGFONTA DialogFontRequest(int pointSize, int weight, bool italic, BYTE charset,
                           const char* faceName) {
    LOGFONTA font{};
    font.lfHeight = -MulDivRound(pointSize, 96, 72);
    font.lfWeight = weight != 0 ? weight : FW_NORMAL;
    font.lfItalic = italic ? TRUE : FALSE;
    font.lfCharSet = charset;
    std::strncpy(font.lfFaceName, faceName, LF_FACESIZE - 1);
    return font;
}

}  // namespace plat::dialogs
