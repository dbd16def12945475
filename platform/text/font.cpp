#include "text/font.h"

#include FT_ADVANCES_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "text/codepage.h"

namespace plat::text {
namespace {

constexpr int kSystemCellHeight = 16;
constexpr int kSystemEmHeight = 13;
// The system face is drawn with a bold sans of about its widths.
constexpr const char* kSystemFamily = "Arial";
// The cell height of a request for the face's default height.
constexpr int kDefaultCellHeight = 16;
// A font larger than this many pixels draws as this size: no screen shows more,
// and glyph bitmaps of any size would be unbounded.
constexpr double kLargestPixels = 2048;
// The slant of a synthesized italic, as a shear of x by y (16.16).
constexpr FT_Fixed kItalicShear = 0x0366A;

bool IsSystemFace(std::string_view name) {
    return SameFamilyName(name, kSystemFaceName);
}

const char* GenericFamily(BYTE pitchAndFamily) {
    switch (pitchAndFamily & 0xF0) {
        case FF_ROMAN:
            return "serif";
        case FF_SWISS:
            return "sans-serif";
        case FF_MODERN:
            return "monospace";
        case FF_SCRIPT:
            return "cursive";
        case FF_DECORATIVE:
            return "fantasy";
        default:
            return (pitchAndFamily & 0x03) == FIXED_PITCH ? "monospace" : nullptr;
    }
}

double ClampPixels(double pixels) {
    return std::clamp(pixels, 1.0, kLargestPixels);
}

long Round(double value) {
    return std::lround(value);
}

// The face's vertical design metrics in font units.
struct DesignMetrics {
    double unitsPerEm = 2048;
    double winAscent = 0;
    double winDescent = 0;
    double lineGap = 0;  // hhea gap beyond the win ascent and descent
    double averageWidth = 0;
    double underlinePosition = 0;
    double underlineThickness = 0;
    double strikePosition = 0;
    double strikeThickness = 0;
    int weight = FW_NORMAL;
    BYTE panoseKind = 0;
    BYTE panoseSerif = 0;
};

DesignMetrics ReadDesignMetrics(FT_Face face) {
    DesignMetrics m;
    m.unitsPerEm = face->units_per_EM > 0 ? face->units_per_EM : 2048;
    m.winAscent = face->ascender;
    m.winDescent = -face->descender;
    m.underlinePosition = face->underline_position;
    m.underlineThickness = face->underline_thickness;
    m.strikePosition = m.winAscent / 3;
    m.strikeThickness = m.underlineThickness;
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    auto* hhea = static_cast<TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
    if (os2 != nullptr && os2->version != 0xFFFF) {
        m.winAscent = os2->usWinAscent;
        m.winDescent = os2->usWinDescent;
        m.averageWidth = os2->xAvgCharWidth;
        m.strikePosition = os2->yStrikeoutPosition;
        m.strikeThickness = os2->yStrikeoutSize;
        m.weight = os2->usWeightClass;
        m.panoseKind = os2->panose[0];
        m.panoseSerif = os2->panose[1];
    }
    if (hhea != nullptr) {
        const double hheaHeight = hhea->Ascender - hhea->Descender;
        m.lineGap = std::max(0.0, hhea->Line_Gap - ((m.winAscent + m.winDescent) - hheaHeight));
    }
    if (m.winAscent + m.winDescent <= 0) {
        m.winAscent = m.unitsPerEm * 0.8;
        m.winDescent = m.unitsPerEm * 0.2;
    }
    return m;
}

BYTE FamilyBits(const DesignMetrics& m, bool monospace) {
    constexpr BYTE kKindScript = 3;
    constexpr BYTE kKindDecorative = 4;
    constexpr BYTE kKindText = 2;
    constexpr BYTE kFirstSerif = 2;
    constexpr BYTE kLastSerif = 10;
    if (monospace) {
        return FF_MODERN;
    }
    if (m.panoseKind == kKindScript) {
        return FF_SCRIPT;
    }
    if (m.panoseKind == kKindDecorative) {
        return FF_DECORATIVE;
    }
    if (m.panoseKind == kKindText && m.panoseSerif >= kFirstSerif && m.panoseSerif <= kLastSerif) {
        return FF_ROMAN;
    }
    return FF_SWISS;
}

void CopyBitmap(const FT_Bitmap& bitmap, Glyph& glyph) {
    glyph.width = static_cast<int>(bitmap.width);
    glyph.rows = static_cast<int>(bitmap.rows);
    glyph.coverage.assign(static_cast<std::size_t>(glyph.width) * glyph.rows, 0);
    const int stride = bitmap.pitch >= 0 ? bitmap.pitch : -bitmap.pitch;
    for (int y = 0; y < glyph.rows; ++y) {
        const int sourceRow = bitmap.pitch >= 0 ? y : glyph.rows - 1 - y;
        const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(sourceRow) * stride;
        std::uint8_t* out = glyph.coverage.data() + static_cast<std::size_t>(y) * glyph.width;
        for (int x = 0; x < glyph.width; ++x) {
            if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
                out[x] = ((row[x >> 3] >> (7 - (x & 7))) & 1) != 0 ? 255 : 0;
            } else if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
                const int levels = bitmap.num_grays > 1 ? bitmap.num_grays - 1 : 255;
                out[x] = static_cast<std::uint8_t>(row[x] * 255 / levels);
            }
        }
    }
}

}  // namespace

