// Feeds the profile parser and writer arbitrary files and edits, and checks
// that an edit does what it says and leaves every other line alone.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "profile/profile_names.h"
#include "profile/profile_text.h"

namespace {

using plat::profile::NamesEqual;
using plat::profile::ProfileText;

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// What the C interface can pass: no NUL bytes.
std::string CString(std::string text) {
    for (char& c : text) {
        if (c == '\0') {
            c = 'x';
        }
    }
    return text;
}

struct Entry {
    std::string section;
    std::string key;
    std::string value;
};

// The readable entries of the first 32 sections, 32 keys each.
std::vector<Entry> Entries(const ProfileText& profile) {
    std::vector<Entry> entries;
    const auto sections = profile.SectionNames();
    for (std::size_t s = 0; s < sections.size() && s < 32; ++s) {
        const auto keys = profile.KeyNames(sections[s]);
        for (std::size_t k = 0; k < keys.size() && k < 32; ++k) {
            const auto value = profile.Value(sections[s], keys[k]);
            Check(value.has_value());
            entries.push_back(
                {std::string(sections[s]), std::string(keys[k]), std::string(*value)});
        }
    }
    return entries;
}

bool HasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

// Everything but one stretch inside a single line is the same in both texts.
void CheckOneLineChanged(const std::string& before, const std::string& after) {
    const std::size_t limit = std::min(before.size(), after.size());
    std::size_t prefix = 0;
    while (prefix < limit && before[prefix] == after[prefix]) {
        ++prefix;
    }
    std::size_t suffix = 0;
    while (suffix < limit - prefix &&
           before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix]) {
        ++suffix;
    }
    Check(!HasLineBreak(std::string_view(before).substr(prefix, before.size() - prefix - suffix)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const unsigned codePage = input.ConsumeBool() ? 932 : 1252;
    const int operation = input.ConsumeIntegralInRange(0, 2);
    const std::string section = CString(input.ConsumeRandomLengthString(32));
    const std::string key = CString(input.ConsumeRandomLengthString(32));
    // Letters at both ends keep the value clear of trimming and quotes, so
    // that it must read back exactly.
    const std::string value = "v" + CString(input.ConsumeRandomLengthString(64)) + "v";
    const std::string text = input.ConsumeRemainingBytesAsString();

    ProfileText profile(text, codePage);
    const std::vector<Entry> before = Entries(profile);
    if (!ProfileText::CanStore(section, key, value)) {
        return 0;
    }
    const auto affected = [&](const Entry& e) {
        return NamesEqual(e.section, plat::profile::TrimBlanks(section), codePage) &&
               (operation == 2 || NamesEqual(e.key, plat::profile::TrimBlanks(key), codePage));
    };
    if (operation == 0) {
        profile.SetValue(section, key, value);
        Check(profile.Value(section, key) == std::string_view(value));
        CheckOneLineChanged(text, profile.Text());
        Check(!profile.SetValue(section, key, value));
    } else if (operation == 1) {
        profile.DeleteKey(section, key);
        Check(!profile.Value(section, key));
    } else {
        profile.DeleteSection(section);
        for (std::string_view name : profile.SectionNames()) {
            Check(!NamesEqual(name, plat::profile::TrimBlanks(section), codePage));
        }
    }
    // The edited text parses as it reads, and no other entry changed.
    const ProfileText reparsed(profile.Text(), codePage);
    for (const Entry& e : before) {
        const auto now = reparsed.Value(e.section, e.key);
        Check(now == profile.Value(e.section, e.key));
        if (!affected(e)) {
            Check(now.has_value() && *now == e.value);
        }
    }
    return 0;
}
