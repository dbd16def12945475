// Installed fonts through fontconfig: the font files that fit a font request, and the
// families there are.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat::text {

struct FaceFile {
    std::string file;
    int index = 0;
    int weight = 400;  // OpenType weight class
    bool italic = false;
    bool monospace = false;
    std::vector<std::string> families;  // the face's family names in English, UTF-8
};

struct FaceQuery {
    std::vector<std::string> families;  // in order of preference, UTF-8
    int weight = 400;
    bool italic = false;
    bool monospace = false;
    bool japanese = false;
};

// The scalable faces fontconfig ranks for the query, best first; when the
// query asks for Japanese, the faces that cover Japanese come first.
class FaceCandidates {
  public:
    explicit FaceCandidates(const FaceQuery& query);
    ~FaceCandidates();
    FaceCandidates(const FaceCandidates&) = delete;
    FaceCandidates& operator=(const FaceCandidates&) = delete;

    const std::vector<FaceFile>& Ordered() const { return faces_; }
    // The best candidate with a glyph for the character.
    std::optional<FaceFile> Covering(char32_t c) const;

  private:
    std::vector<FaceFile> faces_;
    std::vector<void*> charsets_;  // FcCharSet*, one per face
};

// The styles a family has faces of, as bits.
enum FaceStyle : unsigned {
    kRegularFace = 1,
    kItalicFace = 2,
    kBoldFace = 4,
    kBoldItalicFace = 8,
};

struct FontFamily {
    std::string name;     // UTF-8, the family's English name
    unsigned styles = 0;  // FaceStyle bits
    bool scalable = true;
    bool japanese = false;   // some face of it covers Japanese
    bool monospace = false;  // every face of it is of fixed pitch
};

// The families of the scalable faces, sorted without regard to case (ASCII), each once.
std::vector<FontFamily> InstalledFamilies();

// Family names compared without regard to ASCII case, as fontconfig compares them.
bool SameFamilyName(std::string_view a, std::string_view b);
bool FamilyNameBefore(std::string_view a, std::string_view b);

}  // namespace plat::text