std::vector<FontFamily> ScreenFamilies() {
    std::vector<FontFamily> families = InstalledFamilies();
    // A bitmap face of one size that is bold by nature, and a Japanese one on a Japanese system.
    FontFamily system{kSystemFaceName, kBoldFace | kBoldItalicFace, false,
                      AnsiCodePage() == kCodePageJapanese, false};
    const auto at = std::find_if(families.begin(), families.end(), [](const FontFamily& f) {
        return !FamilyNameBefore(f.name, kSystemFaceName);
    });
    if (at == families.end() || !SameFamilyName(at->name, kSystemFaceName)) {
        families.insert(at, std::move(system));
    }
    return families;
}

Font::Font(const LOGFONTA& request) : request_(request) {
    codePage_ = CodePageOfCharset(request.lfCharSet);
    const std::string faceName = ToUtf8(DecodeText(
        codePage_, std::string_view(request.lfFaceName, strnlen(request.lfFaceName, LF_FACESIZE))));
    const bool system = IsSystemFace(faceName);
    wantedWeight_ = request.lfWeight > 0 ? std::min<LONG>(request.lfWeight, 1000) : 0;
    if (system) {
        wantedWeight_ = std::max(wantedWeight_, FW_BOLD);
    }
    wantedItalic_ = request.lfItalic != 0;
    // Fonts without antialiasing: when asked for, and the system face, which is
    // a bitmap face on the system this layer stands for.
    antialiased_ = request.lfQuality != NONANTIALIASED_QUALITY && !system;

    FaceQuery query;
    if (system) {
        query.families.emplace_back(kSystemFamily);
    } else if (!faceName.empty()) {
        query.families.push_back(faceName);
    }
    if (const char* generic = GenericFamily(request.lfPitchAndFamily)) {
        query.families.emplace_back(generic);
    }
    if (query.families.empty()) {
        query.families.emplace_back("sans-serif");
    }
    query.weight = wantedWeight_ > 0 ? wantedWeight_ : FW_NORMAL;
    query.italic = wantedItalic_;
    query.monospace = (request.lfPitchAndFamily & 0x03) == FIXED_PITCH;
    // A named face keeps its own glyphs on a Japanese system (the others come from a
    // Japanese face as needed); the system face is a Japanese one there.
    query.japanese = request.lfCharSet == SHIFTJIS_CHARSET ||
                     (codePage_ == kCodePageJapanese && (system || faceName.empty()));
    ChooseFace(query, system, faceName);
}

void Font::ChooseFace(const FaceQuery& query, bool system, const std::string& requested) {
    candidates_ = std::make_unique<FaceCandidates>(query);
    bool monospace = false;
    for (const FaceFile& file : candidates_->Ordered()) {
        primary_.face = OpenFace(file.file, file.index);
        if (primary_.face) {
            monospace = file.monospace;
            primary_.syntheticBold = wantedWeight_ >= FW_SEMIBOLD && file.weight < FW_SEMIBOLD;
            primary_.syntheticItalic = wantedItalic_ && !file.italic;
            const auto named = std::find_if(file.families.begin(), file.families.end(),
                                            [&requested](const std::string& family) {
                                                return SameFamilyName(family, requested);
                                            });
            if (named != file.families.end()) {
                faceName_ = *named;
            } else if (!file.families.empty()) {
                faceName_ = file.families.front();
            }
            break;
        }
    }
    if (system) {
        faceName_ = kSystemFaceName;
    }
    Scale(system);
    metrics_.tmPitchAndFamily =
        static_cast<BYTE>((monospace ? 0 : TMPF_FIXED_PITCH) | TMPF_VECTOR | TMPF_TRUETYPE);
    if (primary_.face) {
        metrics_.tmPitchAndFamily |= FamilyBits(ReadDesignMetrics(primary_.face.get()), monospace);
    }
}

