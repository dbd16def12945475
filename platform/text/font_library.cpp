#include "text/font_library.h"

namespace plat::text {
namespace {

struct LibraryDeleter {
    void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};

}  // namespace

FT_Library FreeTypeLibrary() {
    static const std::unique_ptr<std::remove_pointer_t<FT_Library>, LibraryDeleter> library = [] {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0) {
            lib = nullptr;
        }
        return std::unique_ptr<std::remove_pointer_t<FT_Library>, LibraryDeleter>(lib);
    }();
    return library.get();
}

FacePtr OpenFace(const std::string& file, int index) {
    FT_Library library = FreeTypeLibrary();
    FT_Face face = nullptr;
    if (library == nullptr || FT_New_Face(library, file.c_str(), index, &face) != 0) {
        return nullptr;
    }
    return FacePtr(face);
}

}  // namespace plat::text

// fontconfig keeps a block of its parsed configuration unreferenced for the life of
// the process; a leak check of a program built with the sanitizers is not about it.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
