// Control texts: "&" markers and the word wrap of left-aligned statics and message
// boxes, measured here at one pixel per character.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/common/classic_look.h"

namespace plat::controls {
namespace {

int OnePerCharacter(std::u32string_view text) {
    return static_cast<int>(text.size());
}

std::vector<std::u32string> Lines(const std::u32string& text, int width) {
    std::vector<std::u32string> lines;
    for (const Label& line : WrapLabel(ParseLabel(text), width, OnePerCharacter)) {
        lines.push_back(line.shown);
    }
    return lines;
}

TEST(ParseLabel, TakesTheFirstMarkerAndDoublesAmpersands) {
    const Label label = ParseLabel(U"Fish && &Chips &Peas");
    EXPECT_EQ(label.shown, U"Fish & Chips Peas");
    EXPECT_EQ(label.underline, 7);
    EXPECT_EQ(ParseLabel(U"&Name", false).shown, U"&Name");
    EXPECT_EQ(ParseLabel(U"end&").shown, U"end&");
}

TEST(MnemonicOf, IsTheMarkedLetterInLowerCase) {
    EXPECT_EQ(MnemonicOf(U"&Stop"), U's');
    EXPECT_EQ(MnemonicOf(U"Gamm&a"), U'a');
    EXPECT_EQ(MnemonicOf(U"A && B"), 0u);
    EXPECT_EQ(MnemonicOf(U""), 0u);
}

TEST(WrapLabel, BreaksBetweenWords) {
    EXPECT_EQ(Lines(U"aa bb cc", 5), (std::vector<std::u32string>{U"aa bb ", U"cc"}));
    EXPECT_EQ(Lines(U"aa bb cc", 8), (std::vector<std::u32string>{U"aa bb cc"}));
    EXPECT_EQ(Lines(U"aa bb cc", 2), (std::vector<std::u32string>{U"aa ", U"bb ", U"cc"}));
}

TEST(WrapLabel, AWordWiderThanTheLineStandsAlone) {
    EXPECT_EQ(Lines(U"a longword b", 4), (std::vector<std::u32string>{U"a ", U"longword ", U"b"}));
}

TEST(WrapLabel, LineFeedsEndLines) {
    EXPECT_EQ(Lines(U"one\ntwo", 20), (std::vector<std::u32string>{U"one", U"two"}));
    EXPECT_EQ(Lines(U"", 20), (std::vector<std::u32string>{U""}));
}

TEST(WrapLabel, TheUnderlineFollowsItsLetter) {
    const std::vector<Label> lines = WrapLabel(ParseLabel(U"aa &bb"), 3, OnePerCharacter);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].underline, -1);
    EXPECT_EQ(lines[1].shown, U"bb");
    EXPECT_EQ(lines[1].underline, 0);
}

}  // namespace
}  // namespace plat::controls
