// What the Windows program of a saver must be besides a 32-bit GUI program: named to the
// system by its version record, string 1 and its application manifest, and shipped without
// debug sections or symbols.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "pe_image.h"
#include "pe_resources.h"

namespace tools::pe {

// The problems of each part, each ended by "; ", empty when there is none.
std::string ProblemsOfSections(const PeImage& image);
std::string ProblemsOfVersionRecord(const VersionRecord& record, std::string_view name,
                                    std::string_view version);
std::string ProblemsOfManifest(std::string_view manifest);

// All of the above for the program file of the saver <name> at <version> ("1.0.0"), and its
// string 1, which must be the name.
std::string ProblemsOfSaverProgram(std::span<const std::uint8_t> file, const PeImage& image,
                                   std::string_view name, std::string_view version);

// The file name that the program's .gnu_debuglink section names; nullopt without one.
std::optional<std::string> DebugLinkOf(std::span<const std::uint8_t> file, const PeImage& image);

}  // namespace tools::pe
