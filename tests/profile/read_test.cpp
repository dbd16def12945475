// Reading values: defaults, names, trimming, quotes and cut values.
#include <cstring>
#include <string>

#include "environment/area.h"
#include "profile_fixture.h"
#include "w32/profile.h"

namespace {

using ReadTest = ProfileTest;

TEST_F(ReadTest, NoFileGivesTheCallersDefault) {
    EXPECT_EQ(ReadString("", "File Name", "fallback"), "fallback");
    EXPECT_EQ(GetPrivateProfileIntA("", "Cycle", 60000, "control.ini"), 60000u);
    EXPECT_EQ(static_cast<INT>(GetPrivateProfileIntA("", "Cycle", -7, "control.ini")), -7);
    EXPECT_FALSE(std::filesystem::exists(FilePath()));
}

TEST_F(ReadTest, MissingSectionOrKeyGivesTheDefault) {
    PutFile("[other]\r\nKey=1\r\n[]\r\nThere=2\r\n");
    EXPECT_EQ(ReadString("", "Key", "d"), "d");
    EXPECT_EQ(ReadString("nowhere", "Key", "d"), "d");
    EXPECT_EQ(ReadString("other", "Key", "d"), "1");
    EXPECT_EQ(GetPrivateProfileIntA("", "Missing", 12, "control.ini"), 12u);
}

TEST_F(ReadTest, NullDefaultIsEmptyAndTrailingBlanksOfTheDefaultGo) {
    char buffer[16];
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(GetPrivateProfileStringA("", "Key", nullptr, buffer, sizeof buffer, "control.ini"),
              0u);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(ReadString("", "Key", "  sys tem \t "), "  sys tem");
}

TEST_F(ReadTest, EmptySectionNameIsAnOrdinarySection) {
    PutFile("Above=1\r\n[]\r\nInside=2\r\n[x]\r\nAfter=3\r\n");
    // Keys above the first header belong to no section.
    EXPECT_EQ(ReadString("", "Above"), "(none)");
    EXPECT_EQ(ReadString("", "Inside"), "2");
    EXPECT_EQ(ReadString("", "After"), "(none)");
    EXPECT_EQ(ReadString("x", "After"), "3");
}

TEST_F(ReadTest, BlankOnlyHeaderIsTheEmptySection) {
    PutFile("[ \t ]\nKey=4\n");
    EXPECT_EQ(ReadString("", "Key"), "4");
}

TEST_F(ReadTest, NamesCompareWithoutAsciiCase) {
    PutFile("[Screen Saver]\r\ncircLATION=1\r\n");
    EXPECT_EQ(ReadString("SCREEN saver", "Circlation"), "1");
    EXPECT_EQ(ReadString("Screen  Saver", "Circlation"), "(none)");
}

TEST_F(ReadTest, KeysThatMustNotCollideKeepTheirOwnValues) {
    PutFile(
        "[]\r\nSize=1\r\n\x83\x54\x83\x43\x83\x59=2\r\nType Speed=3\r\nType=4\r\nClear "
        "Screen=5\r\nClear=6\r\n");
    EXPECT_EQ(ReadString("", "Size"), "1");
    EXPECT_EQ(ReadString("", "\x83\x54\x83\x43\x83\x59"), "2");
    EXPECT_EQ(ReadString("", "Type Speed"), "3");
    EXPECT_EQ(ReadString("", "Type"), "4");
    EXPECT_EQ(ReadString("", "Clear Screen"), "5");
    EXPECT_EQ(ReadString("", "Clear"), "6");
}

TEST_F(ReadTest, SecondByteOfADoubleByteCharacterIsNeverFolded) {
    // 83 54 83 43 83 59 is "size" in Shift-JIS; with the second bytes
    // lowered it is another word, on every code page.
    PutFile("[]\r\n\x83\x54\x83\x43\x83\x59=50\r\n");
    for (const char* codePage : {"1252", "932"}) {
        // These tests run without the layer's start: the area's init reads the code page.
        setenv("SAVER_CODEPAGE", codePage, 1);
        plat::environment::InitArea();
        EXPECT_EQ(ReadString("", "\x83\x74\x83\x63\x83\x79"), "(none)") << codePage;
        EXPECT_EQ(ReadString("", "\x83\x54\x83\x43\x83\x59"), "50") << codePage;
    }
    unsetenv("SAVER_CODEPAGE");
    plat::environment::InitArea();
}

TEST_F(ReadTest, FirstOfDuplicateKeysAndSectionsWins) {
    PutFile("[]\r\nA=1\r\na=2\r\n[]\r\nA=3\r\nB=4\r\n");
    EXPECT_EQ(ReadString("", "A"), "1");
    EXPECT_EQ(ReadString("", "B"), "(none)");
}

TEST_F(ReadTest, BlanksAroundNamesAndValuesAreTrimmed) {
    PutFile("  [  Sec  ]  trailing words\r\n \t Key \t =  value with  inner  spaces \t \r\n");
    EXPECT_EQ(ReadString("Sec", "Key"), "value with  inner  spaces");
    EXPECT_EQ(ReadString("  Sec ", " Key\t"), "value with  inner  spaces");
}

TEST_F(ReadTest, CommentsAndLinesWithoutEqualsAreNotKeys) {
    PutFile("[]\r\n;Key=1\r\nKey\r\n Key=2\r\n");
    EXPECT_EQ(ReadString("", ";Key"), "(none)");
    EXPECT_EQ(ReadString("", "Key"), "2");
}

struct QuoteCase {
    const char* stored;
    const char* read;
};

TEST_F(ReadTest, OnePairOfEnclosingQuotesIsRemoved) {
    const QuoteCase cases[] = {
        {"\"quoted\"", "quoted"},
        {"'single'", "single"},
        {"\"\"", ""},
        {"\"", "\""},
        {"\"open", "\"open"},
        {"close\"", "close\""},
        {"\"in\"ner\"", "in\"ner"},
        {"\"mixed'", "\"mixed'"},
        {"\"\"twice\"\"", "\"twice\""},
        {"  \"  padded  \"  ", "  padded  "},
    };
    for (const QuoteCase& c : cases) {
        PutFile(std::string("[]\r\nKey=") + c.stored + "\r\n");
        EXPECT_EQ(ReadString("", "Key"), c.read) << c.stored;
    }
}

struct CutCase {
    DWORD size;
    const char* text;
    DWORD result;
};

TEST_F(ReadTest, LongValueIsCutToTheBufferLessOne) {
    PutFile("[]\r\nKey=abcdef\r\n");
    const CutCase cases[] = {
        {7, "abcdef", 6}, {8, "abcdef", 6}, {6, "abcde", 5}, {2, "a", 1}, {1, "", 0}};
    for (const CutCase& c : cases) {
        char buffer[16];
        std::memset(buffer, '#', sizeof buffer);
        EXPECT_EQ(GetPrivateProfileStringA("", "Key", "", buffer, c.size, "control.ini"), c.result)
            << c.size;
        EXPECT_STREQ(buffer, c.text) << c.size;
        EXPECT_EQ(buffer[c.size], '#') << "wrote past the buffer of " << c.size;
    }
}

TEST_F(ReadTest, DefaultIsCutLikeAValue) {
    char buffer[8];
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(GetPrivateProfileStringA("", "Key", "System", buffer, 4, "control.ini"), 3u);
    EXPECT_STREQ(buffer, "Sys");
}

TEST_F(ReadTest, ZeroSizedOrNullBufferIsLeftAlone) {
    PutFile("[]\r\nKey=abc\r\n");
    char buffer[4] = {'#', '#', '#', '#'};
    EXPECT_EQ(GetPrivateProfileStringA("", "Key", "", buffer, 0, "control.ini"), 0u);
    EXPECT_EQ(buffer[0], '#');
    EXPECT_EQ(GetPrivateProfileStringA("", "Key", "", nullptr, 4, "control.ini"), 0u);
}

std::string ListOf(const char* buffer, DWORD length) {
    return std::string(buffer, length);
}

TEST_F(ReadTest, NullSectionListsTheSectionsEachOnce) {
    PutFile("top=0\r\n[a]\r\nk1=1\r\n[b]\r\n[A]\r\nk9=9\r\n");
    char buffer[32];
    std::memset(buffer, '#', sizeof buffer);
    const DWORD length =
        GetPrivateProfileStringA(nullptr, "ignored", "d", buffer, sizeof buffer, "control.ini");
    EXPECT_EQ(ListOf(buffer, length + 1), std::string("a\0b\0\0", 5));
}

TEST_F(ReadTest, NullKeyListsTheKeysOfTheFirstSection) {
    PutFile("[a]\r\nk1=1\r\n; note\r\nK1=again\r\nk2=2\r\n[a]\r\nk3=3\r\n");
    char buffer[32];
    std::memset(buffer, '#', sizeof buffer);
    const DWORD length =
        GetPrivateProfileStringA("A", nullptr, "d", buffer, sizeof buffer, "control.ini");
    EXPECT_EQ(ListOf(buffer, length + 1), std::string("k1\0k2\0\0", 7));
}

struct ListCutCase {
    DWORD size;
    DWORD result;
    std::string bytes;  // the first result + 1 bytes written
};

TEST_F(ReadTest, ListThatDoesNotFitEndsInTwoZerosAndGivesSizeLessTwo) {
    PutFile("[a]\r\nk1=1\r\nk2=2\r\n");
    const ListCutCase cases[] = {
        {7, 6, std::string("k1\0k2\0\0", 7)}, {6, 4, std::string("k1\0k\0\0", 6)},
        {5, 3, std::string("k1\0\0\0", 5)},   {3, 1, std::string("k\0\0", 3)},
        {2, 0, std::string("\0\0", 2)},
    };
    for (const ListCutCase& c : cases) {
        char buffer[16];
        std::memset(buffer, '#', sizeof buffer);
        EXPECT_EQ(GetPrivateProfileStringA("a", nullptr, "", buffer, c.size, "control.ini"),
                  c.result)
            << c.size;
        EXPECT_EQ(std::string(buffer, c.size), c.bytes) << c.size;
        EXPECT_EQ(buffer[c.size], '#') << c.size;
    }
}

TEST_F(ReadTest, ListsOfAMissingFileOrSectionAreEmpty) {
    char buffer[8];
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(GetPrivateProfileStringA(nullptr, nullptr, "d", buffer, 8, "control.ini"), 0u);
    EXPECT_EQ(buffer[0], '\0');
    PutFile("[a]\r\nk=1\r\n");
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(GetPrivateProfileStringA("b", nullptr, "d", buffer, 8, "control.ini"), 0u);
    EXPECT_EQ(buffer[0], '\0');
}

TEST_F(ReadTest, AbsolutePathIsUsedAsGiven) {
    const std::filesystem::path elsewhere = dir_ / "sub";
    std::filesystem::create_directory(elsewhere);
    PutFile("[s]\r\nk=elsewhere\r\n", "sub/other.ini");
    char buffer[16];
    const std::string path = (elsewhere / "other.ini").string();
    EXPECT_EQ(GetPrivateProfileStringA("s", "k", "", buffer, sizeof buffer, path.c_str()), 9u);
    EXPECT_STREQ(buffer, "elsewhere");
}

}  // namespace
