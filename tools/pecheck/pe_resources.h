// The resources of a PE program that the Windows build is checked for: a resource by type and
// id, the version record and the string table.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>

#include "pe_image.h"

namespace tools::pe {

constexpr std::uint16_t kResourceString = 6;
constexpr std::uint16_t kResourceVersion = 16;
constexpr std::uint16_t kResourceManifest = 24;

// The data of the resource of a numeric type and id, in the first language that it has;
// nullopt when the program has none or its directory is damaged.
std::optional<std::span<const std::uint8_t>> FindResource(std::span<const std::uint8_t> file,
                                                          const PeImage& image, std::uint16_t type,
                                                          std::uint16_t id);

struct VersionRecord {
    std::uint32_t fileVersionMs = 0;  // (major << 16) | minor
    std::uint32_t fileVersionLs = 0;  // (patch << 16) | build
    std::uint32_t productVersionMs = 0;
    std::uint32_t productVersionLs = 0;
    // The values of every string table of its StringFileInfo, by name, in UTF-8.
    std::map<std::string, std::string> strings;
};

// Reads the VS_VERSION_INFO block of a version resource. Nullopt when it is cut short, names
// another block or lacks the fixed file information.
std::optional<VersionRecord> ReadVersionRecord(std::span<const std::uint8_t> data);

// String id of the string table, in UTF-8; nullopt when the program has no such string.
std::optional<std::string> FindString(std::span<const std::uint8_t> file, const PeImage& image,
                                      std::uint16_t id);

}  // namespace tools::pe
