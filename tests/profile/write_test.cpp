// Writing: values in place, new keys and sections, line ends, deletions,
// and every other byte of the file kept.
#include <sys/stat.h>

#include <string>

#include "profile_fixture.h"
#include "w32/profile.h"

namespace {

using WriteTest = ProfileTest;

BOOL Write(const char* section, const char* key, const char* value) {
    return WritePrivateProfileStringA(section, key, value, "control.ini");
}

TEST_F(WriteTest, NewFileGetsTheEmptySectionAndCrLf) {
    ASSERT_TRUE(Write("", "Type", "1"));
    ASSERT_TRUE(Write("", "Size", "2"));
    EXPECT_EQ(FileBytes(), "[]\r\nType=1\r\nSize=2\r\n");
}

TEST_F(WriteTest, MissingFolderIsCreated) {
    const std::filesystem::path nested = dir_ / "a" / "b";
    setenv("SAVER_WINDIR", nested.c_str(), 1);
    ASSERT_TRUE(Write("", "Key", "1"));
    EXPECT_EQ(FileBytes("a/b/control.ini"), "[]\r\nKey=1\r\n");
}

TEST_F(WriteTest, FolderOfAnExplicitPathIsNotCreated) {
    const std::string path = (dir_ / "missing" / "x.ini").string();
    EXPECT_FALSE(WritePrivateProfileStringA("s", "k", "v", path.c_str()));
    EXPECT_FALSE(std::filesystem::exists(dir_ / "missing"));
}

TEST_F(WriteTest, WriteThatWouldMakeAnOversizedFileFails) {
    PutFile("[]\r\nKey=1\r\n");
    const std::string huge((64u << 20) + 1, 'h');
    EXPECT_FALSE(Write("", "Huge", huge.c_str()));
    EXPECT_EQ(FileBytes(), "[]\r\nKey=1\r\n");
}

// A file as a user may have it: comments, blank lines, odd spacing, other
// sections and keys of other programs.
const char kRealistic[] =
    "; settings of the savers\n"
    "[boot]\n"
    "shell = progman.exe  \n"
    "\n"
    "[]\n"
    "Type=1\n"
    "; keep this comment\n"
    "Number = 3\n"
    "\n"
    "[Screen Saver.Other]\n"
    "Password=\n";

std::string WithLineEnd(const std::string& text, const std::string& eol) {
    std::string out;
    for (char c : text) {
        if (c == '\n') {
            out += eol;
        } else {
            out += c;
        }
    }
    return out;
}

class LineEndTest : public ProfileTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(LineEndTest, RealisticFileKeepsEveryOtherByte) {
    const std::string eol = GetParam();
    PutFile(WithLineEnd(kRealistic, eol));
    ASSERT_TRUE(Write("", "Number", "5"));
    ASSERT_TRUE(Write("", "Cycle", "60000"));
    ASSERT_TRUE(Write("SCREEN SAVER.OTHER", "X", "1"));
    ASSERT_TRUE(Write("new", "k", "v"));
    const char expected[] =
        "; settings of the savers\n"
        "[boot]\n"
        "shell = progman.exe  \n"
        "\n"
        "[]\n"
        "Type=1\n"
        "; keep this comment\n"
        "Number = 5\n"
        "Cycle=60000\n"
        "\n"
        "[Screen Saver.Other]\n"
        "Password=\n"
        "X=1\n"
        "[new]\n"
        "k=v\n";
    EXPECT_EQ(FileBytes(), WithLineEnd(expected, eol));
    EXPECT_EQ(ReadString("boot", "shell"), "progman.exe");
}

INSTANTIATE_TEST_SUITE_P(Endings, LineEndTest, ::testing::Values("\r\n", "\n", "\r"));

TEST_F(WriteTest, AddedLinesTakeTheEndingOfTheFirstLine) {
    PutFile("[]\nA=1\r\nB=2\r");
    ASSERT_TRUE(Write("", "C", "3"));
    EXPECT_EQ(FileBytes(), "[]\nA=1\r\nB=2\rC=3\n");
}

TEST_F(WriteTest, LastLineWithoutEndGetsOneBeforeTheNewLine) {
    PutFile("[]\r\nA=1");
    ASSERT_TRUE(Write("", "B", "2"));
    EXPECT_EQ(FileBytes(), "[]\r\nA=1\r\nB=2\r\n");
    PutFile("[x]");
    ASSERT_TRUE(Write("", "B", "2"));
    EXPECT_EQ(FileBytes(), "[x]\r\n[]\r\nB=2\r\n");
}

TEST_F(WriteTest, ChangedValueKeepsTheSpellingAndSpacingOfItsLine) {
    PutFile("[]\r\n  SIZE  =  1   \r\n");
    ASSERT_TRUE(Write("", "Size", "2"));
    EXPECT_EQ(FileBytes(), "[]\r\n  SIZE  =  2\r\n");
}

TEST_F(WriteTest, NewKeyGoesAfterTheLastKeyOfItsSection) {
    PutFile("[]\r\nA=1\r\n; about b\r\n\r\n[b]\r\n");
    ASSERT_TRUE(Write("", "New", "2"));
    ASSERT_TRUE(Write("b", "First", "3"));
    EXPECT_EQ(FileBytes(), "[]\r\nA=1\r\nNew=2\r\n; about b\r\n\r\n[b]\r\nFirst=3\r\n");
}

TEST_F(WriteTest, KeysAboveTheFirstHeaderStayAndTheEmptySectionIsItsOwn) {
    PutFile("Key=1\r\n[x]\r\nOther=2\r\n");
    ASSERT_TRUE(Write("", "Key", "3"));
    EXPECT_EQ(FileBytes(), "Key=1\r\n[x]\r\nOther=2\r\n[]\r\nKey=3\r\n");
}

TEST_F(WriteTest, FirstOfDuplicatesIsTheOneWritten) {
    PutFile("[]\r\nA=1\r\nA=2\r\n[]\r\nB=3\r\n");
    ASSERT_TRUE(Write("", "A", "9"));
    ASSERT_TRUE(Write("", "B", "4"));
    EXPECT_EQ(FileBytes(), "[]\r\nA=9\r\nA=2\r\nB=4\r\n[]\r\nB=3\r\n");
}

TEST_F(WriteTest, KeysThatMustNotCollideStaySeparate) {
    const char* keys[] = {"Size",        "\x83\x54\x83\x43\x83\x59", "Type", "Type Speed", "Clear",
                          "Clear Screen"};
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 6; ++i) {
            ASSERT_TRUE(Write("", keys[i], std::to_string(10 * round + i).c_str()));
        }
    }
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(ReadString("", keys[i]), std::to_string(10 + i)) << keys[i];
    }
    EXPECT_EQ(FileBytes(),
              "[]\r\nSize=10\r\n\x83\x54\x83\x43\x83\x59=11\r\nType=12\r\nType Speed=13\r\n"
              "Clear=14\r\nClear Screen=15\r\n");
}

