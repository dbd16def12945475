// The caret on a white window: inverted pixels, blinking every 530 ms of virtual time,
// a cumulative hide count, and following ScrollWindow.
#include <gtest/gtest.h>

#include "platform/test_api.h"
#include "win32.h"

namespace {

constexpr plat::Pixel kWhite = 0xFFFFFF;
constexpr plat::Pixel kBlack = 0x000000;

class CaretTest : public ::testing::Test {
  protected:
    void SetUp() override {
        plat::test::Reset();
        WNDCLASSA cls{};
        cls.lpfnWndProc = DefWindowProcA;
        cls.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        cls.lpszClassName = "CaretTest";
        RegisterClassA(&cls);
        window = CreateWindowExA(0, "CaretTest", "", WS_POPUP | WS_VISIBLE, 0, 0, 40, 40, nullptr,
                                 nullptr, nullptr, nullptr);
        HDC dc = GetDC(window);
        RECT all{0, 0, 40, 40};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        ReleaseDC(window, dc);
    }
    void TearDown() override { DestroyCaret(); }

    plat::Pixel At(int x, int y) const { return plat::test::ReadWindow(window).At(x, y); }

    HWND window = nullptr;
};

TEST_F(CaretTest, ShownItInvertsItsRectangle) {
    ASSERT_TRUE(CreateCaret(window, nullptr, 3, 4));
    ASSERT_TRUE(SetCaretPos(5, 6));
    EXPECT_EQ(At(5, 6), kWhite);  // a new caret is hidden
    ASSERT_TRUE(ShowCaret(window));
    EXPECT_EQ(At(5, 6), kBlack);
    EXPECT_EQ(At(7, 9), kBlack);
    EXPECT_EQ(At(8, 6), kWhite);
    EXPECT_EQ(At(5, 10), kWhite);
    ASSERT_TRUE(DestroyCaret());
    EXPECT_EQ(At(5, 6), kWhite);
    POINT p{};
    EXPECT_FALSE(GetCaretPos(&p));
}

TEST_F(CaretTest, ZeroSizeIsOnePixel) {
    ASSERT_TRUE(CreateCaret(window, nullptr, 0, 0));
    SetCaretPos(10, 10);
    ShowCaret(window);
    EXPECT_EQ(At(10, 10), kBlack);
    EXPECT_EQ(At(11, 10), kWhite);
    EXPECT_EQ(At(10, 11), kWhite);
}

TEST_F(CaretTest, BlinksAtTheBlinkTime) {
    EXPECT_EQ(GetCaretBlinkTime(), 530u);
    CreateCaret(window, nullptr, 2, 2);
    SetCaretPos(1, 1);
    ShowCaret(window);
    const std::uint64_t shown = plat::test::Now();
    plat::test::RunUntil(shown + 529);
    EXPECT_EQ(At(1, 1), kBlack);
    plat::test::RunUntil(shown + 530);
    EXPECT_EQ(At(1, 1), kWhite);
    plat::test::RunUntil(shown + 1060);
    EXPECT_EQ(At(1, 1), kBlack);
}

TEST_F(CaretTest, HidingCounts) {
    CreateCaret(window, nullptr, 2, 2);
    ShowCaret(window);
    EXPECT_EQ(At(0, 0), kBlack);
    HideCaret(window);
    HideCaret(window);
    EXPECT_EQ(At(0, 0), kWhite);
    ShowCaret(window);
    EXPECT_EQ(At(0, 0), kWhite);
    ShowCaret(window);
    EXPECT_EQ(At(0, 0), kBlack);
    EXPECT_FALSE(ShowCaret(reinterpret_cast<HWND>(static_cast<std::uintptr_t>(12345))));
}

TEST_F(CaretTest, ScrollWindowCarriesItWithTheContents) {
    CreateCaret(window, nullptr, 1, 2);
    SetCaretPos(3, 20);
    ShowCaret(window);
    ASSERT_TRUE(ScrollWindow(window, 0, -10, nullptr, nullptr));
    POINT p{};
    ASSERT_TRUE(GetCaretPos(&p));
    EXPECT_EQ(p.x, 3);
    EXPECT_EQ(p.y, 10);
    // The pixels that moved were white under the caret; the caret shows at its new place.
    EXPECT_EQ(At(3, 10), kBlack);
    EXPECT_EQ(At(3, 11), kBlack);
    EXPECT_EQ(At(3, 20), kWhite);
}

}  // namespace
