// Drawing in the classic look (the system colours of GetSysColor): 3D edges, focus rectangles and
// control text with its "&" underline, on a control's device context.
#pragma once

#include <functional>
#include <string>
#include <vector>
#include <string_view>

#include "w32/base.h"

namespace plat::controls {

// Control text without its "&" markers; `underline` indexes the marked character.
struct Label {
    std::u32string shown;
    int underline = -1;
};
Label ParseLabel(std::u32string_view text, bool prefix = true);
// The lower-case character marked with "&", or 0.
char32_t MnemonicOf(std::u32string_view text);

// Breaks a label into lines no wider than `width`, between words and at line feeds; a
// word wider than the line stands alone on its line.
std::vector<Label> WrapLabel(const Label& label, int width,
                             const std::function<int(std::u32string_view)>& measure);

// A new font of the classic look's captions and message texts: 11 pixels of Arial, in
// the given weight. The caller deletes it.
HFONT CreateLookFont(LONG weight);

// The width of a control's sunken edge inside its client area: 2 with WS_BORDER or
// WS_EX_CLIENTEDGE (the layer's windows have no non-client frame), else 0.
int EdgeWidth(HWND control);

class Painter {
  public:
    Painter(HDC dc, HFONT font);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    HDC Dc() const { return dc_; }
    void Fill(const RECT& r, COLORREF colour);
    void Pixel(int x, int y, COLORREF colour);
    // A one-pixel frame: top and left in one colour, bottom and right in another.
    void Frame(const RECT& r, COLORREF topLeft, COLORREF bottomRight);
    // Two-pixel edges of buttons (raised) and of edits and check boxes (sunken).
    void RaisedEdge(const RECT& r);
    void SunkenEdge(const RECT& r);
    // The dotted rectangle of the focus, every other pixel.
    void FocusRect(const RECT& r);

    int LineHeight() const;
    int Ascent() const;
    int Width(std::u32string_view text) const;
    void Text(int x, int y, std::u32string_view text, COLORREF colour);
    void LabelText(int x, int y, const Label& label, COLORREF colour);
    // Greyed text of a disabled control: embossed, highlight under shadow.
    void DisabledLabel(int x, int y, const Label& label);

  private:
    HDC dc_;
    HGDIOBJ oldFont_;
};

}  // namespace plat::controls