TEST_F(WriteTest, EmptyValueIsStoredAndReadsAsZero) {
    ASSERT_TRUE(Write("", "Key", ""));
    EXPECT_EQ(FileBytes(), "[]\r\nKey=\r\n");
    EXPECT_EQ(ReadString("", "Key"), "");
    EXPECT_EQ(GetPrivateProfileIntA("", "Key", 7, "control.ini"), 0u);
}

TEST_F(WriteTest, SameValueLeavesTheFileUntouched) {
    PutFile("[]\r\nKey=1\r\n");
    struct stat before {};
    ASSERT_EQ(stat(FilePath().c_str(), &before), 0);
    ASSERT_TRUE(Write("", "key", "1"));
    struct stat after {};
    ASSERT_EQ(stat(FilePath().c_str(), &after), 0);
    EXPECT_EQ(before.st_ino, after.st_ino);
}

TEST_F(WriteTest, NullValueDeletesEveryLineOfTheKey) {
    PutFile("[]\r\nA=1\r\nB=2\r\na=3\r\n[x]\r\nA=4\r\n");
    ASSERT_TRUE(Write("", "A", nullptr));
    EXPECT_EQ(FileBytes(), "[]\r\nB=2\r\n[x]\r\nA=4\r\n");
    EXPECT_EQ(ReadString("", "A"), "(none)");
    ASSERT_TRUE(Write("", "Missing", nullptr));
    EXPECT_EQ(FileBytes(), "[]\r\nB=2\r\n[x]\r\nA=4\r\n");
}

TEST_F(WriteTest, NullKeyDeletesTheSectionWithAllItsLines) {
    PutFile("top\r\n[a]\r\nx=1\r\n; note\r\n[b]\r\ny=2\r\n[A]\r\nz=3\r\n");
    ASSERT_TRUE(Write("a", nullptr, nullptr));
    EXPECT_EQ(FileBytes(), "top\r\n[b]\r\ny=2\r\n");
}

TEST_F(WriteTest, DeletingFromNoFileCreatesNone) {
    EXPECT_TRUE(Write("", "Key", nullptr));
    EXPECT_TRUE(Write("", nullptr, nullptr));
    EXPECT_FALSE(std::filesystem::exists(FilePath()));
}

TEST_F(WriteTest, NullSectionFailsExceptForTheFlushForm) {
    EXPECT_FALSE(Write(nullptr, "Key", "1"));
    EXPECT_FALSE(Write(nullptr, nullptr, "1"));
    EXPECT_TRUE(Write(nullptr, nullptr, nullptr));
    EXPECT_FALSE(std::filesystem::exists(FilePath()));
}

struct RefusedCase {
    const char* section;
    const char* key;
    const char* value;
};

TEST_F(WriteTest, NamesAndValuesThatWouldChangeOtherLinesAreRefused) {
    const RefusedCase cases[] = {
        {"", "Key", "one\r\nInjected=1"},
        {"", "Key", "cr\rhere"},
        {"", "Ke\ny", "1"},
        {"", "a=b", "1"},
        {"", "[x]", "1"},
        {"", " ;comment", "1"},
        {"a]b", "Key", "1"},
        {"a\nb", "Key", "1"},
    };
    PutFile("[]\r\nKey=0\r\n");
    for (const RefusedCase& c : cases) {
        EXPECT_FALSE(Write(c.section, c.key, c.value)) << c.key << " " << c.value;
        EXPECT_EQ(FileBytes(), "[]\r\nKey=0\r\n");
    }
}

}  // namespace
