// The layer's own classes exist in every program of the layer, also in one that never
// uses the dialog manager (this one).
#include <gtest/gtest.h>

#include "win32.h"

namespace {

class SystemClass : public ::testing::TestWithParam<const char*> {};

TEST_P(SystemClass, IsThereFromTheStart) {
    WNDCLASSA found{};
    ASSERT_TRUE(GetClassInfoA(nullptr, GetParam(), &found));
    EXPECT_NE(found.lpfnWndProc, nullptr);
    EXPECT_STRCASEEQ(found.lpszClassName, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Layer, SystemClass,
                         ::testing::Values("Button", "Static", "Edit", "#32770"));

TEST(SystemClassWindow, AButtonCanBeMadeWithoutTheDialogManager) {
    HWND button = CreateWindowExA(0, "Button", "Go", WS_POPUP | BS_AUTOCHECKBOX, 0, 0, 60, 20,
                                  nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(button, nullptr);
    SendMessageA(button, BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_EQ(SendMessageA(button, BM_GETCHECK, 0, 0), BST_CHECKED);
    DestroyWindow(button);
}

}  // namespace
