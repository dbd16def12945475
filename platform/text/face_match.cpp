#include "text/face_match.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <utility>

namespace plat::text {
namespace {

struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct FontSetDeleter {
    void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};

void EnsureFontconfig() {
    static std::once_flag once;
    std::call_once(once, [] { FcInit(); });
}

bool IsScalable(FcPattern* font) {
    FcBool scalable = FcFalse;
    FcBool outline = FcFalse;
    FcPatternGetBool(font, FC_SCALABLE, 0, &scalable);
    FcPatternGetBool(font, FC_OUTLINE, 0, &outline);
    return scalable == FcTrue && outline == FcTrue;
}

bool CoversJapanese(FcPattern* font) {
    FcLangSet* langs = nullptr;
    if (FcPatternGetLangSet(font, FC_LANG, 0, &langs) != FcResultMatch) {
        return false;
    }
    return FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>("ja")) != FcLangDifferentLang;
}

char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The family names of a font in English (or without a language), in fontconfig's order.
std::vector<std::string> EnglishFamilies(FcPattern* font) {
    std::vector<std::string> names;
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
        FcChar8* lang = nullptr;
        const bool hasLang = FcPatternGetString(font, FC_FAMILYLANG, i, &lang) == FcResultMatch;
        if (!hasLang || std::string_view(reinterpret_cast<const char*>(lang)) == "en") {
            names.emplace_back(reinterpret_cast<const char*>(name));
        }
    }
    return names;
}

std::optional<FaceFile> FaceOf(FcPattern* font) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || file == nullptr) {
        return std::nullopt;
    }
    FaceFile face;
    face.file = reinterpret_cast<const char*>(file);
    int value = 0;
    if (FcPatternGetInteger(font, FC_INDEX, 0, &value) == FcResultMatch) {
        face.index = value;
    }
    if (FcPatternGetInteger(font, FC_WEIGHT, 0, &value) == FcResultMatch) {
        face.weight = FcWeightToOpenType(value);
    }
    if (FcPatternGetInteger(font, FC_SLANT, 0, &value) == FcResultMatch) {
        face.italic = value != FC_SLANT_ROMAN;
    }
    if (FcPatternGetInteger(font, FC_SPACING, 0, &value) == FcResultMatch) {
        // Faces of half- and full-width characters count as fixed pitch.
        face.monospace = value >= FC_DUAL;
    }
    face.families = EnglishFamilies(font);
    return face;
}

}  // namespace

FaceCandidates::FaceCandidates(const FaceQuery& query) {
    EnsureFontconfig();
    std::unique_ptr<FcPattern, PatternDeleter> pattern(FcPatternCreate());
    for (const std::string& family : query.families) {
        FcPatternAddString(pattern.get(), FC_FAMILY,
                           reinterpret_cast<const FcChar8*>(family.c_str()));
    }
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, FcWeightFromOpenType(query.weight));
    FcPatternAddInteger(pattern.get(), FC_SLANT, query.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    if (query.monospace) {
        FcPatternAddInteger(pattern.get(), FC_SPACING, FC_MONO);
    }
    if (query.japanese) {
        FcPatternAddString(pattern.get(), FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
    }
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    std::unique_ptr<FcFontSet, FontSetDeleter> sorted(
        FcFontSort(nullptr, pattern.get(), FcFalse, nullptr, &result));
    if (!sorted) {
        return;
    }
    std::vector<std::pair<FaceFile, FcCharSet*>> first;
    std::vector<std::pair<FaceFile, FcCharSet*>> rest;
    for (int i = 0; i < sorted->nfont; ++i) {
        FcPattern* font = sorted->fonts[i];
        if (!IsScalable(font)) {
            continue;
        }
        std::optional<FaceFile> face = FaceOf(font);
        FcCharSet* charset = nullptr;
        if (!face || FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) != FcResultMatch) {
            continue;
        }
        auto& bucket = (!query.japanese || CoversJapanese(font)) ? first : rest;
        bucket.emplace_back(std::move(*face), FcCharSetCopy(charset));
    }
    for (auto* bucket : {&first, &rest}) {
        for (auto& [face, charset] : *bucket) {
            faces_.push_back(std::move(face));
            charsets_.push_back(charset);
        }
    }
}

FaceCandidates::~FaceCandidates() {
    for (void* charset : charsets_) {
        FcCharSetDestroy(static_cast<FcCharSet*>(charset));
    }
}

std::optional<FaceFile> FaceCandidates::Covering(char32_t c) const {
    for (std::size_t i = 0; i < faces_.size(); ++i) {
        if (FcCharSetHasChar(static_cast<FcCharSet*>(charsets_[i]), c) == FcTrue) {
            return faces_[i];
        }
    }
    return std::nullopt;
}

bool SameFamilyName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return AsciiLower(x) == AsciiLower(y);
           });
}

bool FamilyNameBefore(std::string_view a, std::string_view b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return AsciiLower(x) < AsciiLower(y);
    });
}

std::vector<FontFamily> InstalledFamilies() {
    EnsureFontconfig();
    std::unique_ptr<FcPattern, PatternDeleter> pattern(FcPatternCreate());
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_FAMILYLANG, FC_WEIGHT, FC_SLANT,
                                            FC_SPACING, FC_SCALABLE, FC_OUTLINE, FC_LANG, nullptr);
    std::unique_ptr<FcFontSet, FontSetDeleter> fonts(FcFontList(nullptr, pattern.get(), objects));
    FcObjectSetDestroy(objects);
    std::vector<FontFamily> families;
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcPattern* font = fonts->fonts[i];
        if (!IsScalable(font)) {
            continue;
        }
        int weight = FC_WEIGHT_REGULAR;
        int slant = FC_SLANT_ROMAN;
        int spacing = FC_PROPORTIONAL;
        FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
        FcPatternGetInteger(font, FC_SLANT, 0, &slant);
        FcPatternGetInteger(font, FC_SPACING, 0, &spacing);
        const bool bold = FcWeightToOpenType(weight) >= 600;
        const bool italic = slant != FC_SLANT_ROMAN;
        const unsigned style =
            bold ? (italic ? kBoldItalicFace : kBoldFace) : (italic ? kItalicFace : kRegularFace);
        for (std::string& name : EnglishFamilies(font)) {
            // Faces of half- and full-width characters count as fixed pitch, as they draw.
            families.push_back(
                FontFamily{std::move(name), style, true, CoversJapanese(font), spacing >= FC_DUAL});
        }
    }
    std::stable_sort(
        families.begin(), families.end(),
        [](const FontFamily& a, const FontFamily& b) { return FamilyNameBefore(a.name, b.name); });
    std::vector<FontFamily> merged;
    for (FontFamily& family : families) {
        if (!merged.empty() && SameFamilyName(merged.back().name, family.name)) {
            merged.back().styles |= family.styles;
            merged.back().japanese = merged.back().japanese || family.japanese;
            merged.back().monospace = merged.back().monospace && family.monospace;
        } else {
            merged.push_back(std::move(family));
        }
    }
    return merged;
}

}  // namespace plat::text
