// ReadScriptLine on small files: line ends, the end of the file, and lines longer than the
// buffer.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/test_api.h"
#include "script_engine.h"
#include "windows_directory.h"

namespace {

struct Line {
    INT result;
    std::string text;

    bool operator==(const Line&) const = default;
};

void PrintTo(const Line& line, std::ostream* os) {
    *os << line.result << " \"" << line.text << "\" (" << line.text.size() << " bytes)";
}

class ScriptReaderTest : public ::testing::Test {
  protected:
    void SetUp() override { plat::test::Reset(); }
    void TearDown() override {
        if (file_ != 0 && file_ != HFILE_ERROR) {
            _lclose(file_);
        }
    }

    void Open(const std::string& bytes) {
        const std::string path = windir_.Path() + "/script.txt";
        std::ofstream(path, std::ios::binary) << bytes;
        file_ = _lopen(path.c_str(), OF_READ);
        ASSERT_NE(file_, HFILE_ERROR);
    }

    Line Next() {
        std::string guarded(kLineBufferSize + 16, '\x7F');
        const INT result = ReadScriptLine(file_, guarded.data());
        // Nothing lands beyond the line buffer.
        EXPECT_EQ(guarded.substr(kLineBufferSize), std::string(16, '\x7F'));
        return {result, std::string(guarded.c_str())};
    }

    std::vector<Line> Lines(int count) {
        std::vector<Line> lines;
        for (int i = 0; i < count; ++i) {
            lines.push_back(Next());
        }
        return lines;
    }

    LONG Position() { return _llseek(file_, 0, FILE_CURRENT); }

    support::TemporaryWindowsDirectory windir_;
    HFILE file_ = 0;
};

TEST_F(ScriptReaderTest, LineEndsOfEveryKind) {
    Open("one\r\ntwo\nthree\rXfour\n\n");
    EXPECT_EQ(Lines(6), (std::vector<Line>{
                            {1, "one"}, {1, "two"}, {1, "three"}, {1, "four"}, {1, ""}, {0, ""}}));
}

TEST_F(ScriptReaderTest, CarriageReturnAloneDropsTheNextByte) {
    Open("!AB\r!CD\r!EF\r");
    EXPECT_EQ(Lines(4), (std::vector<Line>{{1, "!AB"}, {1, "CD"}, {1, "EF"}, {0, ""}}));
}

TEST_F(ScriptReaderTest, CarriageReturnAtTheVeryEndStillEndsItsLine) {
    Open("last\r");
    EXPECT_EQ(Lines(2), (std::vector<Line>{{1, "last"}, {0, ""}}));
}

TEST_F(ScriptReaderTest, LastLineWithoutAnEndEndsTheFile) {
    Open("shown\nnot shown");
    EXPECT_EQ(Lines(3), (std::vector<Line>{{1, "shown"}, {0, "not shown"}, {0, ""}}));
}

TEST_F(ScriptReaderTest, ByteTwentySixEndsTheFileMidLine) {
    Open("first\nsec\x1aond\nthird\n");
    EXPECT_EQ(Lines(2), (std::vector<Line>{{1, "first"}, {0, "sec"}}));
    // After a rewind the file reads from its start again.
    EXPECT_EQ(_llseek(file_, 0, FILE_BEGIN), 0);
    EXPECT_EQ(Next(), (Line{1, "first"}));
}

TEST_F(ScriptReaderTest, EmptyFileEndsAtOnce) {
    Open("");
    EXPECT_EQ(Lines(2), (std::vector<Line>{{0, ""}, {0, ""}}));
}

TEST_F(ScriptReaderTest, ZeroByteEndsTheTextOfItsLine) {
    Open(std::string("ab\0cd\n\0xy\n", 10));
    EXPECT_EQ(Lines(2), (std::vector<Line>{{1, "ab"}, {1, ""}}));
}

TEST_F(ScriptReaderTest, LineOf300BytesIsSplitAfter255) {
    const std::string line(255, 'a');
    const std::string rest(45, 'b');
    Open(line + rest + "\r\nnext\r\n");
    EXPECT_EQ(Next(), (Line{1, line}));
    EXPECT_EQ(Position(), 255);
    EXPECT_EQ(Next(), (Line{1, rest}));
    EXPECT_EQ(Next(), (Line{1, "next"}));
    EXPECT_EQ(Next(), (Line{0, ""}));
}

TEST_F(ScriptReaderTest, LineOfExactly255BytesKeepsItsLineEnd) {
    const std::string line(255, 'c');
    Open(line + "\r\n" + line + "\n" + line + "\x1a");
    EXPECT_EQ(Lines(3), (std::vector<Line>{{1, line}, {1, line}, {0, line}}));
}

TEST_F(ScriptReaderTest, FileWithoutLineEndsIsReadInBoundedPieces) {
    Open(std::string(100000, 'z'));
    int pieces = 0;
    LONG before = 0;
    while (Next().result == 1) {
        ++pieces;
        const LONG now = Position();
        EXPECT_EQ(now - before, 255);
        before = now;
        ASSERT_LT(pieces, 1000);
    }
    EXPECT_EQ(pieces, 100000 / 255);
}

// The reader takes a line's bytes in one read and gives back what lies beyond the line: the
// file's position after each line is where its next line starts, as the saver's rewind and a
// byte-by-byte reading expect.
TEST_F(ScriptReaderTest, AfterEachLineTheFileStandsWhereTheNextLineStarts) {
    Open("one\r\ntwo\nthree\rXfour\n\nlast\x1atail");
    std::vector<LONG> positions;
    for (int i = 0; i < 6; ++i) {
        Next();
        positions.push_back(Position());
    }
    EXPECT_EQ(positions, (std::vector<LONG>{5, 9, 16, 21, 22, 27}));
}

TEST_F(ScriptReaderTest, ReadErrorEndsTheFile) {
    std::string buffer(kLineBufferSize, '\x7F');
    EXPECT_EQ(ReadScriptLine(12345, buffer.data()), 0);
    EXPECT_EQ(buffer[0], '\0');
}

}  // namespace
