// ScrollWindow on a window: the move, the update region it adds (client coordinates, with
// erasing), what the uncovered strip shows after the window has handled its messages, and
// the caret's hooks.
#include <vector>

#include "window_fixture.h"
#include "windowing/window_access.h"

namespace {

using gdi_tests::WindowTest;
using support::Map;

// The tests scroll a 6 by 5 window whose 30 pixels each hold a different letter, so the origin of
// a moved pixel can be read off the result. Pixels gives the window's content as such a map, and
// Update draws the update region with # for invalid pixels. Most tests check both after one
// ScrollWindow call; others follow a child window or the caret hooks.
const Map kPicture = {"ABCDEF", "GHIJKL", "MNOPQR", "STUVWX", "YZabcd"};
const Map kNothing = {"......", "......", "......", "......", "......"};

TEST_F(WindowTest, ScrollWindowMovesTheRectangleAndInvalidatesWhatItUncovers) {
    HWND window = MakeWindow(20, 30, 6, 5, 0, kPicture);
    const RECT block{1, 1, 4, 4};
    EXPECT_TRUE(ScrollWindow(window, 2, -1, &block, nullptr));
    EXPECT_EQ(Pixels(window), (Map{"ABCHIJ", "GHINOP", "MNOTUV", "STUVWX", "YZabcd"}));
    // The block moves from columns 1-3, rows 1-3 to columns 3-5, rows 0-2. Only source pixels that
    // the destination does not cover become invalid: columns 1-2 in rows 1 and 2, and the whole of
    // row 3.
    EXPECT_EQ(Update(window, 6, 5), (Map{"......", ".##...", ".##...", ".###..", "......"}));
    RECT bounds{};
    EXPECT_TRUE(GetUpdateRect(window, &bounds, FALSE));
    // GetUpdateRect gives the bounding box of the L-shaped region, so it takes in (3, 1) although
    // that pixel is valid.
    EXPECT_EQ(bounds.left, 1);
    EXPECT_EQ(bounds.top, 1);
    EXPECT_EQ(bounds.right, 4);
    EXPECT_EQ(bounds.bottom, 4);
}

TEST_F(WindowTest, TheUncoveredStripKeepsItsPixelsWhenNothingRepaintsIt) {
    HWND window = MakeWindow(0, 0, 6, 5, 0, kPicture);
    const RECT block{1, 1, 4, 4};
    ScrollWindow(window, 1, 1, &block, nullptr);
    plat::test::RunUntilIdle();  // WM_PAINT: erase without a brush, then validate
    // HIJ lands in row 2 from column 2. Row 1 and column 1 of the block were uncovered and still
    // show their old letters, as the erase had no brush to draw with.
    EXPECT_EQ(Pixels(window), (Map{"ABCDEF", "GHIJKL", "MNHIJR", "STNOPX", "YZTUVd"}));
    EXPECT_EQ(Update(window, 6, 5), kNothing);
}

TEST_F(WindowTest, ANullRectangleScrollsTheWholeClientArea) {
    HWND window = MakeWindow(0, 0, 6, 5, 0, kPicture);
    ScrollWindow(window, 0, -2, nullptr, nullptr);
    EXPECT_EQ(Pixels(window), (Map{"MNOPQR", "STUVWX", "YZabcd", "STUVWX", "YZabcd"}));
    EXPECT_EQ(Update(window, 6, 5), (Map{"......", "......", "......", "######", "######"}));
}

TEST_F(WindowTest, ScrollingTheWholeClientAreaTakesTheUpdateRegionAndChildrenAlong) {
    HWND window = MakeWindow(0, 0, 6, 5, 0, kPicture);
    HWND child = CreateWindowExA(0, "GdiWindow", "", WS_CHILD | WS_VISIBLE, 1, 1, 2, 2, window,
                                 nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(child, nullptr);
    // Damage from creating the windows is cleared, so the region tested below comes from the
    // pending part and the scroll alone.
    ValidateRect(window, nullptr);
    const RECT pending{0, 0, 2, 1};
    InvalidateRect(window, &pending, FALSE);
    ScrollWindow(window, 1, 2, nullptr, nullptr);
    // The pending part moved to (1,2)-(3,3); rows 0-1 and column 0 were uncovered.
    EXPECT_EQ(Update(window, 6, 5), (Map{"######", "######", "###...", "#.....", "#....."}));
    // GetWindowRect answers in screen coordinates, so the corner is converted back before
    // comparing: the child went from (1, 1) to (2, 3).
    RECT r{};
    GetWindowRect(child, &r);
    POINT at{r.left, r.top};
    ScreenToClient(window, &at);
    EXPECT_EQ(at.x, 2);
    EXPECT_EQ(at.y, 3);
}

TEST_F(WindowTest, ScrollingARectangleLeavesTheUpdateRegionAndChildrenInPlace) {
    HWND window = MakeWindow(0, 0, 6, 5, 0, kPicture);
    HWND child = CreateWindowExA(0, "GdiWindow", "", WS_CHILD | WS_VISIBLE, 1, 1, 2, 2, window,
                                 nullptr, GetModuleHandleA(nullptr), nullptr);
    ValidateRect(window, nullptr);
    const RECT pending{4, 4, 6, 5};
    InvalidateRect(window, &pending, FALSE);
    // This equals the client area, yet passing a rectangle at all selects the other behaviour: the
    // child stays put and the pending part does not move. Had it moved up, columns 4-5 of row 3
    // would be marked too.
    const RECT whole{0, 0, 6, 5};
    ScrollWindow(window, 0, -1, &whole, nullptr);
    EXPECT_EQ(Update(window, 6, 5), (Map{"......", "......", "......", "......", "######"}));
    RECT r{};
    GetWindowRect(child, &r);
    POINT at{r.left, r.top};
    ScreenToClient(window, &at);
    EXPECT_EQ(at.x, 1);
    EXPECT_EQ(at.y, 1);
}

TEST_F(WindowTest, ARectanglePastTheClientAreaMovesOnlyItsInsidePart) {
    HWND window = MakeWindow(0, 0, 6, 5, 0, kPicture);
    const RECT pastTheCorner{4, 3, 9, 9};
    ScrollWindow(window, -2, -1, &pastTheCorner, nullptr);
    // Columns 4-5 of rows 3-4 land at columns 2-3 of rows 2-3, outside the rectangle.
    EXPECT_EQ(Pixels(window), (Map{"ABCDEF", "GHIJKL", "MNWXQR", "STcdWX", "YZabcd"}));
    // Source and destination do not overlap here, so the whole inside part of the source is
    // uncovered.
    EXPECT_EQ(Update(window, 6, 5), (Map{"......", "......", "......", "....##", "....##"}));
}

TEST_F(WindowTest, ClipRectangleLimitsWherePixelsLand) {
    HWND window = MakeWindow(0, 0, 6, 5, 0, kPicture);
    const RECT block{1, 1, 4, 4};
    const RECT clip{0, 0, 3, 5};
    ScrollWindow(window, 1, 0, &block, &clip);
    // The clip ends before column 3, so of each moved row only the first letter lands, in column
    // 2. Column 3 keeps its old pixel and is not invalidated, because the unclipped destination
    // would have covered it.
    EXPECT_EQ(Pixels(window), (Map{"ABCDEF", "GHHJKL", "MNNPQR", "STTVWX", "YZabcd"}));
    EXPECT_EQ(Update(window, 6, 5), (Map{"......", ".#....", ".#....", ".#....", "......"}));
}

TEST_F(WindowTest, ScrollWindowOfNoWindowOrNoSize) {
    EXPECT_FALSE(ScrollWindow(reinterpret_cast<HWND>(0x4321), 1, 1, nullptr, nullptr));
    HWND empty = MakeWindow(0, 0, 0, 0);
    EXPECT_TRUE(ScrollWindow(empty, 1, 1, nullptr, nullptr));
    const RECT big{-1000000, -1000000, 1000000, 1000000};
    HWND window = MakeWindow(0, 0, 6, 5, 0, kPicture);
    // Adding these distances to the rectangle's edges would overflow an int. The expected result
    // is that nothing lands inside, so the pixels stay and the whole client area becomes invalid.
    EXPECT_TRUE(ScrollWindow(window, 0x7FFFFFFF, -0x7FFFFFFF, &big, nullptr));
    EXPECT_EQ(Pixels(window), kPicture);
    EXPECT_EQ(Update(window, 6, 5), (Map{"######", "######", "######", "######", "######"}));
}

// One record per hook call: begin tells the hook before the move from the one after it, and
// pixelAtBegin is read only in the former.
struct CaretCall {
    bool begin;
    HWND window;
    RECT scrolled;
    int dx, dy;
    char pixelAtBegin;
};
// The hook lambdas capture nothing, so they report through this list, which the test clears before
// use.
std::vector<CaretCall> caretCalls;

TEST_F(WindowTest, TheCaretHidesBeforeTheMoveAndFollowsAfter) {
    // Static storage lets the captureless hook read the handle.
    static HWND watched;
    HWND window = MakeWindow(0, 0, 6, 5, 0, kPicture);
    watched = window;
    caretCalls.clear();
    plat::windowing::SetCaretScrollHooks(
        [](HWND w) {
            caretCalls.push_back({true, w, RECT{}, 0, 0,
                                  static_cast<char>(plat::test::ReadWindow(watched).At(2, 2))});
        },
        [](HWND w, const RECT& scrolled, int dx, int dy) {
            caretCalls.push_back({false, w, scrolled, dx, dy, 0});
        });
    const RECT block{-3, 1, 4, 4};
    ScrollWindow(window, 1, 1, &block, nullptr);
    // The hooks are removed before the first assertion that can leave the test early, so they do
    // not stay set for later tests.
    plat::windowing::SetCaretScrollHooks(nullptr, nullptr);
    ASSERT_EQ(caretCalls.size(), 2u);
    EXPECT_TRUE(caretCalls[0].begin);
    EXPECT_EQ(caretCalls[0].window, window);
    // After the move (2, 2) would hold H, which came from (1, 1); O proves that the hook ran
    // first.
    EXPECT_EQ(caretCalls[0].pixelAtBegin, 'O');  // before the move
    EXPECT_FALSE(caretCalls[1].begin);
    EXPECT_EQ(caretCalls[1].window, window);
    // The part of the rectangle inside the client area.
    EXPECT_EQ(caretCalls[1].scrolled.left, 0);
    EXPECT_EQ(caretCalls[1].scrolled.top, 1);
    EXPECT_EQ(caretCalls[1].scrolled.right, 4);
    EXPECT_EQ(caretCalls[1].scrolled.bottom, 4);
    EXPECT_EQ(caretCalls[1].dx, 1);
    EXPECT_EQ(caretCalls[1].dy, 1);
}

}  // namespace
