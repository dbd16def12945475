#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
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

namespace {

void Put32(std::vector<std::uint8_t>& file, std::size_t at, std::uint32_t v) {
    Put16(file, at, static_cast<std::uint16_t>(v));
    Put16(file, at + 2, static_cast<std::uint16_t>(v >> 16));
}

// A GUI program with two sections, ".text" and one whose long name ".debug_info" lies in the
// string table behind the COFF symbols (here none), as linkers write names past eight bytes.
// The second section's raw data is "ABCD" at file offset 0x400, mapped at 0x2000.
std::vector<std::uint8_t> ProgramWithSections() {
    auto file = GuiProgram();
    const std::size_t table = kOptional + 224;
    Put16(file, kCoff + 2, 2);  // NumberOfSections
    file.resize(0x404, 0);
    const char* text = ".text";
    std::copy(text, text + 5, file.begin() + table);
    Put32(file, table + 8, 0x10);     // VirtualSize
    Put32(file, table + 12, 0x1000);  // VirtualAddress
    file[table + 40] = '/';
    file[table + 41] = '4';
    Put32(file, table + 40 + 8, 4);
    Put32(file, table + 40 + 12, 0x2000);
    Put32(file, table + 40 + 16, 4);      // SizeOfRawData
    Put32(file, table + 40 + 20, 0x400);  // PointerToRawData
    std::copy_n("ABCD", 4, file.begin() + 0x400);
    const std::size_t strings = file.size();
    Put32(file, kCoff + 8, static_cast<std::uint32_t>(strings));  // PointerToSymbolTable
    const char name[] = "\0\0\0\0.debug_info";  // the table's size field, then the name
    file.insert(file.end(), name, name + sizeof name);
    return file;
}

}  // namespace

TEST(PeImage, ReadsTheSectionTableWithLongNames) {
    const auto file = ProgramWithSections();
    const auto image = pe::ReadPeImage(file);
    ASSERT_TRUE(image.has_value());
    ASSERT_EQ(image->sections.size(), 2u);
    EXPECT_EQ(image->sections[0].name, ".text");
    EXPECT_EQ(image->sections[1].name, ".debug_info");
    EXPECT_EQ(image->symbolCount, 0u);
    const auto bytes = pe::BytesAt(file, *image, 0x2001, 10);  // cut to the raw data
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "BCD");
    EXPECT_TRUE(pe::BytesAt(file, *image, 0x3000, 4).empty());
}

TEST(PeImage, RefusesACutSectionTable) {
    auto file = ProgramWithSections();
    Put16(file, kCoff + 2, 40);  // more sections than the file holds
    EXPECT_FALSE(pe::ReadPeImage(file).has_value());
}
