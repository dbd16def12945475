#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "saver_program.h"

namespace pe = tools::pe;

namespace {

// The manifest that the build gives every saver program, filled in as for gravwell 1.0.0.
std::string BuiltManifest() {
    std::ifstream in(SAVERS_MANIFEST_TEMPLATE);
    std::stringstream text;
    text << in.rdbuf();
    std::string manifest = text.str();
    const std::pair<std::string, std::string> values[] = {
        {"@product@", "savers"},
        {"@name@", "gravwell"},
        {"@version_dots@", "1.0.0.0"},
        {"@description@", "gravwell screen saver"}};
    for (const auto& [field, value] : values) {
        for (auto at = manifest.find(field); at != std::string::npos; at = manifest.find(field)) {
            manifest.replace(at, field.size(), value);
        }
    }
    return manifest;
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << "the manifest has no " << from;
    if (at != std::string::npos) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// A block of a version record as compilers lay it out: length, value length, type, the
// UTF-16 key with its zero, padding to 4 bytes, the value, padding, the child blocks.
struct BlockBuilder {
    std::vector<std::uint8_t> bytes;
    void Put16(std::uint16_t v) {
        bytes.push_back(static_cast<std::uint8_t>(v));
        bytes.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    void Pad() {
        while (bytes.size() % 4 != 0) {
            bytes.push_back(0);
        }
    }
};

std::vector<std::uint8_t> Block(const std::string& key, std::uint16_t type,
                                const std::vector<std::uint8_t>& value, std::uint16_t valueLength,
                                const std::vector<std::vector<std::uint8_t>>& children = {}) {
    BlockBuilder b;
    b.Put16(0);
    b.Put16(valueLength);
    b.Put16(type);
    for (char c : key) {
        b.Put16(static_cast<std::uint16_t>(c));
    }
    b.Put16(0);
    b.Pad();
    b.bytes.insert(b.bytes.end(), value.begin(), value.end());
    for (const auto& child : children) {
        b.Pad();
        b.bytes.insert(b.bytes.end(), child.begin(), child.end());
    }
    b.bytes[0] = static_cast<std::uint8_t>(b.bytes.size());
    b.bytes[1] = static_cast<std::uint8_t>(b.bytes.size() >> 8);
    return b.bytes;
}

std::vector<std::uint8_t> Text(const std::string& key, const std::string& value) {
    BlockBuilder units;
    for (char c : value) {
        units.Put16(static_cast<std::uint16_t>(c));
    }
    units.Put16(0);
    return Block(key, 1, units.bytes, static_cast<std::uint16_t>(value.size() + 1));
}

std::vector<std::uint8_t> FixedInfo(std::uint32_t fileMs, std::uint32_t fileLs) {
    std::vector<std::uint8_t> info(52, 0);
    const std::uint32_t words[] = {0xFEEF04BD, 0x00010000, fileMs, fileLs, fileMs, fileLs};
    for (std::size_t i = 0; i < std::size(words); ++i) {
        for (int b = 0; b < 4; ++b) {
            info[4 * i + b] = static_cast<std::uint8_t>(words[i] >> (8 * b));
        }
    }
    return info;
}

std::vector<std::uint8_t> VersionResource(
    std::uint32_t fileMs, std::uint32_t fileLs,
    const std::vector<std::pair<std::string, std::string>>& strings) {
    std::vector<std::vector<std::uint8_t>> values;
    for (const auto& [key, value] : strings) {
        values.push_back(Text(key, value));
    }
    const auto table = Block("040904B0", 1, {}, 0, values);
    const auto stringInfo = Block("StringFileInfo", 1, {}, 0, {table});
    const auto translation = Block("Translation", 0, {0x09, 0x04, 0xB0, 0x04}, 4);
    const auto varInfo = Block("VarFileInfo", 1, {}, 0, {translation});
    return Block("VS_VERSION_INFO", 0, FixedInfo(fileMs, fileLs), 52, {stringInfo, varInfo});
}

const std::vector<std::pair<std::string, std::string>> kGravwellStrings = {
    {"CompanyName", "The savers developers"},
    {"FileDescription", "gravwell screen saver"},
    {"FileVersion", "1.0.0"},
    {"InternalName", "gravwell"},
    {"LegalCopyright", "Copyright (c) 2027 The savers developers"},
    {"OriginalFilename", "gravwell.scr"},
    {"ProductName", "savers"},
    {"ProductVersion", "1.0.0"}};

std::vector<std::pair<std::string, std::string>> Without(const std::string& key) {
    auto strings = kGravwellStrings;
    std::erase_if(strings, [&](const auto& entry) { return entry.first == key; });
    return strings;
}

std::vector<std::pair<std::string, std::string>> With(const std::string& key,
                                                      const std::string& value) {
    auto strings = Without(key);
    strings.emplace_back(key, value);
    return strings;
}

}  // namespace

TEST(SaverManifest, TheBuiltManifestHasWhatTheSystemLooksFor) {
    const std::string manifest = BuiltManifest();
    ASSERT_NE(manifest.find("<assembly"), std::string::npos) << SAVERS_MANIFEST_TEMPLATE;
    EXPECT_EQ(pe::ProblemsOfManifest(manifest), "");
}

TEST(SaverManifest, NamesWhatAChangedManifestLacks) {
    const std::string good = BuiltManifest();
    const std::string commonControls =
        "<dependency><dependentAssembly><assemblyIdentity type=\"win32\" "
        "name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\" "
        "processorArchitecture=\"x86\" publicKeyToken=\"6595b64144ccf1df\" language=\"*\"/>"
        "</dependentAssembly></dependency></assembly>";
    struct Case {
        const char* what;
        std::string manifest;
        const char* problem;
    };
    const Case cases[] = {
        {"no DPI awareness", Replaced(good, ">true</dpiAware>", ">false</dpiAware>"),
         "no system DPI awareness"},
        {"per-monitor awareness",
         Replaced(good, ">system</dpiAwareness>", ">permonitorv2</dpiAwareness>"),
         "dpiAwareness \"permonitorv2\" is not system"},
        {"no Windows 10", Replaced(good, "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}", "{}"),
         "does not declare Windows 10 and 11"},
        {"no Vista", Replaced(good, "{e2011457-1546-43c5-a5fe-008deee3d3f0}", "{}"),
         "does not declare Windows Vista"},
        {"common controls 6", Replaced(good, "</assembly>", commonControls),
         "asks for the newer common controls"},
        {"no XML", "", "no XML assembly"},
    };
    for (const auto& c : cases) {
        EXPECT_NE(pe::ProblemsOfManifest(c.manifest).find(c.problem), std::string::npos)
            << c.what << ": " << pe::ProblemsOfManifest(c.manifest);
    }
}

TEST(VersionRecord, ReadsTheFixedVersionsAndTheStrings) {
    const auto data = VersionResource(0x00010002, 0x00030004, kGravwellStrings);
    const auto record = pe::ReadVersionRecord(data);
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->fileVersionMs, 0x00010002u);
    EXPECT_EQ(record->fileVersionLs, 0x00030004u);
    EXPECT_EQ(record->productVersionMs, 0x00010002u);
    EXPECT_EQ(record->strings.at("OriginalFilename"), "gravwell.scr");
    EXPECT_EQ(record->strings.at("LegalCopyright"), "Copyright (c) 2027 The savers developers");
    EXPECT_EQ(record->strings.size(), kGravwellStrings.size());
}

TEST(VersionRecord, RefusesADamagedRecord) {
    const auto good = VersionResource(0x00010000, 0, kGravwellStrings);
    auto cut = good;
    cut.resize(good.size() / 2);  // its length says more than there is
    auto signature = good;
    signature[40] ^= 0xFF;  // inside the fixed information's signature
    auto key = good;
    key[6] = 'X';
    auto child = good;
    child[92] = 0xFF;  // the StringFileInfo block's length, past the end
    child[93] = 0xFF;
    const std::vector<std::uint8_t> cases[] = {{}, cut, signature, key, child};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_FALSE(pe::ReadVersionRecord(cases[i]).has_value()) << "case " << i;
    }
}

