/*
 * Turns control text with "&" markers into labels and draws them, along with edges and focus
 * rectangles, through GDI. ParseLabel strips the markers and notes which character to underline,
 * WrapLabel splits the result into lines that each keep that index in their own terms, and Painter
 * draws one such label at a time. A Painter keeps its font selected in the device context from
 * construction to destruction, and its measures refer to that font.
 */
#include "controls/common/classic_look.h"

#include <cstring>

#include "controls/common/controls.h"
#include "text/dc_text.h"
#include "w32/gdi.h"
#include "w32/text.h"
#include "w32/user.h"

namespace plat::controls {

Label ParseLabel(std::u32string_view text, bool prefix) {
    Label label;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A marker is dropped and the next character taken as it stands, so "&&" shows one "&".
        // Only the first marked character is underlined: "Save &As" gives "Save As" with underline
        // 5. A lone "&" at the very end has nothing to mark and is shown.
        if (prefix && text[i] == U'&' && i + 1 < text.size()) {
            ++i;
            if (text[i] != U'&' && label.underline < 0) {
                label.underline = static_cast<int>(label.shown.size());
            }
        }
        label.shown.push_back(text[i]);
    }
    return label;
}

char32_t MnemonicOf(std::u32string_view text) {
    const Label label = ParseLabel(text);
    if (label.underline < 0) {
        return 0;
    }
    char32_t c = label.shown[static_cast<std::size_t>(label.underline)];
    // Only A to Z are folded to lower case; other characters come back unchanged.
    return c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : c;
}

std::vector<Label> WrapLabel(const Label& label, int width,
                             const std::function<int(std::u32string_view)>& measure) {
    std::vector<Label> lines;
    Label line;
    std::size_t i = 0;
    const std::u32string& text = label.shown;
    // Moves the underline from an index in the whole label to one in the target line. It has to
    // run before the word is appended, because it counts from the line's present length. In "one
    // two three" with underline 9, the word "three" starts at 8, so on a fresh line the index
    // becomes 1.
    auto takeUnderline = [&](Label& target, std::size_t from, std::size_t count) {
        if (label.underline >= 0 && static_cast<std::size_t>(label.underline) >= from &&
            static_cast<std::size_t>(label.underline) < from + count) {
            target.underline = static_cast<int>(target.shown.size() +
                                                (static_cast<std::size_t>(label.underline) - from));
        }
    };
    while (i < text.size()) {
        if (text[i] == U'\n') {
            lines.push_back(line);
            line = Label{};
            ++i;
            continue;
        }
        // A word takes its trailing spaces along. Since a line feed was handled above, end moves
        // by at least one character and the loop makes progress.
        std::size_t end = i;
        while (end < text.size() && text[end] != U' ' && text[end] != U'\n') {
            ++end;
        }
        while (end < text.size() && text[end] == U' ') {
            ++end;
        }
        const std::u32string word = text.substr(i, end - i);
        std::u32string candidate = line.shown + word;
        // Spaces at the end are left out of the measure, so they alone never push a word to the
        // next line, though they stay in the stored text. If seven characters fit, "one two three"
        // becomes "one two " and "three".
        while (!candidate.empty() && candidate.back() == U' ') {
            candidate.pop_back();
        }
        if (!line.shown.empty() && measure(candidate) > width) {
            lines.push_back(line);
            line = Label{};
        }
        takeUnderline(line, i, word.size());
        line.shown += word;
        i = end;
    }
    // An empty label still gives one empty line, while a line feed at the very end adds none:
    // "a\n" gives just "a".
    if (!line.shown.empty() || lines.empty()) {
        lines.push_back(line);
    }
    return lines;
}

int EdgeWidth(HWND control) {
    const bool edge = (StyleOf(control) & WS_BORDER) != 0 ||
                      (GetWindowLongA(control, GWL_EXSTYLE) & WS_EX_CLIENTEDGE) != 0;
    return edge ? 2 : 0;
}

Painter::Painter(HDC dc, HFONT font)
    : dc_(dc),
      oldFont_(SelectObject(
          dc, font != nullptr ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT))) {
    SetBkMode(dc_, TRANSPARENT);
}

