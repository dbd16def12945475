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

TEST_F(DialogBoxTest, AMissingTemplateGivesMinusOne) {
    EXPECT_EQ(DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_MISSING), nullptr,
                              nullptr, 0),
              -1);
}

}  // namespace
}  // namespace dialog_test
