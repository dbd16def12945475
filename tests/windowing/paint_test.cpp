// Update regions, WM_PAINT and the default erase with the class brush.
#include <gtest/gtest.h>

#include "message_log.h"
#include "windowing/window_access.h"

namespace {

using namespace support;

// These tests damage a window, let it paint through RunUntilIdle or BeginPaint, and read its
// pixels and update region back. Colours tell what happened: black means the class brush erased
// the pixel, 0x123456 is a fill the test wrote itself, and white is the screen picture a new
// window still shows before its first erase. SetUp must set brush and screen before a window is
// made.
class PaintTest : public ::testing::Test {
  protected:
    void SetUp() override {
        FreshLayer(static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        plat::test::SetScreenPicture(plat::Picture(100, 100, 0xFFFFFF));
    }
};

TEST_F(PaintTest, AShownWindowIsInvalidWithEraseAndItsPaintErasesFirst) {
    HWND w = MakePopup(0, 0, 20, 10, WS_VISIBLE);
    RECT r;
    ASSERT_TRUE(GetUpdateRect(w, &r, FALSE));
    EXPECT_EQ(r.right, 20);
    EXPECT_EQ(r.bottom, 10);
    Log().clear();
    plat::test::RunUntilIdle();
    EXPECT_EQ(MessagesAmong({WM_PAINT, WM_ERASEBKGND}),
              (std::vector<UINT>{WM_PAINT, WM_ERASEBKGND}));
    EXPECT_FALSE(GetUpdateRect(w, &r, FALSE));
    // The black class brush filled the whole client area.
    plat::Picture own = plat::test::ReadWindow(w);
    EXPECT_EQ(own.At(0, 0), 0x000000u);
    EXPECT_EQ(own.At(19, 9), 0x000000u);
}

TEST_F(PaintTest, InvalidateWithoutEraseSendsNoErase) {
    HWND w = MakePopup(0, 0, 20, 10, WS_VISIBLE);
    plat::test::RunUntilIdle();
    // The first paint has already turned the window black, so a marker colour is written straight
    // into the surface; an unwanted erase would then be visible.
    std::fill(plat::windowing::WindowSurface(w)->pixels.begin(),
              plat::windowing::WindowSurface(w)->pixels.end(), 0x123456);
    RECT part{2, 2, 5, 5};
    InvalidateRect(w, &part, FALSE);
    Log().clear();
    plat::test::RunUntilIdle();
    EXPECT_EQ(MessagesAmong({WM_PAINT, WM_ERASEBKGND}), std::vector<UINT>{WM_PAINT});
    EXPECT_EQ(plat::test::ReadWindow(w).At(3, 3), 0x123456u);
}

TEST_F(PaintTest, TheEraseFillsOnlyTheUpdateRegion) {
    HWND w = MakePopup(0, 0, 20, 10, WS_VISIBLE);
    plat::test::RunUntilIdle();
    std::fill(plat::windowing::WindowSurface(w)->pixels.begin(),
              plat::windowing::WindowSurface(w)->pixels.end(), 0x123456);
    RECT part{2, 2, 5, 5};
    InvalidateRect(w, &part, TRUE);
    plat::test::RunUntilIdle();
    plat::Picture own = plat::test::ReadWindow(w);
    // Right and bottom edges are exclusive: the rectangle 2, 2, 5, 5 covers pixels 2 to 4, so (4,
    // 4) is erased and (5, 5) is not.
    EXPECT_EQ(own.At(2, 2), 0x000000u);
    EXPECT_EQ(own.At(4, 4), 0x000000u);
    EXPECT_EQ(own.At(5, 5), 0x123456u);
    EXPECT_EQ(own.At(1, 2), 0x123456u);
}

TEST_F(PaintTest, AnEraseAnsweredWithZeroLeavesThePixelsAndSetsFErase) {
    HWND w = MakePopup(0, 0, 20, 10, WS_VISIBLE);
    // The answer applies to WM_ERASEBKGND alone, since false is returned for other messages. Zero
    // means "not erased", which BeginPaint passes on in fErase while still validating the region.
    SetAnswer([](HWND, UINT m, WPARAM, LPARAM, LRESULT& r) {
        r = 0;
        return m == WM_ERASEBKGND;
    });
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(w, &ps);
    EXPECT_NE(dc, nullptr);
    EXPECT_TRUE(ps.fErase);
    EXPECT_EQ(ps.rcPaint.right, 20);
    EndPaint(w, &ps);
    EXPECT_EQ(plat::test::ReadWindow(w).At(0, 0), 0xFFFFFFu);  // still the screen's
    RECT r;
    EXPECT_FALSE(GetUpdateRect(w, &r, FALSE));
}

TEST_F(PaintTest, ValidateRectRemovesPartOfTheRegion) {
    HWND w = MakePopup(0, 0, 20, 10, WS_VISIBLE);
    RECT left{0, 0, 10, 10};
    // Taking columns 0 to 9 out of a 20 wide region leaves 10 to 19, hence the bounds 10 and 20.
    ValidateRect(w, &left);
    RECT r;
    ASSERT_TRUE(GetUpdateRect(w, &r, FALSE));
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.right, 20);
    ValidateRect(w, nullptr);
    EXPECT_FALSE(GetUpdateRect(w, &r, FALSE));
    MSG msg;
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE));
}

TEST_F(PaintTest, AHiddenWindowGetsNoPaint) {
    HWND w = MakePopup(0, 0, 20, 10);
    InvalidateRect(w, nullptr, TRUE);
    MSG msg;
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
}

// The answer swallows WM_PAINT without BeginPaint or ValidateRect. The region must be empty after
// that one dispatch all the same, or RunUntilIdle would find a new paint each time and never
// return.
TEST_F(PaintTest, AProcedureThatNeverValidatesIsNotPaintedForEver) {
    HWND w = MakePopup(0, 0, 20, 10, WS_VISIBLE);
    SetAnswer([](HWND, UINT m, WPARAM, LPARAM, LRESULT& r) {
        r = 0;
        return m == WM_PAINT;
    });
    EXPECT_EQ(plat::test::RunUntilIdle(), 1);
    RECT r;
    EXPECT_FALSE(GetUpdateRect(w, &r, FALSE));
}

}  // namespace
