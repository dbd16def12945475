// The font chooser's record contract: the point size a LOGFONTA stands for on the screen, the
// sizes typed into the size field, and the LOGFONTA, point size and font type that OK writes.
#pragma once

#include <string>
#include <string_view>

#include "w32/common_dialogs.h"
#include "w32/text.h"

namespace plat::common_dialogs {

// The screen's resolution in dots per inch, at which point sizes become pixels.
constexpr int kScreenDpi = 96;

struct FontChoice {
    std::string face;  // the face name's bytes, as lfFaceName holds them
    bool bold = false;
    bool italic = false;
    bool simulated = false;  // the family has no face of this style of its own
    int tenths = 0;          // the point size in tenths of a point
    BYTE charset = ANSI_CHARSET;
    bool underline = false;
    bool strikeOut = false;
    COLORREF color = 0;  // of the text, with the effects
};

// The whole point size, in tenths, of a font on the screen: a negative height is the
// character height in pixels; zero or a positive height is the cell height, whose character
// height is the cell less the internal leading of the face that draws it.
int PointTenthsOf(const LOGFONTA& font);

// A size field's text ("12", " 10.5 ") as tenths of a point; 0 when it is no positive size
// of at most one decimal.
int ParseSize(std::string_view text);
// The size field's text for a size: "12", "10.5".
std::string SizeText(int tenths);

// The font that a choice describes, as OK writes it into lpLogFont.
LOGFONTA LogFontOf(const FontChoice& choice);
// SCREEN_FONTTYPE with the bits of the choice's style.
WORD FontTypeOf(const FontChoice& choice);

}  // namespace plat::common_dialogs
