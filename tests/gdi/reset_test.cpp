// After the test reset, the object table is as a new process finds it: the objects made
// before are gone, handles are given out from the start again, and the stock objects keep
// their handles, as the system's do in every process.
#include <gtest/gtest.h>

#include "platform/test_api.h"
#include "win32.h"

namespace {

TEST(GdiReset, ObjectsMadeBeforeAreGoneAndHandlesStartAgain) {
    plat::test::Reset();
    HBRUSH first = CreateSolidBrush(RGB(255, 0, 0));
    HFONT font =
        CreateFontA(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
    HDC memory = CreateCompatibleDC(nullptr);
    ASSERT_EQ(GetObjectType(first), static_cast<DWORD>(OBJ_BRUSH));
    ASSERT_EQ(GetObjectType(font), static_cast<DWORD>(OBJ_FONT));
    ASSERT_EQ(GetObjectType(memory), static_cast<DWORD>(OBJ_MEMDC));
    plat::test::Reset();
    EXPECT_EQ(GetObjectType(first), 0u);
    EXPECT_EQ(GetObjectType(font), 0u);
    EXPECT_EQ(GetObjectType(memory), 0u);
    EXPECT_EQ(CreateSolidBrush(RGB(0, 0, 255)), first);
}

TEST(GdiReset, StockObjectsKeepTheirHandles) {
    plat::test::Reset();
    const HGDIOBJ brush = GetStockObject(BLACK_BRUSH);
    const HGDIOBJ font = GetStockObject(SYSTEM_FONT);
    plat::test::Reset();
    EXPECT_EQ(GetObjectType(brush), static_cast<DWORD>(OBJ_BRUSH));
    EXPECT_EQ(GetObjectType(font), static_cast<DWORD>(OBJ_FONT));
    EXPECT_EQ(GetStockObject(BLACK_BRUSH), brush);
    EXPECT_EQ(GetStockObject(SYSTEM_FONT), font);
}

}  // namespace
