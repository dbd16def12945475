// The comparison of section and key names.
#include <gtest/gtest.h>

#include "profile/profile_names.h"

namespace {

using plat::profile::NamesEqual;

struct NameCase {
    const char* a;
    const char* b;
    unsigned codePage;
    bool equal;
};

TEST(NamesTest, AsciiLettersFoldExceptSecondBytesOfDoubleByteCharacters) {
    const NameCase cases[] = {
        {"Size", "SIZE", 1252, true},
        {"Size", "Siz", 1252, false},
        {"Type", "Type Speed", 1252, false},
        {"Clear", "Clear Screen", 1252, false},
        {"", "", 1252, true},
        {"Font CharSet", "font charset", 932, true},
        // Shift-JIS "size": 83 54 83 43 83 59; its second bytes are 'T', 'C', 'Y'.
        {"\x83\x54\x83\x43\x83\x59", "\x83\x74\x83\x63\x83\x79", 1252, false},
        {"\x83\x54\x83\x43\x83\x59", "\x83\x74\x83\x63\x83\x79", 932, false},
        {"\x83\x54\x83\x43\x83\x59", "\x83\x54\x83\x43\x83\x59", 1252, true},
        {"\x83\x54\x83\x43\x83\x59", "Size", 1252, false},
        // A letter after a complete double-byte character still folds.
        {"\x83\x54x", "\x83\x54X", 1252, true},
        // E9 cannot end a Shift-JIS name, so under 1252 the name is single-byte
        // and its 't' folds; under 932 E9 74 is still one character.
        {"\xE9t\xE9", "\xE9T\xE9", 1252, true},
        {"\xE9t\xE9", "\xE9T\xE9", 932, false},
        // Half-width katakana (A1..DF) are single bytes: the letter after folds.
        {"\xB1k", "\xB1K", 932, true},
        // Non-ASCII letters never fold.
        {"\xE0", "\xC0", 1252, false},
    };
    for (const NameCase& c : cases) {
        EXPECT_EQ(NamesEqual(c.a, c.b, c.codePage), c.equal)
            << "\"" << c.a << "\" / \"" << c.b << "\" cp " << c.codePage;
        EXPECT_EQ(NamesEqual(c.b, c.a, c.codePage), c.equal) << "swapped";
    }
}

}  // namespace
