// The terminal saver window on the layer: the line, type and prompt timers on small scripts,
// where the text lands, the scroll at the bottom, the start over at the end of the file, the
// caret's shapes, a file that cannot be read and the settings written back on destruction.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/test_api.h"
#include "script_engine.h"
#include "terminal_settings.h"
#include "terminal_window.h"

namespace {

using terminal_test::kWhiteOnDarkBlue;

constexpr int kWidth = 320;
constexpr int kHeight = 240;

RECT Box(LONG left, LONG top, LONG right, LONG bottom) {
    return RECT{left, top, right, bottom};
}

void ExpectBox(const RECT& seen, const RECT& expected, const char* what) {
    EXPECT_EQ(seen.left, expected.left) << what;
    EXPECT_EQ(seen.top, expected.top) << what;
    EXPECT_EQ(seen.right, expected.right) << what;
    EXPECT_EQ(seen.bottom, expected.bottom) << what;
}

void ExpectTextAt(INT x, INT y) {
    EXPECT_EQ(textX, x);
    EXPECT_EQ(textY, y);
}

class SaverWindowTest : public ::testing::Test {
  protected:
    // The saver window with a script in white on dark blue; the caret is hidden so that only
    // the text differs from the background.
    void Start(const char* script, const std::string& settings = "", int width = kWidth,
               int height = kHeight) {
        ASSERT_NE(terminal_.Create(kWhiteOnDarkBlue + settings, script, width, height), nullptr);
        HideCaret(terminal_.Window());
        h_ = terminal_.LineHeight();
        ASSERT_GT(h_, 0);
    }

    int Ink(const RECT& area) const { return terminal_.Ink(area); }
    int Width(const char* text) const { return terminal_.Extent(text).cx; }