TEST(VersionRecord, NamesEachWrongOrMissingEntry) {
    struct Case {
        const char* what;
        std::uint32_t fileMs;
        std::vector<std::pair<std::string, std::string>> strings;
        const char* version;
        const char* problem;
    };
    const Case cases[] = {
        {"older file version", 0x00000009, kGravwellStrings, "1.0.0",
         "file version 0.9.0.0 is not 1.0.0.0"},
        {"another version asked", 0x00010000, kGravwellStrings, "1.2.3",
         "product version 1.0.0.0 is not 1.2.3.0"},
        {"version text", 0x00010000, With("FileVersion", "1.0"), "1.0.0",
         "FileVersion \"1.0\" is not \"1.0.0\""},
        {"other file name", 0x00010000, With("OriginalFilename", "panel.scr"), "1.0.0",
         "OriginalFilename \"panel.scr\" is not \"gravwell.scr\""},
        {"no description", 0x00010000, Without("FileDescription"), "1.0.0", "no FileDescription"},
        {"blank product", 0x00010000, With("ProductName", " "), "1.0.0", "no ProductName"},
        {"no version text", 0x00010000, Without("ProductVersion"), "1.0.0", "no ProductVersion"},
        {"no version", 0x00010000, kGravwellStrings, "1.x", "is no version"},
    };
    for (const auto& c : cases) {
        const auto record = pe::ReadVersionRecord(VersionResource(c.fileMs, 0, c.strings));
        ASSERT_TRUE(record.has_value()) << c.what;
        const std::string problems = pe::ProblemsOfVersionRecord(*record, "gravwell", c.version);
        EXPECT_NE(problems.find(c.problem), std::string::npos) << c.what << ": " << problems;
    }
    const auto good = pe::ReadVersionRecord(VersionResource(0x00010000, 0, kGravwellStrings));
    ASSERT_TRUE(good.has_value());
    EXPECT_EQ(pe::ProblemsOfVersionRecord(*good, "gravwell", "1.0.0"), "");
}

TEST(SaverSections, NamesDebugSectionsAndSymbols) {
    pe::PeImage stripped;
    stripped.sections = {{".text"}, {".rsrc"}, {".gnu_debuglink"}};
    EXPECT_EQ(pe::ProblemsOfSections(stripped), "");

    pe::PeImage debug = stripped;
    debug.sections.push_back({".debug_info"});
    debug.sections.push_back({".zdebug_line"});
    EXPECT_NE(pe::ProblemsOfSections(debug).find("debug section .debug_info"), std::string::npos);
    EXPECT_NE(pe::ProblemsOfSections(debug).find("debug section .zdebug_line"), std::string::npos);

    pe::PeImage symbols = stripped;
    symbols.symbolCount = 120;
    EXPECT_NE(pe::ProblemsOfSections(symbols).find("120 COFF symbols"), std::string::npos);
}
