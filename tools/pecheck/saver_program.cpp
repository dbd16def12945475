/*
 * Checks a built screen saver program and reports what is wrong with it as one string of text.
 * ProblemsOfSaverProgram appends the findings of the separate checks in a fixed order: headers,
 * sections, version record, string 1, manifest. A failed check does not stop the later ones, so
 * one run shows problems from several parts, and an empty result means that nothing was found.
 * DebugLinkOf stands apart from this and only reads a name out of the image. The functions keep no
 * state between calls.
 */
#include "saver_program.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <vector>

namespace tools::pe {
namespace {

// The system versions that the manifest must declare, Windows Vista through 10 and 11.
struct SupportedOs {
    const char* system;
    const char* id;
};
// The ids must stay in lower case with their braces, because ProblemsOfManifest looks for them in
// a lowered copy of the manifest.
constexpr SupportedOs kSupportedOs[] = {
    {"Windows Vista", "{e2011457-1546-43c5-a5fe-008deee3d3f0}"},
    {"Windows 7", "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}"},
    {"Windows 8", "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}"},
    {"Windows 8.1", "{1f676c76-80e1-4239-95bb-83d0f6d0da78}"},
    {"Windows 10 and 11", "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"},
};

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold for bytes above 0x7F.
std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// The text of the first element <name ...>text</name>; nullopt without one. The name must
// end at the tag's blank or '>', so that "dpiAware" does not find "dpiAwareness".
std::optional<std::string> ElementText(std::string_view xml, std::string_view name) {
    const std::string open = "<" + std::string(name);
    for (std::size_t at = xml.find(open); at != std::string_view::npos;
         at = xml.find(open, at + 1)) {
        const std::size_t after = at + open.size();
        // A longer name or an opening tag cut off at the end of the text is passed over, and the
        // search goes on one character later. The comparison is case-sensitive and expects no
        // namespace prefix.
        if (after >= xml.size() ||
            (xml[after] != '>' && !std::isspace(static_cast<unsigned char>(xml[after])))) {
            continue;
        }
        const std::size_t start = xml.find('>', after);
        const std::size_t end = xml.find("</" + std::string(name) + ">", after);
        // The closing tag can be found before the '>' when the opening tag is never closed, as in
        // "<a </a>"; without this test the length below would wrap around.
        if (start == std::string_view::npos || end == std::string_view::npos || end < start) {
            return std::nullopt;
        }
        return std::string(xml.substr(start + 1, end - start - 1));
    }
    return std::nullopt;
}

// Text of nothing but blanks becomes empty, which ProblemsOfVersionRecord counts as a missing
// string.
std::string Trimmed(std::string text) {
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    while (!text.empty() && blank(text.back())) {
        text.pop_back();
    }
    text.erase(text.begin(), std::find_if_not(text.begin(), text.end(), blank));
    return text;
}

// "1.0.0" as the two words of a version record; nullopt for more than four parts or another
// character than digits and dots.
std::optional<std::pair<std::uint32_t, std::uint32_t>> VersionWords(std::string_view version) {
    std::uint32_t parts[4] = {0, 0, 0, 0};
    std::size_t count = 0;
    std::size_t at = 0;
    // The test is <= so that an empty last part is still seen: "1.0." comes back with at equal to
    // the size and is refused, as is an empty version. After a proper last part, at is one past
    // the size and the loop ends.
    while (at <= version.size()) {
        const std::size_t dot = std::min(version.find('.', at), version.size());
        if (count == 4 || dot == at) {
            return std::nullopt;
        }
        std::uint32_t value = 0;
        for (std::size_t i = at; i < dot; ++i) {
            // Testing the value before each further digit keeps it at 655359 or less, so a long
            // run of digits cannot overflow 32 bits. The test after the loop catches an excess
            // brought by the last digit.
            if (version[i] < '0' || version[i] > '9' || value > 0xFFFF) {
                return std::nullopt;
            }
            value = value * 10 + static_cast<std::uint32_t>(version[i] - '0');
        }
        if (value > 0xFFFF) {
            return std::nullopt;
        }
        parts[count++] = value;
        at = dot + 1;
    }
    return std::pair{(parts[0] << 16) | parts[1], (parts[2] << 16) | parts[3]};
}

std::string Dotted(std::uint32_t ms, std::uint32_t ls) {
    // The longest result, "65535.65535.65535.65535", takes 24 bytes with its terminator.
    char text[32];
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF);
    return text;
}

}  // namespace

std::string ProblemsOfSections(const PeImage& image) {
    std::string problems;
    for (const Section& section : image.sections) {
        // Matching by prefix covers names such as .debug_info, yet lets .gnu_debuglink pass, the
        // section that DebugLinkOf reads.
        if (section.name.starts_with(".debug") || section.name.starts_with(".zdebug")) {
            problems += "debug section " + section.name + "; ";
        }
    }
    if (image.symbolCount != 0) {
        problems += std::to_string(image.symbolCount) + " COFF symbols; ";
    }
    return problems;
}

