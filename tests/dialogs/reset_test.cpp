// After the test reset, no control or dialog state comes back: a new window that gets the
// handle of a checked button, an edit with a limit or a dialog starts as new.
#include <gtest/gtest.h>

#include "dialog_driver.h"
#include "dialog_ids.h"
#include "platform/test_api.h"
#include "win32.h"

namespace {

HWND MakeTopLevel() {
    return CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr, nullptr,
                           nullptr);
}

HWND MakeControl(HWND parent, const char* className, DWORD style) {
    return CreateWindowExA(0, className, "text", WS_CHILD | WS_VISIBLE | style, 0, 0, 80, 20,
                           parent, reinterpret_cast<HMENU>(1), nullptr, nullptr);
}

TEST(DialogsReset, AButtonCheckedBeforeDoesNotComeBackChecked) {
    plat::test::Reset();
    HWND before = MakeControl(MakeTopLevel(), "Button", BS_AUTOCHECKBOX);
    SendMessageA(before, BM_SETCHECK, BST_CHECKED, 0);
    ASSERT_EQ(SendMessageA(before, BM_GETCHECK, 0, 0), BST_CHECKED);
    plat::test::Reset();
    HWND after = MakeControl(MakeTopLevel(), "Button", BS_AUTOCHECKBOX);
    ASSERT_EQ(after, before);
    EXPECT_EQ(SendMessageA(after, BM_GETCHECK, 0, 0), BST_UNCHECKED);
}

TEST(DialogsReset, AnEditsLimitAndTextDoNotComeBack) {
    plat::test::Reset();
    HWND before = MakeControl(MakeTopLevel(), "Edit", ES_AUTOHSCROLL);
    SendMessageA(before, EM_LIMITTEXT, 5, 0);
    SetWindowTextA(before, "kept");
    plat::test::Reset();
    HWND after = CreateWindowExA(0, "Edit", "", WS_CHILD | WS_VISIBLE, 0, 0, 80, 20, MakeTopLevel(),
                                 nullptr, nullptr, nullptr);
    ASSERT_EQ(after, before);
    EXPECT_EQ(SendMessageA(after, EM_GETLIMITTEXT, 0, 0), 30000);
    EXPECT_EQ(GetWindowTextLengthA(after), 0);
}

TEST(DialogsReset, AWindowWithTheHandleOfAnOpenDialogIsNoDialog) {
    plat::test::Reset();
    HWND dialog = nullptr;
    // The reset comes while the dialog is open; the quit message then ends its loop.
    dialog_test::RunDialog(IDD_LAYOUT, {[&dialog](HWND open) {
                               dialog = open;
                               plat::test::Reset();
                               PostQuitMessage(0);
                           }});
    ASSERT_NE(dialog, nullptr);
    plat::test::Reset();
    HWND window = nullptr;
    for (int i = 0; i < 64 && window != dialog; ++i) {
        window = MakeTopLevel();
    }
    ASSERT_EQ(window, dialog);
    RECT r{0, 0, 4, 8};
    EXPECT_FALSE(MapDialogRect(window, &r));
    MSG msg{window, WM_KEYDOWN, VK_RETURN, 0, 0, {0, 0}};
    EXPECT_FALSE(IsDialogMessageA(window, &msg));
}

}  // namespace
