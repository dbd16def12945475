#include <gtest/gtest.h>

#include "dialog_driver.h"
#include "dialog_ids.h"
#include "platform/test_api.h"

namespace dialog_test {
namespace {

class DialogBoxTest : public ::testing::Test {
  protected:
    void SetUp() override { plat::test::Reset(); }
};

TEST_F(DialogBoxTest, EscapeEndsTheDialogWithCancel) {
    const DialogRun run = RunDialog(IDD_LAYOUT, {[](HWND) { plat::test::PressKey(VK_ESCAPE); }});
    EXPECT_EQ(run.result, IDCANCEL);
    EXPECT_FALSE(IsWindow(run.dialog));
}

TEST_F(DialogBoxTest, TheCloseBoxIsCancel) {
    // The frame of IDD_LAYOUT: its corner at (15, 30), 156 wide; the close box is
    // 16 x 14 at 5 pixels from the right edge and 5 from the top.
    const DialogRun run =
        RunDialog(IDD_LAYOUT, {[](HWND) { plat::test::Click(15 + 143, 30 + 11); }});
    EXPECT_EQ(run.result, IDCANCEL);
    EXPECT_EQ(ClickedIds(run), (std::vector<WORD>{IDCANCEL}));
}

TEST_F(DialogBoxTest, TheFrameFollowsTheDialogWhenItMovesAndGrows) {
    // Moved 100 right and 50 down and made 40 wider, the frame's close box is 140 further
    // right and 50 further down.
    const DialogRun run = RunDialog(IDD_LAYOUT, {[](HWND dialog) {
                                                     RECT r{};
                                                     GetWindowRect(dialog, &r);
                                                     SetWindowPos(dialog, nullptr, r.left + 100,
                                                                  r.top + 50, r.right - r.left + 40,
                                                                  r.bottom - r.top, SWP_NOZORDER);
                                                 },
                                                 [](HWND) { plat::test::Click(15 + 283, 30 + 61); },
                                                 [](HWND dialog) { EndDialog(dialog, 77); }});
    EXPECT_EQ(run.result, IDCANCEL);
}

TEST_F(DialogBoxTest, TheCaptionBarIsNoCloseBox) {
    int focusId = 0;
    const DialogRun run = RunDialog(IDD_LAYOUT, {[](HWND) { plat::test::Click(15 + 60, 30 + 11); },
                                                 [&](HWND dialog) {
                                                     focusId = GetDlgCtrlID(GetFocus());
                                                     EndDialog(dialog, 77);
                                                 }});
    EXPECT_EQ(run.result, 77);
    EXPECT_TRUE(ClickedIds(run).empty());
    EXPECT_EQ(focusId, IDC_NAME);
}

TEST_F(DialogBoxTest, TheFrameTakesTheDialogsNewTitle) {
    char before[64] = "";
    char after[64] = "";
    const DialogRun run = RunDialog(IDD_LAYOUT, {[&](HWND dialog) {
                                        HWND frame = FindWindowA("DialogFrame", nullptr);
                                        GetWindowTextA(frame, before, sizeof before);
                                        SetWindowTextA(dialog, "Renamed");
                                        GetWindowTextA(frame, after, sizeof after);
                                        EndDialog(dialog, 5);
                                    }});
    EXPECT_EQ(run.result, 5);
    EXPECT_STRNE(before, "Renamed");
    EXPECT_STREQ(after, "Renamed");
}

TEST_F(DialogBoxTest, AMissingTemplateGivesMinusOne) {
    EXPECT_EQ(DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_MISSING), nullptr,
                              nullptr, 0),
              -1);
}

TEST_F(DialogBoxTest, AControlThatCannotBeMadeGivesMinusOne) {
    bool initialized = false;
    const INT_PTR result = DialogBoxParamA(
        GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_BROKEN), nullptr,
        [](HWND, UINT message, WPARAM, LPARAM param) -> INT_PTR {
            if (message == WM_INITDIALOG) {
                *reinterpret_cast<bool*>(param) = true;
            }
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&initialized));
    EXPECT_EQ(result, -1);
    EXPECT_FALSE(initialized);
}

}  // namespace
}  // namespace dialog_test
