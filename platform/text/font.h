// A font made from a LOGFONTA: the installed face that fontconfig matches,
// scaled as the request says, with its metrics and rendered glyphs.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "text/face_match.h"
#include "text/font_library.h"
#include "w32/text.h"

namespace plat::text {

// A glyph's coverage, 0 (none) to 255 (full), rows top first; `left` and `top`
// place its top-left corner relative to the pen on the baseline (y up).
struct Glyph {
    int left = 0;
    int top = 0;
    int width = 0;
    int rows = 0;
    std::vector<std::uint8_t> coverage;
    int advance = 0;
};

struct Decoration {
    int offset = 0;  // top of the line, in pixels below the cell's top
    int thickness = 0;
};

// The face that the layer draws as the system's bitmap face.
constexpr const char* kSystemFaceName = "System";

// The families a font request can name on the screen: the system face and the installed
// scalable families, sorted without regard to case.
std::vector<FontFamily> ScreenFamilies();

class Font {
  public:
    explicit Font(const LOGFONTA& request);
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const LOGFONTA& Request() const { return request_; }
    const TEXTMETRICA& Metrics() const { return metrics_; }
    // The code page of the 8-bit text drawn with this font.
    UINT CodePage() const { return codePage_; }
    bool Antialiased() const { return antialiased_; }
    // The name of the face it draws with, as GetTextFaceA gives it (UTF-8): the requested
    // name when the face has it, else the face's own family name.
    const std::string& FaceName() const { return faceName_; }
    Decoration Underline() const { return underline_; }
    Decoration StrikeOut() const { return strikeOut_; }

    const Glyph& GlyphOf(char32_t c);
    // Width is the sum of the hinted advances, height the cell height (0 for an empty text).
    SIZE Extent(std::u32string_view text);

  private:
    struct ScaledFace {
        FacePtr face;
        double unitsToPixelsX = 0;  // pixels per font unit
        bool syntheticBold = false;
        bool syntheticItalic = false;
    };

    void ChooseFace(const FaceQuery& query, bool system, const std::string& requested);
    void Scale(bool system);
    ScaledFace* FaceFor(char32_t c, unsigned* glyphIndex);
    ScaledFace* OpenScaled(const FaceFile& file);
    Glyph Render(ScaledFace& face, unsigned glyphIndex) const;

    LOGFONTA request_{};
    TEXTMETRICA metrics_{};
    UINT codePage_ = 0;
    std::string faceName_;
    bool antialiased_ = true;
    int wantedWeight_ = FW_NORMAL;
    bool wantedItalic_ = false;
    double ppemX_ = 0;
    double ppemY_ = 0;
    Decoration underline_;
    Decoration strikeOut_;
    std::unique_ptr<FaceCandidates> candidates_;
    ScaledFace primary_;
    std::map<std::pair<std::string, int>, std::unique_ptr<ScaledFace>> fallbacks_;
    std::unordered_map<char32_t, Glyph> glyphs_;
};

}  // namespace plat::text
