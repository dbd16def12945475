// A dialog in the "System" font with Japanese texts, which the resource holds as UTF-16:
// the font's base units are the system's 8 x 16 (the 52 letters of its bold sans at 13
// pixels measure 231 + 182 = 413 pixels), and 8-bit texts come out in the ANSI code page.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "dialog_driver.h"
#include "dialog_ids.h"
#include "platform/test_api.h"

namespace dialog_test {
namespace {

class JapaneseDialogTest : public ::testing::Test {
  protected:
    void SetUp() override { plat::test::Reset(); }
    // The next test starts with the default code page even where it does not reset.
    void TearDown() override {
        unsetenv("SAVER_CODEPAGE");
        plat::test::Reset();
    }

    std::string LabelText() {
        std::string label;
        RunDialog(IDD_JAPANESE, {[&](HWND dialog) {
                      char buffer[32] = {};
                      GetDlgItemTextA(dialog, IDC_SIZE_LABEL, buffer, sizeof buffer);
                      label = buffer;
                      GetDlgItemTextA(dialog, IDCANCEL, buffer, sizeof buffer);
                      label += "|";
                      label += buffer;
                      EndDialog(dialog, 0);
                  }});
        return label;
    }
};

TEST_F(JapaneseDialogTest, TheSystemFontHasTheSystemsBaseUnits) {
    EXPECT_EQ(GetDialogBaseUnits(), MAKELONG(8, 16));
    RECT client{};
    RunDialog(IDD_JAPANESE, {[&](HWND dialog) {
                  GetClientRect(dialog, &client);
                  EndDialog(dialog, 0);
              }});
    EXPECT_EQ(client.right, 194);   // 97 * 8 / 4
    EXPECT_EQ(client.bottom, 132);  // 66 * 16 / 8
}

TEST_F(JapaneseDialogTest, TextsComeOutInShiftJisOnAJapaneseSystem) {
    setenv("SAVER_CODEPAGE", "932", 1);
    plat::test::Reset();
    EXPECT_EQ(LabelText(), "\x83\x54\x83\x43\x83\x59|\xb7\xac\xdd\xbe\xd9");
}

TEST_F(JapaneseDialogTest, TextsTheCodePageLacksComeOutAsQuestionMarks) {
    EXPECT_EQ(LabelText(), "???|?????");
}

}  // namespace
}  // namespace dialog_test
