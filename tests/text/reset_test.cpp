// After the test reset there is no caret, even for a new window with the handle of the
// window that had it.
#include <gtest/gtest.h>

#include "platform/test_api.h"
#include "win32.h"

namespace {

// A class of the test's own, registered again after each reset.
HWND MakeWindow() {
    WNDCLASSA cls{};
    cls.lpfnWndProc = DefWindowProcA;
    cls.lpszClassName = "CaretResetWindow";
    RegisterClassA(&cls);
    return CreateWindowExA(0, "CaretResetWindow", "", WS_POPUP | WS_VISIBLE, 0, 0, 40, 30, nullptr,
                           nullptr, nullptr, nullptr);
}

TEST(TextReset, TheCaretIsGone) {
    plat::test::Reset();
    HWND before = MakeWindow();
    ASSERT_TRUE(CreateCaret(before, nullptr, 2, 10));
    ASSERT_TRUE(SetCaretPos(5, 6));
    plat::test::Reset();
    HWND after = MakeWindow();
    ASSERT_EQ(after, before);
    POINT at{};
    EXPECT_FALSE(GetCaretPos(&at));
    EXPECT_FALSE(ShowCaret(after));
}

}  // namespace
