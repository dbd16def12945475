#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "dialog_driver.h"
#include "dialog_ids.h"
#include "platform/test_api.h"

namespace dialog_test {
namespace {

class MessageBoxTest : public ::testing::Test {
  protected:
    void SetUp() override { plat::test::Reset(); }
};

// From inside the dialog, the way a dialog procedure warns: a box over the dialog,
// closed by the key, after which the focus is where it was.
TEST_F(MessageBoxTest, ClosesWithTheKeyAndGivesTheFocusBack) {
    int answer = 0;
    BOOL dialogDisabled = FALSE;
    HWND boxFocusParent = nullptr;
    int focusAfter = 0;
    RunDialog(IDD_LAYOUT, {[](HWND) {
                               plat::test::PressKey(VK_TAB);
                               plat::test::PressKey(VK_TAB);
                           },
                           [&](HWND dialog) {
                               plat::test::ScheduleAt(plat::test::Now() + 50, [&, dialog] {
                                   dialogDisabled = !IsWindowEnabled(dialog);
                                   boxFocusParent = GetParent(GetFocus());
                                   plat::test::PressKey(VK_RETURN);
                               });
                               answer = MessageBoxA(dialog, "Number of holes must be 1 - 10",
                                                    "Gravwell", MB_ICONWARNING);
                           },
                           [&](HWND dialog) {
                               focusAfter = GetDlgCtrlID(GetFocus());
                               EndDialog(dialog, 0);
                           }});
    EXPECT_EQ(answer, IDOK);
    EXPECT_TRUE(dialogDisabled);
    EXPECT_NE(boxFocusParent, nullptr);
    EXPECT_EQ(focusAfter, IDC_BETA);
}

// A box over a control belongs to the control's top-level window: the dialog is disabled
// while it shows and owns it.
TEST_F(MessageBoxTest, ABoxOverAControlBelongsToItsDialog) {
    HWND boxOwner = nullptr;
    BOOL dialogDisabled = FALSE;
    int answer = 0;
    RunDialog(IDD_LAYOUT, {[&](HWND dialog) {
                  plat::test::ScheduleAt(plat::test::Now() + 50, [&, dialog] {
                      boxOwner = GetWindow(GetForegroundWindow(), GW_OWNER);
                      dialogDisabled = !IsWindowEnabled(dialog);
                      plat::test::PressKey(VK_RETURN);
                  });
                  answer = MessageBoxA(GetDlgItem(dialog, IDC_NAME), "text", "caption", MB_OK);
                  EXPECT_EQ(boxOwner, dialog);
                  EndDialog(dialog, 0);
              }});
    EXPECT_EQ(answer, IDOK);
    EXPECT_TRUE(dialogDisabled);
}

TEST_F(MessageBoxTest, AnOwnerThatIsNoLongerAWindowMakesNoBox) {
    HWND stale = CreateWindowExA(0, "Static", "gone", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                 nullptr, nullptr);
    DestroyWindow(stale);
    // Should a box come up, the key closes it, so that the test ends either way.
    const auto shown = std::make_shared<HWND>(nullptr);
    plat::test::ScheduleAt(plat::test::Now() + 50, [shown] {
        *shown = GetForegroundWindow();
        plat::test::PressKey(VK_RETURN);
    });
    SetLastError(0);
    EXPECT_EQ(MessageBoxA(stale, "text", "caption", MB_OK), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
    EXPECT_EQ(*shown, nullptr);
}

TEST_F(MessageBoxTest, EscapeAnswersABoxWithOneButton) {
    int answer = 0;
    RunDialog(IDD_LAYOUT, {[&](HWND dialog) {
                  plat::test::ScheduleAt(plat::test::Now() + 50,
                                         [] { plat::test::PressKey(VK_ESCAPE); });
                  answer = MessageBoxA(dialog, "text", "caption", MB_ICONWARNING);
                  EndDialog(dialog, 0);
              }});
    EXPECT_EQ(answer, IDOK);
}

TEST_F(MessageBoxTest, TheButtonsFollowTheType) {
    int answer = 0;
    plat::test::ScheduleAt(plat::test::Now() + 50, [] { plat::test::PressKey(VK_RIGHT); });
    plat::test::ScheduleAt(plat::test::Now() + 60, [] { plat::test::PressKey(VK_RETURN); });
    answer = MessageBoxA(nullptr, "Go on?", "Question", MB_YESNO | MB_ICONQUESTION);
    EXPECT_EQ(answer, IDNO);
}

TEST_F(MessageBoxTest, LongTextIsWrappedToASensibleWidth) {
    RECT client{};
    RECT label{};
    plat::test::ScheduleAt(plat::test::Now() + 50, [&] {
        HWND box = GetForegroundWindow();
        GetClientRect(box, &client);
        for (HWND child = GetWindow(box, GW_CHILD); child != nullptr;
             child = GetWindow(child, GW_HWNDNEXT)) {
            char name[16] = {};
            GetClassNameA(child, name, sizeof name);
            if (std::string(name) == "Static") {
                GetClientRect(child, &label);
            }
        }
        plat::test::PressKey(VK_RETURN);
    });
    MessageBoxA(nullptr,
                "This text is much longer than any line of a message box may be, so that it has "
                "to be broken between its words into several lines of the box",
                "Wrap", MB_ICONWARNING);
    // Lines of at most 400 pixels, right of the 32-pixel icon, inside margins of 12.
    EXPECT_LE(client.right, 12 + 32 + 12 + 400 + 12);
    EXPECT_GE(label.bottom, 2 * 12);
    EXPECT_EQ(label.bottom % 12, 0);
}

}  // namespace
}  // namespace dialog_test
