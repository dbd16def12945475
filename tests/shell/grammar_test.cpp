// The command line grammar: the program name and blanks before the tail, the
// switch in the tail, and the decimal window handle. Also the random source.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "random_source.h"
#include "start_up.h"
#include "switch_grammar.h"

namespace {

struct SwitchCase {
    const char* tail;
    SaverMode mode;
    int handleOffset;  // where the handle text starts, -1 for none
};

void PrintTo(const SwitchCase& c, std::ostream* out) {
    *out << '"' << c.tail << '"';
}

class SwitchGrammar : public testing::TestWithParam<SwitchCase> {};

TEST_P(SwitchGrammar, NamesTheModeAndWhereItsHandleIs) {
    const SwitchCase& c = GetParam();
    const SwitchChoice choice = ReadSwitch(c.tail);
    EXPECT_EQ(choice.mode, c.mode) << '"' << c.tail << '"';
    if (c.handleOffset < 0) {
        EXPECT_EQ(choice.handleText, nullptr) << '"' << c.tail << '"';
    } else {
        EXPECT_EQ(choice.handleText, c.tail + c.handleOffset) << '"' << c.tail << '"';
    }
}

const SwitchCase kSwitches[] = {
    {"", MODE_CONFIGURE, -1},
    {"   ", MODE_CONFIGURE, -1},
    {"-/-//", MODE_CONFIGURE, -1},
    {"/S", MODE_FULL_SCREEN, -1},
    {"-s", MODE_FULL_SCREEN, -1},
    {"s", MODE_FULL_SCREEN, -1},
    {"/ s", MODE_FULL_SCREEN, -1},
    {"/scr", MODE_FULL_SCREEN, -1},
    {"--/ /s", MODE_FULL_SCREEN, -1},
    {"/c", MODE_CONFIGURE_OWNED, -1},
    {"/C:", MODE_CONFIGURE_OWNED, 3},
    {"/c:0", MODE_CONFIGURE_OWNED, 3},
    {"/c:abc", MODE_CONFIGURE_OWNED, 3},
    {"/c:123", MODE_CONFIGURE_OWNED, 3},
    {"/c 123", MODE_CONFIGURE_OWNED, -1},
    {"/c :123", MODE_CONFIGURE_OWNED, -1},
    {"/p 123", MODE_PREVIEW, 3},
    {"/P   123", MODE_PREVIEW, 5},
    {"/l 123", MODE_PREVIEW, 3},
    {"L123", MODE_PREVIEW, 1},
    {"/p", MODE_PREVIEW, 2},
    {"/p\t123", MODE_PREVIEW, 2},
    {"/p:123", MODE_PREVIEW, 2},
    {"/a 77", MODE_CHANGE_PASSWORD, 3},
    {"-A", MODE_CHANGE_PASSWORD, 2},
    {"/x", MODE_INVALID, -1},
    {"/1", MODE_INVALID, -1},
    {"\t/s", MODE_INVALID, -1},
    {"/\ts", MODE_INVALID, -1},
    {"- \ts", MODE_INVALID, -1},
    {"/\xE9", MODE_INVALID, -1},
    {"/\x81s", MODE_INVALID, -1},
    {":s", MODE_INVALID, -1},
};

INSTANTIATE_TEST_SUITE_P(Tails, SwitchGrammar, testing::ValuesIn(kSwitches));

struct HandleCase {
    const char* text;
    UINT_PTR handle;
};

void PrintTo(const HandleCase& c, std::ostream* out) {
    *out << '"' << c.text << '"';
}

class WindowHandle : public testing::TestWithParam<HandleCase> {};

TEST_P(WindowHandle, ReadsDecimalDigitsWrappingAt32Bits) {
    EXPECT_EQ(reinterpret_cast<UINT_PTR>(ParseWindowHandle(GetParam().text)), GetParam().handle)
        << '"' << GetParam().text << '"';
}

const HandleCase kHandles[] = {
    {"", 0},
    {"abc", 0},
    {"0", 0},
    {"123", 123},
    {"123 456", 123},
    {"12:34", 12},
    {"-5", 0},
    {"+5", 0},
    {" 5", 0},
    {"4294967295", 4294967295u},
    {"4294967296", 0},
    {"4294967297", 1},
    {"99999999999999999999", 1661992959u},  // 10^20 - 1 modulo 2^32
};

INSTANTIATE_TEST_SUITE_P(Texts, WindowHandle, testing::ValuesIn(kHandles));

struct CommandLineCase {
    const char* commandLine;
    const char* tail;
};

void PrintTo(const CommandLineCase& c, std::ostream* out) {
    *out << '"' << c.commandLine << '"';
}

class CommandLine : public testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLine, TailFollowsTheProgramNameAndItsBlanks) {
    EXPECT_EQ(std::string(CommandTail(GetParam().commandLine)), GetParam().tail)
        << GetParam().commandLine;
}

const CommandLineCase kCommandLines[] = {
    {"", ""},
    {"saver.scr", ""},
    {"saver.scr /s", "/s"},
    {"saver.scr \t  /p 12", "/p 12"},
    {"\"C:\\My Savers\\saver.scr\" /s", "/s"},
    {"\"C:\\My Savers\\saver.scr\"/s", "/s"},
    {"\"C:\\unclosed name /s", ""},
    {"\"\" /c", "/c"},
    {" /s", "/s"},
    {"\t\t/s", "/s"},
    {"saver.scr/s", ""},
    {"saver.scr\x01/s", "/s"},
};

INSTANTIATE_TEST_SUITE_P(Lines, CommandLine, testing::ValuesIn(kCommandLines));

TEST(RandomSource, SeedOneGivesTheKnownSequence) {
    SeedRandomSource(1);
    const int expected[] = {41, 18467, 6334, 26500, 19169};
    for (int value : expected) {
        EXPECT_EQ(DrawRandomSource(), value);
    }
}

TEST(RandomSource, StateWrapsModulo2To32) {
    // 0xFFFFFFFF * 214013 + 2531011 = 2316998 (mod 2^32); 2316998 >> 16 = 35.
    SeedRandomSource(0xFFFFFFFFu);
    EXPECT_EQ(DrawRandomSource(), 35);
    SeedRandomSource(0);
    EXPECT_EQ(DrawRandomSource(), 38);  // 2531011 >> 16
}

}  // namespace
