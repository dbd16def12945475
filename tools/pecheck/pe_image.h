// The parts of a PE program that the Windows build is checked for: the header fields of a
// 32-bit GUI program, the section table and the COFF symbol table's place.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tools::pe {

constexpr std::uint16_t kMachineI386 = 0x014C;
constexpr std::uint16_t kMagicPe32 = 0x010B;
constexpr std::uint16_t kSubsystemWindowsGui = 2;
constexpr std::uint16_t kCharacteristicExecutable = 0x0002;
constexpr std::uint16_t kCharacteristicDll = 0x2000;

struct PeHeaders {
    std::uint16_t machine = 0;
    std::uint16_t characteristics = 0;
    std::uint16_t magic = 0;
    std::uint16_t subsystem = 0;
};

struct Section {
    std::string name;  // a long name ("/4") resolved through the COFF string table
    std::uint32_t virtualAddress = 0;
    std::uint32_t virtualSize = 0;
    std::uint32_t rawOffset = 0;
    std::uint32_t rawSize = 0;
};

struct PeImage {
    PeHeaders headers;
    std::vector<Section> sections;
    std::uint32_t symbolCount = 0;
    std::uint32_t resourceRva = 0;  // the resource directory (data directory 2); 0 for none
    std::uint32_t resourceSize = 0;
};

// Reads the DOS stub's pointer, the "PE\0\0" signature, the COFF header and the optional
// header up to its subsystem field. Nullopt when any of them is missing or cut short.
std::optional<PeHeaders> ReadPeHeaders(std::span<const std::uint8_t> file);

// The headers and, besides, the section table and the resource directory's place. Nullopt when
// the headers or the section table are missing or cut short.
std::optional<PeImage> ReadPeImage(std::span<const std::uint8_t> file);

// The file's bytes at a relative virtual address, as far as the section that holds it has
// them in the file; empty when no section holds it.
std::span<const std::uint8_t> BytesAt(std::span<const std::uint8_t> file, const PeImage& image,
                                      std::uint32_t rva, std::uint32_t size);

// Empty when the headers are those of a 32-bit GUI program for i386, else what is wrong.
std::string ProblemsOfGuiProgram(const PeHeaders& headers);

// Little-endian unsigned integer of width bytes at offset at; nullopt past the end.
std::optional<std::uint32_t> ReadLittleEndian(std::span<const std::uint8_t> bytes, std::size_t at,
                                              std::size_t width);

}  // namespace tools::pe