    terminal_test::TerminalWindow terminal_;
    int h_ = 0;
};

TEST_F(SaverWindowTest, ThreeLineFileStepByStep) {
    Start("!A>\r\n?B>\r\ncd\r\n");
    EXPECT_EQ(typingState, kAwaitLine);
    EXPECT_EQ(terminal_.InkBox().right, 0) << "nothing before the first tick";

    terminal_.Tick(kLineTimer);
    EXPECT_GT(Ink(Box(0, 0, Width("A>"), h_)), 0) << "A> at once at (0, 0)";
    EXPECT_EQ(Ink(Box(0, h_, kWidth, kHeight)), 0);
    ExpectTextAt(0, h_);

    // Ticks of the other timers do nothing while a line is awaited.
    const plat::Picture afterFirst = terminal_.Pixels();
    terminal_.Tick(kTypeTimer);
    terminal_.Tick(kPromptTimer);
    EXPECT_EQ(terminal_.Pixels().pixels, afterFirst.pixels);
    EXPECT_EQ(typingState, kAwaitLine);

    terminal_.Tick(kLineTimer);
    const int promptWidth = Width("B>");
    EXPECT_GT(Ink(Box(0, h_, promptWidth, 2 * h_)), 0) << "B> at once at the second row";
    ExpectTextAt(promptWidth, h_);
    EXPECT_EQ(typingState, kPromptWait);

    // The pause ends only with the prompt timer.
    terminal_.Tick(kLineTimer);
    terminal_.Tick(kTypeTimer);
    EXPECT_EQ(typingState, kPromptWait);
    terminal_.Tick(kPromptTimer);
    EXPECT_EQ(typingState, kAwaitLine);

    const plat::Picture beforeTyping = terminal_.Pixels();
    terminal_.Tick(kLineTimer);
    EXPECT_EQ(typingState, kTyping);
    EXPECT_EQ(terminal_.Pixels().pixels, beforeTyping.pixels) << "the typed line starts later";

    terminal_.Tick(kTypeTimer);
    EXPECT_GT(Ink(Box(promptWidth, h_, promptWidth + Width("c"), 2 * h_)), 0)
        << "c right after B> on the same row";
    ExpectTextAt(promptWidth + Width("c"), h_);
    EXPECT_EQ(typingState, kTyping);

    terminal_.Tick(kTypeTimer);
    EXPECT_GT(Ink(Box(promptWidth + Width("c"), h_, promptWidth + Width("cd"), 2 * h_)), 0);
    ExpectTextAt(0, 2 * h_);
    EXPECT_EQ(typingState, kAwaitLine);
    EXPECT_EQ(Ink(Box(0, 2 * h_, kWidth, kHeight)), 0);

    // The end of the file: nothing is drawn, and the next tick begins again.
    const plat::Picture atEnd = terminal_.Pixels();
    terminal_.Tick(kLineTimer);
    EXPECT_EQ(terminal_.Pixels().pixels, atEnd.pixels);
    ExpectTextAt(0, 2 * h_);
    terminal_.Tick(kLineTimer);
    EXPECT_GT(Ink(Box(0, 2 * h_, Width("A>"), 3 * h_)), 0) << "A> again, on the third row";
    ExpectTextAt(0, 3 * h_);
}

TEST_F(SaverWindowTest, TimersDriveTheSameSteps) {
    // Periods whose ticks never coincide within the run.
    Start("!A>\r\n?B>\r\ncd\r\n", "Scroll Speed=1000\r\nType Speed=70\r\nPrompt Wait=450\r\n");
    plat::test::RunUntil(1005);
    ExpectTextAt(0, h_);
    plat::test::RunUntil(2005);
    EXPECT_EQ(typingState, kPromptWait);
    plat::test::RunUntil(2255);
    EXPECT_EQ(typingState, kAwaitLine);
    plat::test::RunUntil(3005);
    EXPECT_EQ(typingState, kTyping);
    ExpectTextAt(Width("B>"), h_);
    plat::test::RunUntil(3015);
    ExpectTextAt(Width("B>") + Width("c"), h_);
    plat::test::RunUntil(3085);
    ExpectTextAt(0, 2 * h_);
    EXPECT_EQ(typingState, kAwaitLine);
    plat::test::RunUntil(5005);
    ExpectTextAt(0, 3 * h_);
}

TEST_F(SaverWindowTest, LastLineWithoutAnEndIsNeverShown) {
    Start("!A\r\n!BBBBBBBB");
    terminal_.Tick(kLineTimer);
    terminal_.Tick(kLineTimer);
    EXPECT_EQ(Ink(Box(0, h_, kWidth, kHeight)), 0);
    ExpectTextAt(0, h_);
    terminal_.Tick(kLineTimer);
    ExpectTextAt(0, 2 * h_);
    EXPECT_EQ(Ink(Box(Width("A") + 1, 0, kWidth, kHeight)), 0) << "only A was ever drawn";
}

TEST_F(SaverWindowTest, ByteTwentySixEndsTheFileAndItsLineIsNotShown) {
    Start(
        "!A\r\n!BB\x1a"
        "BB\r\n!CCCC\r\n");
    terminal_.Tick(kLineTimer);
    terminal_.Tick(kLineTimer);
    ExpectTextAt(0, h_);
    terminal_.Tick(kLineTimer);
    ExpectTextAt(0, 2 * h_);
    EXPECT_EQ(Ink(Box(Width("A") + 1, 0, kWidth, kHeight)), 0) << "only A was ever drawn";
}

TEST_F(SaverWindowTest, CarriageReturnsAloneLoseTheFirstByteOfTheNextLine) {
    // The "!" of the second line is dropped: it becomes a typed line.
    Start("!AB\r!CD\r");
    terminal_.Tick(kLineTimer);
    EXPECT_STREQ(lineBuffer, "!AB");
    terminal_.Tick(kLineTimer);
    EXPECT_STREQ(lineBuffer, "CD");
    EXPECT_EQ(typingState, kTyping);
}

TEST_F(SaverWindowTest, EmptyFileShowsNothing) {
    Start("");
    for (int tick = 0; tick < 3; ++tick) {
        terminal_.Tick(kLineTimer);
        EXPECT_FALSE(GetUpdateRect(terminal_.Window(), nullptr, FALSE)) << "tick " << tick;
        terminal_.Settle();
    }
    EXPECT_EQ(terminal_.InkBox().right, 0);
    ExpectTextAt(0, 0);
}

TEST_F(SaverWindowTest, EmptyFileWithClearScreenErasesAtEveryTick) {
    Start("", "Clear Screen=1\r\n");
    HBRUSH red = CreateSolidBrush(RGB(0xFF, 0, 0));
    for (int tick = 0; tick < 3; ++tick) {
        HDC dc = GetDC(terminal_.Window());
        const RECT mark = Box(10, 10, 60, 40);
        FillRect(dc, &mark, red);
        ReleaseDC(terminal_.Window(), dc);
        terminal_.Tick(kLineTimer);
        RECT update{};
        ASSERT_TRUE(GetUpdateRect(terminal_.Window(), &update, FALSE)) << "tick " << tick;
        ExpectBox(update, Box(0, 0, kWidth, kHeight), "the whole window is to be erased");
        terminal_.Settle();
        EXPECT_EQ(terminal_.InkBox().right, 0) << "tick " << tick;
    }
    DeleteObject(red);
}

TEST_F(SaverWindowTest, ClearScreenStartsOverAtTheTopLeft) {
    Start("!A\r\n!B\r\n", "Clear Screen=1\r\n");
    terminal_.Tick(kLineTimer);
    terminal_.Tick(kLineTimer);
    ExpectTextAt(0, 2 * h_);
    terminal_.Tick(kLineTimer);
    ExpectTextAt(0, 0);
    terminal_.Settle();
    EXPECT_EQ(terminal_.InkBox().right, 0);
    terminal_.Tick(kLineTimer);
    EXPECT_GT(Ink(Box(0, 0, Width("A"), h_)), 0);
    ExpectTextAt(0, h_);
}

TEST_F(SaverWindowTest, OutputOrPromptMarkAloneDrawsNothing) {
    Start("!\r\n?\r\n");
    terminal_.Tick(kLineTimer);
    ExpectTextAt(0, h_);
    EXPECT_EQ(typingState, kAwaitLine);
    terminal_.Tick(kLineTimer);
    ExpectTextAt(0, h_);
    EXPECT_EQ(typingState, kPromptWait);
    EXPECT_EQ(terminal_.InkBox().right, 0);
}

TEST_F(SaverWindowTest, BlankLineMovesToTheNextRow) {
    Start("\r\n\n!A\r\n");
    terminal_.Tick(kLineTimer);
    terminal_.Tick(kLineTimer);
    ExpectTextAt(0, 2 * h_);
    terminal_.Tick(kLineTimer);
    EXPECT_GT(Ink(Box(0, 2 * h_, Width("A"), 3 * h_)), 0);
}

TEST_F(SaverWindowTest, LineWiderThanTheWindowIsCutAndTypedByteByByte) {
    const int narrow = 40;
    const std::string line(20, 'W');
    Start((line + "\r\n").c_str(), "", narrow, kHeight);
    terminal_.Tick(kLineTimer);
    int ticks = 0;
    while (typingState == kTyping && ticks < 100) {
        terminal_.Tick(kTypeTimer);
        ++ticks;
        if (typingState == kTyping) {
            EXPECT_EQ(textY, 0) << "no wrap after " << ticks << " bytes";
        }
    }
    EXPECT_EQ(ticks, 20);
    EXPECT_GT(Width(line.c_str()), narrow);
    EXPECT_GT(Ink(Box(0, 0, narrow, h_)), 0);
    ExpectTextAt(0, h_);
}

TEST_F(SaverWindowTest, ExactMultipleOfTheLineHeightLeavesOneEmptyLineAfterTheFirstScroll) {
    Start(nullptr);
    const int h = h_;
    terminal_.Destroy();
    Start("!A\r\n!BBBB\r\n!CCCCCCCC\r\n", "", kWidth, 3 * h);
    ASSERT_EQ(h_, h);
    terminal_.Tick(kLineTimer);
    ExpectTextAt(0, h);
    terminal_.Tick(kLineTimer);
    // The new line's top reached H - h: the window moved up by one line.
    ExpectTextAt(0, 2 * h);
    terminal_.Settle();
    EXPECT_GT(Ink(Box(Width("A") + 1, 0, Width("BBBB"), h)), 0) << "BBBB on the first row";
    EXPECT_EQ(Ink(Box(0, h, kWidth, 3 * h)), 0) << "an empty line above the bottom line";
    terminal_.Tick(kLineTimer);
    terminal_.Settle();
    EXPECT_GT(Ink(Box(Width("BBBB") + 1, h, Width("CCCCCCCC"), 2 * h)), 0)
        << "CCCCCCCC moved up to the second row";
    EXPECT_EQ(Ink(Box(0, 2 * h, kWidth, 3 * h)), 0);
    ExpectTextAt(0, 2 * h);
}

TEST_F(SaverWindowTest, WindowOfAnotherHeightScrollsToItsLastFullRow) {
    Start(nullptr);
    const int h = h_;
    terminal_.Destroy();
    const int height = 3 * h + 5;
    Start("!A\r\n!B\r\n!C\r\n", "", kWidth, height);
    terminal_.Tick(kLineTimer);
    terminal_.Tick(kLineTimer);
    ExpectTextAt(0, 2 * h);
    terminal_.Tick(kLineTimer);
    ExpectTextAt(0, height - h);
    terminal_.Settle();
    EXPECT_EQ(Ink(Box(0, height - h, kWidth, height)), 0) << "the strip uncovered is erased";
}

TEST_F(SaverWindowTest, BlackOnBlackByDefault) {
    ASSERT_NE(terminal_.Create("", "!XYZ\r\nabc\r\n", kWidth, kHeight), nullptr);
    HideCaret(terminal_.Window());
    terminal_.Tick(kLineTimer);
    terminal_.Tick(kLineTimer);
    for (int i = 0; i < 3; ++i) {
        terminal_.Tick(kTypeTimer);
    }
    ExpectTextAt(0, 2 * terminal_.LineHeight());
    for (plat::Pixel pixel : terminal_.Pixels().pixels) {
        ASSERT_EQ(pixel, 0u);
    }
}

struct CaretCase {
    const char* name;
    const char* settings;
    // The caret's box at the text position (0, 0); a negative extent takes the border size.
    int width;
    int height;
    int top;
};

void PrintTo(const CaretCase& c, std::ostream* os) {
    *os << c.name;
}

class CaretShapes : public ::testing::TestWithParam<CaretCase> {};

TEST_P(CaretShapes, CaretIsDrawnWithItsShape) {
    const CaretCase& c = GetParam();
    terminal_test::TerminalWindow terminal;
    ASSERT_NE(terminal.Create(kWhiteOnDarkBlue + c.settings, nullptr, kWidth, kHeight), nullptr);
    const int width = c.width > 0 ? c.width : GetSystemMetrics(SM_CXBORDER);
    const int height = c.height > 0 ? c.height : GetSystemMetrics(SM_CYBORDER);
    ExpectBox(terminal.InkBox(), Box(0, c.top, width, c.top + height), c.name);
    EXPECT_EQ(caretOffset, c.top);
    EXPECT_EQ(typingState, kIdle);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CaretShapes,
    ::testing::Values(CaretCase{"vertical line", "Font Height=16\r\nCaret Style=0\r\n", 1, 16, 0},
                      CaretCase{"horizontal line", "Font Height=16\r\nCaret Style=1\r\n", 12, 1,
                                15},
                      CaretCase{"block", "Font Height=16\r\nCaret Style=2\r\n", 12, 16, 0},
                      CaretCase{"height 0", "Caret Style=0\r\n", 1, 0, 0},
                      CaretCase{"height 0 block", "Caret Style=2\r\n", 0, 0, 0},
                      // lfHeight +12: (-3 * 12) / 4 = -9 wide, passed as computed.
                      CaretCase{"positive lfHeight block",
                                "Font Height=4294967284\r\nCaret Style=2\r\n", -9, 12, 0},
                      CaretCase{"other style", "Font Height=16\r\nCaret Style=5\r\n", 0, 0, 0}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& ch : name) {
            ch = ch == ' ' ? '_' : ch;
        }
        return name;
    });

