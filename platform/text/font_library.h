// The process's FreeType library and fontconfig set-up, opened on first use.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>
#include <string>

namespace plat::text {

FT_Library FreeTypeLibrary();

struct FaceDeleter {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using FacePtr = std::unique_ptr<std::remove_pointer_t<FT_Face>, FaceDeleter>;

// Null when the file cannot be read as a face.
FacePtr OpenFace(const std::string& file, int index);

}  // namespace plat::text
