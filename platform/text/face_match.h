// Installed font files that fit a font request, through fontconfig.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace plat::text {

struct FaceFile {
    std::string file;
    int index = 0;
    int weight = 400;  // OpenType weight class
    bool italic = false;
    bool monospace = false;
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

}  // namespace plat::text
