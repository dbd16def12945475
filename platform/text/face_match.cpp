#include "text/face_match.h"

#include <fontconfig/fontconfig.h>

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

}  // namespace plat::text
