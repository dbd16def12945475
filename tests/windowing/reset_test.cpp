// After the test reset, the program's classes are gone and the layer's own are back, with
// the atoms a new process gives them.
#include <gtest/gtest.h>

#include "platform/test_api.h"
#include "win32.h"

namespace {

ATOM RegisterMine() {
    WNDCLASSA cls{};
    cls.lpfnWndProc = DefWindowProcA;
    cls.lpszClassName = "ResetTestClass";
    return RegisterClassA(&cls);
}

TEST(CoreReset, ClassesAreThoseOfANewProcess) {
    plat::test::Reset();
    const ATOM first = RegisterMine();
    ASSERT_NE(first, 0);
    plat::test::Reset();
    WNDCLASSA found{};
    EXPECT_FALSE(GetClassInfoA(nullptr, "ResetTestClass", &found));
    EXPECT_TRUE(GetClassInfoA(nullptr, "Button", &found));
    EXPECT_EQ(RegisterMine(), first);
}

}  // namespace
