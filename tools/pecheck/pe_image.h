// The few header fields of a PE program that the Windows build is checked for.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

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

// Reads the DOS stub's pointer, the "PE\0\0" signature, the COFF header and the optional
// header up to its subsystem field. Nullopt when any of them is missing or cut short.
std::optional<PeHeaders> ReadPeHeaders(std::span<const std::uint8_t> file);

// Empty when the headers are those of a 32-bit GUI program for i386, else what is wrong.
std::string ProblemsOfGuiProgram(const PeHeaders& headers);

}  // namespace tools::pe
