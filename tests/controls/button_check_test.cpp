// BM_SETCHECK with any value: a state beyond a button's last one is taken as the last, as the
// peer does (the conformance cases dialog/checkdlgbutton-* show it for the two-state kinds).
#include <gtest/gtest.h>

#include <string>

#include "win32.h"

namespace {

struct CheckCase {
    DWORD type;
    WPARAM set;
    LRESULT shown;
};

TEST(ButtonCheck, AStateBeyondTheLastIsTheLast) {
    const CheckCase cases[] = {
        {BS_AUTOCHECKBOX, BST_UNCHECKED, BST_UNCHECKED},
        {BS_AUTOCHECKBOX, BST_CHECKED, BST_CHECKED},
        {BS_AUTOCHECKBOX, BST_INDETERMINATE, BST_CHECKED},
        {BS_AUTOCHECKBOX, 7, BST_CHECKED},
        {BS_AUTOCHECKBOX, static_cast<WPARAM>(-1), BST_CHECKED},
        {BS_CHECKBOX, 3, BST_CHECKED},
        {BS_AUTORADIOBUTTON, BST_INDETERMINATE, BST_CHECKED},
        {BS_RADIOBUTTON, 7, BST_CHECKED},
        {BS_AUTO3STATE, BST_INDETERMINATE, BST_INDETERMINATE},
        {BS_AUTO3STATE, 7, BST_INDETERMINATE},
        {BS_3STATE, 3, BST_INDETERMINATE},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + " set " + std::to_string(c.set));
        HWND button = CreateWindowExA(0, "Button", "Go", WS_POPUP | c.type, 0, 0, 60, 20, nullptr,
                                      nullptr, nullptr, nullptr);
        ASSERT_NE(button, nullptr);
        SendMessageA(button, BM_SETCHECK, c.set, 0);
        EXPECT_EQ(SendMessageA(button, BM_GETCHECK, 0, 0), c.shown);
        DestroyWindow(button);
    }
}

}  // namespace
