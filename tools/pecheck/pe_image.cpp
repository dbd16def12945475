#include "pe_image.h"

#include <algorithm>
#include <cstdio>

namespace tools::pe {
namespace {

constexpr std::size_t kLfanewOffset = 0x3C;
constexpr std::size_t kCoffHeaderSize = 20;
constexpr std::size_t kSubsystemOffset = 68;  // inside the optional header
// Inside the PE32 optional header: the count of data directories, then the directories, of
// which the third is the resource directory.
constexpr std::size_t kDirectoryCountOffset = 92;
constexpr std::size_t kResourceDirectoryOffset = 96 + 2 * 8;
constexpr std::size_t kSectionHeaderSize = 40;
constexpr std::size_t kSymbolSize = 18;

std::optional<std::uint32_t> Read(std::span<const std::uint8_t> file, std::size_t at,
                                  std::size_t width) {
    return ReadLittleEndian(file, at, width);
}

// A section name of eight bytes, padded with zeros; "/<decimal>" is an offset into the string
// table that follows the COFF symbols, where the long name ends with a zero.
std::string SectionName(std::span<const std::uint8_t> file, std::size_t at,
                        std::size_t stringTable) {
    std::string name;
    for (std::size_t i = 0; i < 8 && file[at + i] != 0; ++i) {
        name += static_cast<char>(file[at + i]);
    }
    if (name.size() < 2 || name[0] != '/' || stringTable == 0) {
        return name;
    }
    std::size_t offset = 0;
    for (std::size_t i = 1; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') {
            return name;
        }
        offset = offset * 10 + static_cast<std::size_t>(name[i] - '0');
    }
    std::string full;
    for (std::size_t i = stringTable + offset; i < file.size() && file[i] != 0; ++i) {
        full += static_cast<char>(file[i]);
    }
    return full.empty() ? name : full;
}

std::string Hex(unsigned value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", value);
    return text;
}

}  // namespace

std::optional<std::uint32_t> ReadLittleEndian(std::span<const std::uint8_t> bytes, std::size_t at,
                                              std::size_t width) {
    if (at > bytes.size() || width > bytes.size() - at) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < width; ++i) {
        value |= static_cast<std::uint32_t>(bytes[at + i]) << (8 * i);
    }
    return value;
}

std::optional<PeHeaders> ReadPeHeaders(std::span<const std::uint8_t> file) {
    if (Read(file, 0, 2) != 0x5A4D) {  // "MZ"
        return std::nullopt;
    }
    const auto pe = Read(file, kLfanewOffset, 4);
    if (!pe || Read(file, *pe, 4) != 0x00004550) {  // "PE\0\0"
        return std::nullopt;
    }
    const std::size_t coff = std::size_t{*pe} + 4;
    const auto machine = Read(file, coff, 2);
    const auto optionalSize = Read(file, coff + 16, 2);
    const auto characteristics = Read(file, coff + 18, 2);
    if (!machine || !optionalSize || !characteristics || *optionalSize < kSubsystemOffset + 2) {
        return std::nullopt;
    }
    const std::size_t optional = coff + kCoffHeaderSize;
    const auto magic = Read(file, optional, 2);
    const auto subsystem = Read(file, optional + kSubsystemOffset, 2);
    if (!magic || !subsystem) {
        return std::nullopt;
    }
    return PeHeaders{static_cast<std::uint16_t>(*machine),
                     static_cast<std::uint16_t>(*characteristics),
                     static_cast<std::uint16_t>(*magic), static_cast<std::uint16_t>(*subsystem)};
}

std::optional<PeImage> ReadPeImage(std::span<const std::uint8_t> file) {
    const auto headers = ReadPeHeaders(file);
    if (!headers) {
        return std::nullopt;
    }
    const std::size_t coff = std::size_t{*Read(file, kLfanewOffset, 4)} + 4;
    const auto sectionCount = Read(file, coff + 2, 2);
    const auto symbolTable = Read(file, coff + 8, 4);
    const auto symbolCount = Read(file, coff + 12, 4);
    const auto optionalSize = Read(file, coff + 16, 2);
    if (!sectionCount || !symbolTable || !symbolCount) {
        return std::nullopt;
    }
    PeImage image{*headers, {}, *symbolCount, 0, 0};
    const std::size_t optional = coff + kCoffHeaderSize;
    const auto directories = Read(file, optional + kDirectoryCountOffset, 4);
    if (*optionalSize >= kResourceDirectoryOffset + 8 && directories && *directories > 2) {
        image.resourceRva = Read(file, optional + kResourceDirectoryOffset, 4).value_or(0);
        image.resourceSize = Read(file, optional + kResourceDirectoryOffset + 4, 4).value_or(0);
    }
    std::size_t stringTable = 0;
    if (*symbolTable != 0) {
        stringTable = std::size_t{*symbolTable} + std::size_t{*symbolCount} * kSymbolSize;
    }
    const std::size_t table = optional + *optionalSize;
    for (std::size_t i = 0; i < *sectionCount; ++i) {
        const std::size_t at = table + i * kSectionHeaderSize;
        if (at > file.size() || kSectionHeaderSize > file.size() - at) {
            return std::nullopt;
        }
        image.sections.push_back(Section{SectionName(file, at, stringTable),
                                         *Read(file, at + 12, 4), *Read(file, at + 8, 4),
                                         *Read(file, at + 20, 4), *Read(file, at + 16, 4)});
    }
    return image;
}

std::span<const std::uint8_t> BytesAt(std::span<const std::uint8_t> file, const PeImage& image,
                                      std::uint32_t rva, std::uint32_t size) {
    for (const Section& section : image.sections) {
        if (rva < section.virtualAddress || rva - section.virtualAddress >= section.rawSize) {
            continue;
        }
        const std::size_t at = std::size_t{section.rawOffset} + (rva - section.virtualAddress);
        if (at >= file.size()) {
            return {};
        }
        std::size_t length =
            std::min<std::size_t>(size, section.rawSize - (rva - section.virtualAddress));
        length = std::min(length, file.size() - at);
        return file.subspan(at, length);
    }
    return {};
}

std::string ProblemsOfGuiProgram(const PeHeaders& headers) {
    std::string problems;
    if (headers.machine != kMachineI386) {
        problems += "machine " + Hex(headers.machine) + " is not i386 (0x14C); ";
    }
    if (headers.magic != kMagicPe32) {
        problems += "optional header magic " + Hex(headers.magic) + " is not PE32 (0x10B); ";
    }
    if (headers.subsystem != kSubsystemWindowsGui) {
        problems += "subsystem " + std::to_string(headers.subsystem) + " is not the GUI (2); ";
    }
    if ((headers.characteristics & kCharacteristicExecutable) == 0) {
        problems += "not marked executable; ";
    }
    if ((headers.characteristics & kCharacteristicDll) != 0) {
        problems += "marked as a DLL; ";
    }
    return problems;
}

}  // namespace tools::pe