TEST(CaretShape, HorizontalLineOfAPositiveHeightSitsAboveTheText) {
    terminal_test::TerminalWindow terminal;
    ASSERT_NE(terminal.Create(kWhiteOnDarkBlue + "Font Height=4294967284\r\nCaret Style=1\r\n",
                              nullptr, kWidth, kHeight),
              nullptr);
    // -lfHeight - 1 for lfHeight +12.
    EXPECT_EQ(caretOffset, -13);
    EXPECT_EQ(terminal.InkBox().right, 0) << "the caret lies above the window";
}

struct BadName {
    const char* what;
    std::string (*name)(const std::string& folder);
};

void PrintTo(const BadName& c, std::ostream* os) {
    *os << c.what;
}

class UnreadableScript : public ::testing::TestWithParam<BadName> {};

TEST_P(UnreadableScript, ShowsTheBackgroundAndTheCaretOnly) {
    terminal_test::TerminalWindow terminal;
    const std::string name = GetParam().name(terminal.Directory().Path());
    ASSERT_NE(terminal.Create(kWhiteOnDarkBlue + "File Name=" + name +
                                  "\r\nFont Height=16\r\nCaret Style=2\r\nScroll Speed=10\r\n",
                              nullptr, kWidth, kHeight),
              nullptr);
    EXPECT_EQ(typingState, kIdle);
    plat::test::RunUntil(5000);
    EXPECT_EQ(typingState, kIdle);
    HideCaret(terminal.Window());
    EXPECT_EQ(terminal.InkBox().right, 0) << "nothing but the background under the caret";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadableScript,
    ::testing::Values(BadName{"empty", [](const std::string&) { return std::string(); }},
                      BadName{"missing", [](const std::string& f) { return f + "/none.txt"; }},
                      BadName{"folder", [](const std::string& f) { return f; }},
                      BadName{"device",
                              [](const std::string&) { return std::string("/dev/zero"); }}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(SaverWindowDestroy, WritesBackOnlyTheKeysTheFileLacksInTheSaveOrder) {
    terminal_test::TerminalWindow terminal;
    ASSERT_NE(terminal.Create("Scroll Speed=7\r\nForeground=255\r\n", nullptr, kWidth, kHeight),
              nullptr);
    // The dialog of another process saves while the window runs.
    WritePrivateProfileStringA("", "Type Speed", "55", "control.ini");
    WritePrivateProfileStringA("", "Scroll Speed", "8", "control.ini");
    terminal.Destroy();
    EXPECT_EQ(terminal.Directory().ReadControlIni(),
              "[]\r\nScroll Speed=8\r\nForeground=255\r\nType Speed=55\r\n"
              "File Name=\r\nPrompt Wait=500\r\nFont Name=System\r\nFont Height=0\r\n"
              "Font Width=0\r\nFont Escapement=0\r\nFont Orientation=0\r\nFont Weight=400\r\n"
              "Italic Font=0\r\nFont CharSet=1\r\nFont Out Precis=0\r\nFont Clip Precis=0\r\n"
              "Font Quality=1\r\nFont Family=0\r\nBackground=0\r\nClear Screen=0\r\n"
              "Caret Style=0\r\n");
}

TEST(SaverWindowDestroy, ClosesTheScriptAndReleasesWhatItMade) {
    terminal_test::TerminalWindow terminal;
    ASSERT_NE(terminal.Create("", "!A\r\n", kWidth, kHeight), nullptr);
    const HFILE file = scriptFile;
    ASSERT_NE(file, HFILE_ERROR);
    terminal.Destroy();
    EXPECT_EQ(_lclose(file), HFILE_ERROR) << "the script was closed";
    EXPECT_EQ(textFont, nullptr);
    POINT caret{};
    EXPECT_FALSE(GetCaretPos(&caret)) << "the caret is gone";
}

}  // namespace
