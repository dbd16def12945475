#include "text/codepage.h"

#include <gtest/gtest.h>

#include <string>

namespace plat::text {
namespace {

struct DecodeCase {
    UINT codePage;
    std::string bytes;
    std::u32string expected;
};

class DecodeTextTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTextTest, GivesTheCharactersOfTheCodePage) {
    const DecodeCase& c = GetParam();
    EXPECT_EQ(DecodeText(c.codePage, c.bytes), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DecodeTextTest,
    ::testing::Values(DecodeCase{1252, "Az09", U"Az09"},
                      // The euro sign and the accented letters of the upper half.
                      DecodeCase{1252, "\x80\xe9\xff", U"\u20AC\u00E9\u00FF"},
                      // The five unassigned bytes of 1252 become the C1 controls of the same value.
                      DecodeCase{1252, "\x81\x8d\x8f\x90\x9d", U"\u0081\u008D\u008F\u0090\u009D"},
                      // Hiragana A, katakana A, half-width katakana A, ASCII.
                      DecodeCase{932, "\x82\xa0\x83\x41\xb1z", U"\u3042\u30A2\uFF71z"},
                      // A lead byte without its trail byte at the end: the default character.
                      DecodeCase{932, "A\x82", U"A\u30FB"}, DecodeCase{932, "\x82", U"\u30FB"},
                      DecodeCase{932, "", U""}));

TEST(DecodeText, ReadsNothingPastTheGivenLength) {
    // The trail byte that would complete the character lies just outside the text.
    const std::string buffer = "\x82\xa0";
    EXPECT_EQ(DecodeText(932, std::string_view(buffer.data(), 1)), U"\u30FB");
}

TEST(DecodeText, KeepsGoingAfterABadByte) {
    // 0x80 is no character of 932; what follows still decodes.
    EXPECT_EQ(DecodeText(932, "\x80\x82\xa0"), U"\u30FB\u3042");
}

TEST(EncodeText, GivesTheBytesOfTheCodePage) {
    EXPECT_EQ(EncodeText(932, U"\u3042A\uFF71"),
              "\x82\xa0"
              "A\xb1");
    EXPECT_EQ(EncodeText(1252, U"\u20AC\u00E9"), "\x80\xe9");
}

TEST(EncodeText, ReplacesCharactersTheCodePageLacks) {
    EXPECT_EQ(EncodeText(1252, U"a\u3042b"), "a?b");
}

TEST(CodePageOfCharset, FollowsTheCharacterSet) {
    EXPECT_EQ(CodePageOfCharset(0), 1252u);           // ANSI_CHARSET
    EXPECT_EQ(CodePageOfCharset(128), 932u);          // SHIFTJIS_CHARSET
    EXPECT_EQ(CodePageOfCharset(1), AnsiCodePage());  // DEFAULT_CHARSET
}

TEST(DecodeUtf16, JoinsSurrogatePairs) {
    const WCHAR text[] = {0x0041, 0xD83D, 0xDE00, 0x3042};
    EXPECT_EQ(DecodeUtf16(text, 4), U"A\U0001F600\u3042");
}

TEST(ToUtf8, EncodesEveryLength) {
    EXPECT_EQ(ToUtf8(U"A\u00E9\u3042\U0001F600"), "A\xC3\xA9\xE3\x81\x82\xF0\x9F\x98\x80");
}

TEST(FromUtf8, DecodesEveryLengthAndMarksBadBytes) {
    EXPECT_EQ(FromUtf8("A\xC3\xA9\xE3\x81\x82\xF0\x9F\x98\x80"), U"A\u00E9\u3042\U0001F600");
    // A stray trail byte, and a lead byte cut off at the end.
    EXPECT_EQ(FromUtf8("a\x80"
                       "b\xE3\x81"),
              U"a\uFFFDb\uFFFD\uFFFD");
}

}  // namespace
}  // namespace plat::text
