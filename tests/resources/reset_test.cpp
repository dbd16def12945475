// After the test reset, the icon table is as a new process finds it.
#include <gtest/gtest.h>

#include "platform/test_api.h"
#include "resources/icons.h"
#include "win32.h"

namespace {

TEST(ResourcesReset, IconsLoadedBeforeAreGoneAndHandlesStartAgain) {
    plat::test::Reset();
    const HINSTANCE program = GetModuleHandleA(nullptr);
    const HICON first = LoadIconA(program, MAKEINTRESOURCEA(100));
    const HICON second = LoadIconA(program, MAKEINTRESOURCEA(101));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(first, second);
    plat::test::Reset();
    EXPECT_EQ(plat::resources::IconFromHandle(second), nullptr);
    // The first icon that a new process loads gets the first handle, whichever it is.
    EXPECT_EQ(LoadIconA(program, MAKEINTRESOURCEA(101)), first);
}

}  // namespace