std::string ProblemsOfVersionRecord(const VersionRecord& record, std::string_view name,
                                    std::string_view version) {
    std::string problems;
    const auto words = VersionWords(version);
    if (!words) {
        return "the version " + std::string(version) + " is no version of up to four numbers; ";
    }
    const std::string wanted = Dotted(words->first, words->second);
    const std::string file = Dotted(record.fileVersionMs, record.fileVersionLs);
    const std::string product = Dotted(record.productVersionMs, record.productVersionLs);
    if (file != wanted) {
        problems += "file version " + file + " is not " + wanted + "; ";
    }
    if (product != wanted) {
        problems += "product version " + product + " is not " + wanted + "; ";
    }
    const std::string program(name);
    const std::pair<const char*, std::string> expected[] = {
        {"FileVersion", std::string(version)},
        {"ProductVersion", std::string(version)},
        {"InternalName", program},
        {"OriginalFilename", program + ".scr"},
    };
    for (const auto& [key, value] : expected) {
        const auto found = record.strings.find(key);
        if (found == record.strings.end()) {
            problems += std::string("no ") + key + "; ";
        } else if (found->second != value) {
            problems += std::string(key) + " \"" + found->second + "\" is not \"" + value + "\"; ";
        }
    }
    // The wording of these strings is free; they only have to exist and hold more than blanks.
    for (const char* key : {"FileDescription", "ProductName", "CompanyName", "LegalCopyright"}) {
        const auto found = record.strings.find(key);
        if (found == record.strings.end() || Trimmed(found->second).empty()) {
            problems += std::string("no ") + key + "; ";
        }
    }
    return problems;
}

std::string ProblemsOfManifest(std::string_view manifest) {
    std::string problems;
    const std::string lower = Lower(manifest);
    // The XML declaration must be the very first text, so even a blank or a byte order mark before
    // it is reported.
    if (!lower.starts_with("<?xml") || lower.find("<assembly") == std::string::npos ||
        lower.find("</assembly>") == std::string::npos) {
        problems += "the manifest is no XML assembly; ";
    }
    const auto dpiAware = ElementText(manifest, "dpiAware");
    if (!dpiAware || Lower(Trimmed(*dpiAware)) != "true") {
        problems += "the manifest declares no system DPI awareness (dpiAware true); ";
    }
    const auto awareness = ElementText(manifest, "dpiAwareness");
    // Unlike dpiAware, this element may be absent. When present, its whole text must be "system",
    // so a list such as "PerMonitorV2, system" is reported.
    if (awareness && Lower(Trimmed(*awareness)) != "system") {
        problems += "the manifest's dpiAwareness \"" + Trimmed(*awareness) + "\" is not system; ";
    }
    for (const SupportedOs& os : kSupportedOs) {
        if (lower.find(os.id) == std::string::npos) {
            problems += std::string("the manifest does not declare ") + os.system + "; ";
        }
    }
    if (lower.find("microsoft.windows.common-controls") != std::string::npos) {
        problems += "the manifest asks for the newer common controls; ";
    }
    return problems;
}

std::string ProblemsOfSaverProgram(std::span<const std::uint8_t> file, const PeImage& image,
                                   std::string_view name, std::string_view version) {
    std::string problems = ProblemsOfGuiProgram(image.headers) + ProblemsOfSections(image);
    const auto versionData = FindResource(file, image, kResourceVersion, 1);
    // A missing resource and one that ReadVersionRecord yields nothing for end in the same
    // message.
    const auto record = versionData ? ReadVersionRecord(*versionData) : std::nullopt;
    if (!record) {
        problems += "no version record; ";
    } else {
        problems += ProblemsOfVersionRecord(*record, name, version);
    }
    const auto title = FindString(file, image, 1);
    if (!title) {
        problems += "no string 1; ";
    } else if (*title != name) {
        problems += "string 1 \"" + *title + "\" is not \"" + std::string(name) + "\"; ";
    }
    const auto manifest = FindResource(file, image, kResourceManifest, 1);
    if (!manifest) {
        problems += "no application manifest; ";
    } else {
        // The size is passed along because the resource bytes need not end in a zero.
        problems += ProblemsOfManifest(
            std::string_view(reinterpret_cast<const char*>(manifest->data()), manifest->size()));
    }
    return problems;
}

std::optional<std::string> DebugLinkOf(std::span<const std::uint8_t> file, const PeImage& image) {
    for (const Section& section : image.sections) {
        // This name is longer than the eight characters a PE section header holds, so section.name
        // must carry the full name for the comparison to succeed.
        if (section.name != ".gnu_debuglink") {
            continue;
        }
        const auto bytes = BytesAt(file, image, section.virtualAddress, section.virtualSize);
        std::string link;
        for (const std::uint8_t byte : bytes) {
            // The name ends at the first zero byte, and what follows it in the section is ignored.
            // Without a zero the result is nullopt, not a partial name.
            if (byte == 0) {
                return link;
            }
            link += static_cast<char>(byte);
        }
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace tools::pe
