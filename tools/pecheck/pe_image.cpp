#include "pe_image.h"

#include <cstdio>

namespace tools::pe {
namespace {

constexpr std::size_t kLfanewOffset = 0x3C;
constexpr std::size_t kCoffHeaderSize = 20;
constexpr std::size_t kSubsystemOffset = 68;  // inside the optional header

std::optional<std::uint32_t> Read(std::span<const std::uint8_t> file, std::size_t at,
                                  std::size_t width) {
    if (at > file.size() || width > file.size() - at) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < width; ++i) {
        value |= static_cast<std::uint32_t>(file[at + i]) << (8 * i);
    }
    return value;
}

std::string Hex(unsigned value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", value);
    return text;
}

}  // namespace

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