void Font::Scale(bool system) {
    const DesignMetrics m =
        primary_.face ? ReadDesignMetrics(primary_.face.get()) : DesignMetrics{};
    const double cellUnits = m.winAscent + m.winDescent;
    const double height = std::abs(static_cast<double>(request_.lfHeight));
    int ascent = 0;
    int descent = 0;
    if (system) {
        // A bitmap face of one size, or a whole multiple of it, with the
        // system's proportions: a 16-pixel cell of 13 above the baseline and 3 below,
        // and a 13-pixel character height.
        const double times = std::clamp(std::floor(height / kSystemCellHeight), 1.0, 8.0);
        ppemY_ = kSystemEmHeight * times;
        ascent = static_cast<int>(kSystemEmHeight * times);
        descent = static_cast<int>((kSystemCellHeight - kSystemEmHeight) * times);
    } else if (request_.lfHeight < 0) {
        ppemY_ = ClampPixels(height);
        ascent = static_cast<int>(Round(m.winAscent * ppemY_ / m.unitsPerEm));
        descent = static_cast<int>(Round(m.winDescent * ppemY_ / m.unitsPerEm));
    } else {
        const double cell = request_.lfHeight == 0 ? kDefaultCellHeight : ClampPixels(height);
        // Scaled faces are hinted at whole pixels per em.
        ppemY_ = std::max(1.0, std::round(cell * m.unitsPerEm / cellUnits));
        ascent = static_cast<int>(Round(m.winAscent * cell / cellUnits));
        descent = static_cast<int>(cell) - ascent;
    }
    ppemX_ = ppemY_;
    if (request_.lfWidth != 0 && m.averageWidth > 0) {
        ppemX_ = ClampPixels(std::abs(static_cast<double>(request_.lfWidth)) * m.unitsPerEm /
                             m.averageWidth);
    }
    const double scaleX = ppemX_ / m.unitsPerEm;
    const double scaleY = ppemY_ / m.unitsPerEm;
    const int bolden = primary_.syntheticBold ? 1 : 0;
    if (primary_.face) {
        FT_Face face = primary_.face.get();
        FT_Set_Char_Size(face, Round(ppemX_ * 64), Round(ppemY_ * 64), 72, 72);
        primary_.unitsToPixelsX = scaleX;
        metrics_.tmMaxCharWidth =
            static_cast<LONG>(Round((face->bbox.xMax - face->bbox.xMin) * scaleX)) + bolden;
    }
    TEXTMETRICA& t = metrics_;
    t.tmAscent = ascent;
    t.tmDescent = descent;
    t.tmHeight = ascent + descent;
    t.tmInternalLeading = std::max<LONG>(0, t.tmHeight - static_cast<LONG>(Round(ppemY_)));
    t.tmExternalLeading = static_cast<LONG>(Round(m.lineGap * scaleY));
    t.tmAveCharWidth = static_cast<LONG>(Round(m.averageWidth * scaleX)) + bolden;
    t.tmWeight = primary_.syntheticBold ? wantedWeight_ : m.weight;
    t.tmOverhang = 0;
    t.tmDigitizedAspectX = 96;
    t.tmDigitizedAspectY = 96;
    t.tmFirstChar = 0x1E;
    t.tmLastChar = 0xFF;
    t.tmDefaultChar = 0x1F;
    t.tmBreakChar = 0x20;
    t.tmItalic = wantedItalic_ ? 255 : 0;
    t.tmUnderlined = request_.lfUnderline != 0 ? 255 : 0;
    t.tmStruckOut = request_.lfStrikeOut != 0 ? 255 : 0;
    if (codePage_ == kCodePageJapanese) {
        t.tmCharSet = SHIFTJIS_CHARSET;
    } else {
        t.tmCharSet = request_.lfCharSet == DEFAULT_CHARSET ? ANSI_CHARSET : request_.lfCharSet;
    }
    underline_.thickness = std::max(1, static_cast<int>(Round(m.underlineThickness * scaleY)));
    underline_.offset = ascent - static_cast<int>(Round(m.underlinePosition * scaleY));
    strikeOut_.thickness = std::max(1, static_cast<int>(Round(m.strikeThickness * scaleY)));
    strikeOut_.offset = ascent - static_cast<int>(Round(m.strikePosition * scaleY));
}

