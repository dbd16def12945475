// A run to look at: a console session script typed in white on dark blue into a 640 x 240
// window for a minute of virtual time, written as a PNG beside the test program.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/picture.h"
#include "platform/test_api.h"
#include "script_engine.h"
#include "terminal_window.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 240;

std::string ReadFixture(const std::string& name) {
    std::ifstream file(std::string(TERMINAL_FIXTURES) + "/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

TEST(TerminalLook, SessionScriptIsTypedOnItsRowsAndScrolled) {
    const std::string script = ReadFixture("session.txt");
    ASSERT_FALSE(script.empty());
    terminal_test::TerminalWindow terminal;
    ASSERT_NE(
        terminal.Create(terminal_test::kWhiteOnDarkBlue + "Scroll Speed=200\r\nType Speed=20\r\n",
                        script.c_str(), kWidth, kHeight),
        nullptr);
    plat::test::RunUntil(60000);
    const std::string picture = std::string(TERMINAL_SNAPSHOTS) + "/terminal-session.png";
    EXPECT_TRUE(plat::WritePng(picture, terminal.Pixels())) << picture;
    std::cout << "snapshot: " << picture << "\n";

    // The session is longer than the window: it has scrolled, and the text stands on the
    // bottom row from then on.
    const int h = terminal.LineHeight();
    EXPECT_EQ(textY, kHeight - h);
    int rowsWithText = 0;
    int rows = 0;
    for (int top = kHeight - 2 * h; top >= 0; top -= h, ++rows) {
        rowsWithText += terminal.Ink(RECT{0, top, kWidth, top + h}) > 0 ? 1 : 0;
    }
    // The script has two blank lines in 35; nearly every row above the bottom one shows text.
    EXPECT_GE(rowsWithText, rows - 2) << rows << " rows";
}

}  // namespace
