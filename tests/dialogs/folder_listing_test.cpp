#include <gtest/gtest.h>

#include "common_dialogs/open_file/folder_listing.h"

namespace {

constexpr UINT kWesternCodePage = 1252;

TEST(FolderListingTest, FilterPatternsMatchWithoutRegardToCase) {
    struct Case {
        const char* name;
        const char* patterns;
        bool matches;
    };
    const Case cases[] = {
        {"notes.txt", "*.TXT", true},
        {"NOTES.TXT", "*.txt", true},
        {"notes.txt.bak", "*.txt", false},
        {"data.bin", "*.txt;*.bin", true},
        {"data.bin", "*.txt; *.bin", true},
        {"data.bin", "*.txt", false},
        {"README", "*.*", true},
        {"a1.log", "a?.log", true},
        {"a12.log", "a?.log", false},
        {"abcabd", "*abd", true},
        {"\xC9t\xE9.txt", "\xE9*.TXT", true},  // Latin-1 letters in the ANSI code page
        {"notes.txt", "", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(plat::common_dialogs::MatchesFilter(c.name, c.patterns, kWesternCodePage),
                  c.matches)
            << c.name << " against \"" << c.patterns << "\"";
    }
}

}  // namespace
