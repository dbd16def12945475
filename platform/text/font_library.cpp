#include "text/font_library.h"

namespace plat::text {
// Never closed: fonts live in the GDI object table, whose teardown at exit may come
// after any library object of this file would be gone.
FT_Library FreeTypeLibrary() {
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        return FT_Init_FreeType(&lib) == 0 ? lib : nullptr;
    }();
    return library;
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