Painter::~Painter() {
    // Puts the former font back, as a font should not be deleted while it is selected in a device
    // context.
    SelectObject(dc_, oldFont_);
}

void Painter::Fill(const RECT& r, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc_, &r, brush);
    DeleteObject(brush);
}

void Painter::Pixel(int x, int y, COLORREF colour) {
    SetPixel(dc_, x, y, colour);
}

void Painter::Frame(const RECT& r, COLORREF topLeft, COLORREF bottomRight) {
    // The top and left strips stop one pixel short, so the top right and bottom left corners take
    // the second colour. For a 10 by 10 rectangle at 0, the top covers x 0 to 8 and the right side
    // y 0 to 9.
    Fill(RECT{r.left, r.top, r.right - 1, r.top + 1}, topLeft);
    Fill(RECT{r.left, r.top, r.left + 1, r.bottom - 1}, topLeft);
    Fill(RECT{r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
    Fill(RECT{r.right - 1, r.top, r.right, r.bottom}, bottomRight);
}

void Painter::RaisedEdge(const RECT& r) {
    Frame(r, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_3DDKSHADOW));
    Frame(RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, GetSysColor(COLOR_3DLIGHT),
          GetSysColor(COLOR_BTNSHADOW));
}

void Painter::SunkenEdge(const RECT& r) {
    Frame(r, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
    Frame(RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, GetSysColor(COLOR_3DDKSHADOW),
          GetSysColor(COLOR_3DLIGHT));
}

void Painter::FocusRect(const RECT& r) {
    const COLORREF black = 0;
    // Plain black pixels, not the inverting of the system's DrawFocusRect: drawing the rectangle
    // again does not remove it, so the control has to be repainted.
    for (int x = r.left; x < r.right; x += 2) {
        Pixel(x, r.top, black);
        Pixel(x, r.bottom - 1, black);
    }
    for (int y = r.top; y < r.bottom; y += 2) {
        Pixel(r.left, y, black);
        Pixel(r.right - 1, y, black);
    }
}

int Painter::LineHeight() const {
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc_, &metrics);
    return metrics.tmHeight;
}

int Painter::Ascent() const {
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc_, &metrics);
    return metrics.tmAscent;
}

int Painter::Width(std::u32string_view text) const {
    text::Font* font = text::SelectedFont(dc_);
    // Text measures 0 wide when the device context yields no font.
    return font != nullptr ? font->Extent(text).cx : 0;
}

void Painter::Text(int x, int y, std::u32string_view text, COLORREF colour) {
    SetTextColor(dc_, colour);
    text::DrawTextOnDc(dc_, x, y, text);
}

void Painter::LabelText(int x, int y, const Label& label, COLORREF colour) {
    Text(x, y, label.shown, colour);
    if (label.underline >= 0) {
        const std::u32string_view shown(label.shown);
        const auto at = static_cast<std::size_t>(label.underline);
        // The text before the marked character is measured to find where the line starts. The line
        // is one pixel high and leaves one row free under the baseline: with y 3 and an ascent of
        // 11 it lies at row 15.
        const int left = x + Width(shown.substr(0, at));
        const int right = left + Width(shown.substr(at, 1));
        const int line = y + Ascent() + 1;
        Fill(RECT{left, line, right, line + 1}, colour);
    }
}

void Painter::DisabledLabel(int x, int y, const Label& label) {
    LabelText(x + 1, y + 1, label, GetSysColor(COLOR_BTNHIGHLIGHT));
    LabelText(x, y, label, GetSysColor(COLOR_BTNSHADOW));
}

HFONT CreateLookFont(LONG weight) {
    LOGFONTA request{};
    // A negative height asks for the size of the characters, without the internal leading that a
    // positive height would include.
    request.lfHeight = -11;
    request.lfWeight = weight;
    request.lfCharSet = DEFAULT_CHARSET;
    std::strcpy(request.lfFaceName, "Arial");
    return CreateFontIndirectA(&request);
}

}  // namespace plat::controls