Font::ScaledFace* Font::OpenScaled(const FaceFile& file) {
    auto& slot = fallbacks_[{file.file, file.index}];
    if (!slot) {
        slot = std::make_unique<ScaledFace>();
        slot->face = OpenFace(file.file, file.index);
        if (slot->face) {
            FT_Face face = slot->face.get();
            const double unitsPerEm = face->units_per_EM > 0 ? face->units_per_EM : 2048;
            FT_Set_Char_Size(face, Round(ppemX_ * 64), Round(ppemY_ * 64), 72, 72);
            slot->unitsToPixelsX = ppemX_ / unitsPerEm;
            slot->syntheticBold = wantedWeight_ >= FW_SEMIBOLD && file.weight < FW_SEMIBOLD;
            slot->syntheticItalic = wantedItalic_ && !file.italic;
        }
    }
    return slot->face ? slot.get() : nullptr;
}

Font::ScaledFace* Font::FaceFor(char32_t c, unsigned* glyphIndex) {
    *glyphIndex = 0;
    if (!primary_.face) {
        return nullptr;
    }
    *glyphIndex = FT_Get_Char_Index(primary_.face.get(), c);
    if (*glyphIndex != 0) {
        return &primary_;
    }
    if (std::optional<FaceFile> other = candidates_->Covering(c)) {
        if (ScaledFace* face = OpenScaled(*other)) {
            const unsigned index = FT_Get_Char_Index(face->face.get(), c);
            if (index != 0) {
                *glyphIndex = index;
                return face;
            }
        }
    }
    // Drawn as the face's missing-glyph box.
    return &primary_;
}

Glyph Font::Render(ScaledFace& scaled, unsigned glyphIndex) const {
    Glyph glyph;
    FT_Face face = scaled.face.get();
    FT_Fixed designAdvance = 0;
    if (FT_Get_Advance(face, glyphIndex, FT_LOAD_NO_SCALE, &designAdvance) == 0) {
        glyph.advance =
            static_cast<int>(Round(static_cast<double>(designAdvance) * scaled.unitsToPixelsX)) +
            (scaled.syntheticBold ? 1 : 0);
    }
    const FT_Int32 target = antialiased_ ? FT_LOAD_TARGET_NORMAL : FT_LOAD_TARGET_MONO;
    if (FT_Load_Glyph(face, glyphIndex, FT_LOAD_NO_BITMAP | target) != 0) {
        return glyph;
    }
    FT_GlyphSlot slot = face->glyph;
    // Extents are made of hinted advances, whole pixels as the hinter fits the outline; the
    // rounded design advance above stands only when the glyph cannot be loaded.
    glyph.advance = static_cast<int>((slot->advance.x + 32) >> 6) + (scaled.syntheticBold ? 1 : 0);
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        if (scaled.syntheticBold) {
            FT_Outline_EmboldenXY(&slot->outline, 64, 0);
        }
        if (scaled.syntheticItalic) {
            FT_Matrix shear{0x10000, kItalicShear, 0, 0x10000};
            FT_Outline_Transform(&slot->outline, &shear);
        }
    }
    if (FT_Render_Glyph(slot, antialiased_ ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO) != 0) {
        return glyph;
    }
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    CopyBitmap(slot->bitmap, glyph);
    return glyph;
}

const Glyph& Font::GlyphOf(char32_t c) {
    auto found = glyphs_.find(c);
    if (found != glyphs_.end()) {
        return found->second;
    }
    unsigned index = 0;
    ScaledFace* face = FaceFor(c, &index);
    return glyphs_.emplace(c, face != nullptr ? Render(*face, index) : Glyph{}).first->second;
}

SIZE Font::Extent(std::u32string_view text) {
    long long width = 0;
    for (char32_t c : text) {
        width += GlyphOf(c).advance;
    }
    const long long largest = std::numeric_limits<LONG>::max();
    // An empty text measures nothing in either direction.
    const LONG height = text.empty() ? 0 : metrics_.tmHeight;
    return SIZE{static_cast<LONG>(std::min(width, largest)), height};
}

}  // namespace plat::text
