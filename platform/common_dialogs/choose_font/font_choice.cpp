/*
 * Converts between the chooser's terms, a FontChoice with its size in tenths of a point, and the
 * LOGFONTA that callers and GDI use. A caller's font comes in through PointTenthsOf and typed text
 * through ParseSize, where 0 means no size; SizeText writes sizes in a form ParseSize reads back.
 * LogFontOf turns a choice into a font, taking pitch and family last, from the face that the other
 * fields select.
 */
#include "common_dialogs/choose_font/font_choice.h"

#include <algorithm>
#include <cstring>

#include "text/font.h"
#include "w32/kernel.h"

namespace plat::common_dialogs {
namespace {

constexpr int kPointsPerInch = 72;
constexpr int kLargestTenths = 16380;

// The pitch and family bits of a LOGFONTA for the face that draws it: the family from the
// metrics' upper bits, and the pitch, which TEXTMETRICA keeps with its meaning inverted.
BYTE PitchAndFamilyOf(const LOGFONTA& font) {
    const text::Font drawn(font);
    const BYTE bits = drawn.Metrics().tmPitchAndFamily;
    const BYTE pitch = (bits & TMPF_FIXED_PITCH) != 0 ? VARIABLE_PITCH : FIXED_PITCH;
    return static_cast<BYTE>((bits & 0xF0) | pitch);
}

}  // namespace

int PointTenthsOf(const LOGFONTA& font) {
    int pixels = 0;
    if (font.lfHeight < 0) {
        // The lowest LONG has no positive counterpart, so negating it would overflow.
        pixels = font.lfHeight == LONG{-2147483647 - 1} ? 2147483647 : -font.lfHeight;
    } else {
        const text::Font drawn(font);
        const TEXTMETRICA& metrics = drawn.Metrics();
        // A height of zero or more describes the cell; without the internal leading it is the
        // character height that a negative value gives directly.
        pixels = metrics.tmHeight - metrics.tmInternalLeading;
    }
    const int points = MulDiv(pixels, kPointsPerInch, kScreenDpi);
    // Rounded to whole points and kept within 1 to 1638, so the result is never 0, which would
    // mean no size.
    return std::clamp(points, 1, kLargestTenths / 10) * 10;
}

int ParseSize(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    int whole = 0;
    std::size_t i = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        whole = whole * 10 + (text[i] - '0');
        // Stopping here keeps a long run of digits from overflowing.
        if (whole > kLargestTenths) {
            return 0;
        }
    }
    const std::size_t digits = i;
    int tenth = 0;
    if (i < text.size() && text[i] == '.') {
        ++i;
        if (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            tenth = text[i] - '0';
            ++i;
        }
    }
    // "10.5" gives 105 and "12." gives 120, but "10.55", ".5" and "12pt" give 0.
    if (digits == 0 || i != text.size()) {
        return 0;
    }
    const int tenths = whole * 10 + tenth;
    return tenths <= kLargestTenths ? tenths : 0;
}

std::string SizeText(int tenths) {
    std::string text = std::to_string(tenths / 10);
    if (tenths % 10 != 0) {
        text += "." + std::to_string(tenths % 10);
    }
    return text;
}

LOGFONTA LogFontOf(const FontChoice& choice) {
    LOGFONTA font{};
    // Negative to ask for character height: at 96 dots per inch, 120 tenths becomes -16.
    font.lfHeight = -MulDiv(choice.tenths, kScreenDpi, kPointsPerInch * 10);
    font.lfWeight = choice.bold ? FW_BOLD : FW_NORMAL;
    font.lfItalic = choice.italic ? 1 : 0;
    font.lfUnderline = choice.underline ? 1 : 0;
    font.lfStrikeOut = choice.strikeOut ? 1 : 0;
    font.lfCharSet = choice.charset;
    font.lfOutPrecision = OUT_DEFAULT_PRECIS;
    font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    font.lfQuality = DEFAULT_QUALITY;
    // Copies at most 31 bytes, so the zeroed array keeps its terminator.
    std::memcpy(font.lfFaceName, choice.face.data(),
                std::min<std::size_t>(choice.face.size(), LF_FACESIZE - 1));
    font.lfPitchAndFamily = PitchAndFamilyOf(font);
    return font;
}

WORD FontTypeOf(const FontChoice& choice) {
    WORD type = SCREEN_FONTTYPE;
    type |= choice.bold ? BOLD_FONTTYPE : REGULAR_FONTTYPE;
    if (choice.italic) {
        type |= ITALIC_FONTTYPE;
    }
    if (choice.simulated) {
        type |= SIMULATED_FONTTYPE;
    }
    return type;
}

}  // namespace plat::common_dialogs
