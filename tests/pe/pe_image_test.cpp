#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "pe_image.h"

namespace pe = tools::pe;

namespace {

constexpr std::size_t kPeOffset = 0x80;
constexpr std::size_t kCoff = kPeOffset + 4;
constexpr std::size_t kOptional = kCoff + 20;

void Put16(std::vector<std::uint8_t>& file, std::size_t at, std::uint16_t v) {
    file[at] = static_cast<std::uint8_t>(v);
    file[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

// The headers of a 32-bit GUI program for i386, as a linker lays them out: the DOS header
// with e_lfanew at 0x3C, "PE\0\0", the COFF header, then a 224-byte optional header.
std::vector<std::uint8_t> GuiProgram() {
    std::vector<std::uint8_t> file(kOptional + 224, 0);
    file[0] = 'M';
    file[1] = 'Z';
    file[0x3C] = static_cast<std::uint8_t>(kPeOffset);
    file[kPeOffset] = 'P';
    file[kPeOffset + 1] = 'E';
    Put16(file, kCoff, 0x014C);       // Machine
    Put16(file, kCoff + 16, 224);     // SizeOfOptionalHeader
    Put16(file, kCoff + 18, 0x0102);  // executable, 32-bit machine
    Put16(file, kOptional, 0x010B);   // PE32
    Put16(file, kOptional + 68, 2);   // Subsystem: GUI
    return file;
}

std::vector<std::uint8_t> With(std::size_t at, std::uint16_t value) {
    auto file = GuiProgram();
    Put16(file, at, value);
    return file;
}

}  // namespace

TEST(PeImage, AcceptsA32BitGuiProgramForI386) {
    const auto headers = pe::ReadPeHeaders(GuiProgram());
    ASSERT_TRUE(headers.has_value());
    EXPECT_EQ(headers->machine, 0x014C);
    EXPECT_EQ(headers->subsystem, 2);
    EXPECT_EQ(pe::ProblemsOfGuiProgram(*headers), "");
}

TEST(PeImage, NamesEachWrongField) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> file;
        const char* problem;
    };
    const Case cases[] = {
        {"x86-64", With(kCoff, 0x8664), "machine 0x8664 is not i386"},
        {"PE32+", With(kOptional, 0x020B), "magic 0x20B is not PE32"},
        {"console", With(kOptional + 68, 3), "subsystem 3 is not the GUI"},
        {"DLL", With(kCoff + 18, 0x2102), "marked as a DLL"},
        {"object", With(kCoff + 18, 0x0100), "not marked executable"},
    };
    for (const auto& c : cases) {
        const auto headers = pe::ReadPeHeaders(c.file);
        ASSERT_TRUE(headers.has_value()) << c.what;
        EXPECT_NE(pe::ProblemsOfGuiProgram(*headers).find(c.problem), std::string::npos)
            << c.what << ": " << pe::ProblemsOfGuiProgram(*headers);
    }
}

TEST(PeImage, RefusesFilesThatAreNoPe) {
    auto noMz = GuiProgram();
    noMz[0] = 'X';
    auto noSignature = GuiProgram();
    noSignature[kPeOffset + 1] = 'X';
    auto farPointer = GuiProgram();
    farPointer[0x3E] = 0x10;  // e_lfanew past the end
    auto shortOptional = With(kCoff + 16, 60);
    auto cut = GuiProgram();
    cut.resize(kOptional + 60);
    const std::vector<std::uint8_t> cases[] = {{},         noMz,          noSignature,
                                               farPointer, shortOptional, cut};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_FALSE(pe::ReadPeHeaders(cases[i]).has_value()) << "case " << i;
    }
}
