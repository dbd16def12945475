// A dialog in the "System" font with Japanese texts, which the resource holds as UTF-16:
// the font's base units are the system's 8 x 16 (the 52 letters of its bold sans at 13
// pixels measure 231 + 182 = 413 pixels), and 8-bit texts come out in the ANSI code page.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "controls/common/controls.h"
#include "dialog_driver.h"
#include "dialog_ids.h"
#include "platform/test_api.h"

namespace dialog_test {
namespace {

// The caption that the dialog's frame draws, which it keeps as a control keeps its text.
std::u32string FrameCaption() {
    const auto* frame = dynamic_cast<const plat::controls::ControlData*>(
        plat::windowing::WindowDataOf(FindWindowA("DialogFrame", nullptr)));
    return frame != nullptr ? frame->text : U"(no frame)";
}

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

// The controls show the template's texts whatever the code page lacks: the Unicode text
// reaches them on their creation record, and so the caption reaches the frame.
TEST_F(JapaneseDialogTest, TheControlsAndTheFrameKeepTheTemplatesCharacters) {
    for (const char* codePage : {"1252", "932"}) {
        SCOPED_TRACE(codePage);
        setenv("SAVER_CODEPAGE", codePage, 1);
        plat::test::Reset();
        std::u32string label;
        std::u32string cancel;
        std::u32string caption;
        RunDialog(IDD_JAPANESE, {[&](HWND dialog) {
                      label = plat::controls::LabelText(GetDlgItem(dialog, IDC_SIZE_LABEL));
                      cancel = plat::controls::LabelText(GetDlgItem(dialog, IDCANCEL));
                      caption = FrameCaption();
                      EndDialog(dialog, 0);
                  }});
        EXPECT_EQ(label, U"サイズ");
        EXPECT_EQ(cancel, U"ｷｬﾝｾﾙ");
        EXPECT_EQ(caption, U"設定");
    }
}

}  // namespace
}  // namespace dialog_test
