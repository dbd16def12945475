// Window and screen DCs: clipping to the client area, CS_OWNDC, the DC's lifetime.
#include "canvas.h"
#include "window_fixture.h"

namespace {

using gdi_tests::CharBrush;
using gdi_tests::WindowTest;
using support::Map;

// Checks what a window's DC and the screen's DC may draw on, and what a DC keeps between one GetDC
// and the next. Tests paint a window laid out as a map of characters, one character a pixel, and
// compare what Pixels reads back with the map they expect. A common DC ends with its ReleaseDC, so
// those tests fetch another, while a CS_OWNDC one lasts as long as its window. The icon tests draw
// on a Canvas instead.
const Map kDots = {"......", "......", "......", "......"};

TEST_F(WindowTest, WindowDcDrawsIntoTheClientAreaOnly) {
    HWND window = MakeWindow(10, 10, 6, 4, 0, kDots);
    HDC dc = GetDC(window);
    ASSERT_NE(dc, nullptr);
    RECT clip{};
    EXPECT_EQ(GetClipBox(dc, &clip), SIMPLEREGION);
    EXPECT_EQ(clip.left, 0);
    EXPECT_EQ(clip.top, 0);
    EXPECT_EQ(clip.right, 6);
    EXPECT_EQ(clip.bottom, 4);
    HBRUSH brush = CharBrush('#');
    // Cut to the 6 by 4 client area, this leaves columns 0 to 5 of rows 2 and 3, so the two upper
    // rows must keep their dots.
    const RECT pastTheEdges{-5, 2, 100, 100};
    FillRect(dc, &pastTheEdges, brush);
    EXPECT_EQ(Pixels(window), (Map{"......", "......", "######", "######"}));
    // The window stands at (10, 10), so this point is (16, 13) on the screen: a real screen pixel,
    // refused only because it lies outside the client area.
    EXPECT_EQ(GetPixel(dc, 6, 3), CLR_INVALID);
    EXPECT_EQ(GetPixel(dc, -1, 3), CLR_INVALID);
    EXPECT_EQ(ReleaseDC(window, dc), 1);
    DeleteObject(brush);
}

TEST_F(WindowTest, ScreenDcCoversTheScreen) {
    HDC screen = GetDC(nullptr);
    ASSERT_NE(screen, nullptr);
    RECT clip{};
    EXPECT_EQ(GetClipBox(screen, &clip), SIMPLEREGION);
    EXPECT_EQ(clip.right, 1024);
    EXPECT_EQ(clip.bottom, 768);
    SetPixel(screen, 1023, 767, RGB(1, 2, 3));
    // A COLORREF has red in its low byte, a screen pixel has it in the high one: RGB(1, 2, 3) is
    // 0x030201 and reads back as 0x010203.
    EXPECT_EQ(plat::test::ReadScreen().At(1023, 767), 0x010203u);
    EXPECT_EQ(GetPixel(screen, 1024, 0), CLR_INVALID);
    EXPECT_EQ(ReleaseDC(nullptr, screen), 1);
    // The desktop window's DC is the screen's too.
    HDC desktop = GetDC(GetDesktopWindow());
    EXPECT_EQ(GetPixel(desktop, 1023, 767), RGB(1, 2, 3));
    EXPECT_EQ(ReleaseDC(GetDesktopWindow(), desktop), 1);
}

TEST_F(WindowTest, CommonDcStartsFreshEachTime) {
    HWND window = MakeWindow(0, 0, 6, 4, 0, kDots);
    HDC dc = GetDC(window);
    HBRUSH brush = CharBrush('#');
    // SelectObject returns the object it replaces, which shows here that a new DC starts with the
    // white brush.
    EXPECT_EQ(SelectObject(dc, brush), GetStockObject(WHITE_BRUSH));
    SetStretchBltMode(dc, HALFTONE);
    ReleaseDC(window, dc);
    EXPECT_EQ(GetObjectType(dc), 0u);  // released DCs are gone
    dc = GetDC(window);
    EXPECT_EQ(GetStretchBltMode(dc), BLACKONWHITE);
    // The white brush comes back again, so the '#' brush selected before the release was not
    // carried over.
    EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_BRUSH)), GetStockObject(WHITE_BRUSH));
    ReleaseDC(window, dc);
    DeleteObject(brush);
}

TEST_F(WindowTest, OwnDcKeepsItsObjectsAndModes) {
    HWND window = MakeWindow(0, 0, 6, 4, CS_OWNDC, kDots);
    HDC dc = GetDC(window);
    HBRUSH brush = CharBrush('#');
    SelectObject(dc, brush);
    SetStretchBltMode(dc, COLORONCOLOR);
    EXPECT_EQ(ReleaseDC(window, dc), 1);
    // The same handle comes back, with the brush and the stretch mode set before the release still
    // in it.
    EXPECT_EQ(GetDC(window), dc);
    EXPECT_EQ(GetStretchBltMode(dc), COLORONCOLOR);
    // PATCOPY paints with the selected brush, so the two '#' pixels prove that the brush outlasted
    // the release.
    PatBlt(dc, 0, 0, 2, 1, PATCOPY);
    EXPECT_EQ(Pixels(window), (Map{"##....", "......", "......", "......"}));
    ReleaseDC(window, dc);
    // The DC goes with its window, and lets go of the brush.
    EXPECT_TRUE(DeleteObject(brush));
    // The deletion is put off while the DC holds the brush: DeleteObject reports success, yet the
    // handle stays a brush until DestroyWindow ends the DC.
    EXPECT_EQ(GetObjectType(brush), static_cast<DWORD>(OBJ_BRUSH));
    DestroyWindow(window);
    EXPECT_EQ(GetObjectType(dc), 0u);
    EXPECT_EQ(GetObjectType(brush), 0u);
}

TEST_F(WindowTest, PaintDcDrawsOnlyInsideTheRegionBeingPainted) {
    // Both kinds are tried because an own DC lives on after EndPaint and must lose the paint clip
    // again, while a common one is made anew.
    for (UINT style : {0u, static_cast<UINT>(CS_OWNDC)}) {
        HWND window = MakeWindow(0, 0, 6, 4, style, kDots);
        const RECT left{0, 0, 2, 2};
        const RECT right{4, 2, 6, 4};
        InvalidateRect(window, &left, FALSE);
        InvalidateRect(window, &right, FALSE);
        PAINTSTRUCT paint{};
        HDC dc = BeginPaint(window, &paint);
        ASSERT_NE(dc, nullptr);
        RECT clip{};
        // Two squares that don't touch can't be one rectangle, hence COMPLEXREGION. The clip box
        // is only their bounds, the whole 6 by 4, though just 8 of the 24 pixels may be drawn.
        EXPECT_EQ(GetClipBox(dc, &clip), COMPLEXREGION);
        EXPECT_EQ(clip.left, 0);
        EXPECT_EQ(clip.top, 0);
        EXPECT_EQ(clip.right, 6);
        EXPECT_EQ(clip.bottom, 4);
        HBRUSH brush = CharBrush('#');
        const RECT all{0, 0, 6, 4};
        FillRect(dc, &all, brush);
        EXPECT_EQ(GetPixel(dc, 3, 1), CLR_INVALID);  // outside the region
        EndPaint(window, &paint);
        EXPECT_EQ(Pixels(window), (Map{"##....", "##....", "....##", "....##"})) << style;
        // Afterwards the window's DC draws everywhere again.
        dc = GetDC(window);
        // The very pixel that was out of reach during the painting.
        SetPixel(dc, 3, 1, plat::ColorRefFromPixel('*'));
        ReleaseDC(window, dc);
        EXPECT_EQ(Pixels(window), (Map{"##....", "##.*..", "....##", "....##"})) << style;
        DeleteObject(brush);
        DestroyWindow(window);
    }
}

TEST_F(WindowTest, DcOfAWindowThatIsGoneDrawsNothing) {
    HWND window = MakeWindow(0, 0, 6, 4, 0, kDots);
    HDC dc = GetDC(window);
    DestroyWindow(window);
    // The call succeeds with nothing to draw on; callers see the loss of the window in the clip
    // box, not in the result.
    EXPECT_TRUE(PatBlt(dc, 0, 0, 6, 4, BLACKNESS));
    RECT clip{};
    EXPECT_EQ(GetClipBox(dc, &clip), NULLREGION);
    EXPECT_EQ(ReleaseDC(window, dc), 1);
    // A handle of a destroyed window gets no DC. It must not be taken for null, which would give
    // the screen's.
    EXPECT_EQ(GetDC(window), nullptr);
    EXPECT_EQ(GetDC(reinterpret_cast<HWND>(0x7654)), nullptr);
}

TEST_F(WindowTest, WindowOfNoSizeTakesNoDrawing) {
    HWND window = MakeWindow(5, 5, 0, 3);
    HDC dc = GetDC(window);
    ASSERT_NE(dc, nullptr);
    RECT clip{};
    EXPECT_EQ(GetClipBox(dc, &clip), NULLREGION);
    EXPECT_TRUE(PatBlt(dc, 0, 0, 10, 10, WHITENESS));
    EXPECT_EQ(GetPixel(dc, 0, 0), CLR_INVALID);
    HDC memory = CreateCompatibleDC(dc);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 4, 4);
    SelectObject(memory, bitmap);
    // Blits from and to the empty window both count as success, though no pixel can be copied.
    EXPECT_TRUE(BitBlt(memory, 0, 0, 4, 4, dc, 0, 0, SRCCOPY));
    EXPECT_TRUE(BitBlt(dc, 0, 0, 4, 4, memory, 0, 0, SRCCOPY));
    DeleteDC(memory);
    DeleteObject(bitmap);
    ReleaseDC(window, dc);
}

TEST_F(WindowTest, SnapshotThroughAMemoryDcAndBack) {
    // What the drift saver does with its start picture: copy the window, spoil it, restore.
    const Map picture = {"abcdef", "ghijkl", "mnopqr", "stuvwx"};
    HWND window = MakeWindow(3, 2, 6, 4, 0, picture);
    HDC dc = GetDC(window);
    HBITMAP snapshot = CreateCompatibleBitmap(dc, 6, 4);
    HDC memory = CreateCompatibleDC(dc);
    SelectObject(memory, snapshot);
    BitBlt(memory, 0, 0, 6, 4, dc, 0, 0, SRCCOPY);
    // The bitmap alone carries the picture from here. It has to leave this DC before another one
    // can select it.
    DeleteDC(memory);
    PatBlt(dc, 0, 0, 6, 4, BLACKNESS);
    memory = CreateCompatibleDC(dc);
    SelectObject(memory, snapshot);
    BitBlt(dc, 0, 0, 6, 4, memory, 0, 0, SRCCOPY);
    DeleteDC(memory);
    ReleaseDC(window, dc);
    EXPECT_EQ(Pixels(window), picture);
    DeleteObject(snapshot);
}

TEST_F(WindowTest, DrawIconAppliesMaskThenColourAtEveryEdge) {
    HICON icon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(1));
    ASSERT_NE(icon, nullptr);
    // The icon is transparent but for its corners: red and yellow at (0,0) and (1,0), blue
    // at (31,0), white at (0,31), black at (31,31).
    constexpr unsigned R = 0xFF0000, Y = 0xFFFF00, B = 0x0000FF, W = 0xFFFFFF, K = 0;
    // The background, a colour the icon doesn't have, so a pixel that is still G was not drawn on.
    constexpr unsigned G = 0x00FF00;
    // Each case gives the icon's position and the colours expected at the canvas's four corners
    // and at its pixel (1, 0). The canvas is 8 by 6 and the icon 32 by 32: at (-31, -31) the
    // canvas's (0, 0) shows the icon's (31, 31), which is black.
    struct {
        int x, y;
        unsigned atTopLeft, atTopRight, atBottomLeft, atBottomRight, second;
    } cases[] = {
        {0, 0, R, G, G, G, Y},      // whole corner at the origin
        {-31, -31, K, G, G, G, G},  // only the bottom right pixel is inside
        {7, 5, G, G, G, R, G},      // only the top left pixel is inside
        {-31, 5, G, G, B, G, G},    // top right corner at the bottom left
        {7, -31, G, W, G, G, G},    // bottom left corner at the top right
        {8, 6, G, G, G, G, G},      // entirely outside
        {-32, -32, G, G, G, G, G},
    };
    for (const auto& c : cases) {
        gdi_tests::Canvas canvas(
            {"........", "........", "........", "........", "........", "........"});
        canvas.Surface().pixels.assign(48, G);
        EXPECT_TRUE(DrawIcon(canvas.dc(), c.x, c.y, icon));
        const plat::Picture& s = canvas.Surface();
        EXPECT_EQ(s.At(0, 0), c.atTopLeft) << c.x << "," << c.y;
        EXPECT_EQ(s.At(7, 0), c.atTopRight) << c.x << "," << c.y;
        EXPECT_EQ(s.At(0, 5), c.atBottomLeft) << c.x << "," << c.y;
        EXPECT_EQ(s.At(7, 5), c.atBottomRight) << c.x << "," << c.y;
        EXPECT_EQ(s.At(1, 0), c.second) << c.x << "," << c.y;
        int untouched = 0;
        for (plat::Pixel p : s.pixels) {
            untouched += p == G;
        }
        // Counting the whole surface catches stray pixels between the five sampled ones. In the
        // first case R and Y differ from G, so 46 of the 48 must be untouched.
        const int drawn = (c.atTopLeft != G) + (c.atTopRight != G) + (c.atBottomLeft != G) +
                          (c.atBottomRight != G) + (c.second != G);
        EXPECT_EQ(untouched, 48 - drawn) << c.x << "," << c.y;
    }
    HDC dc = CreateCompatibleDC(nullptr);
    EXPECT_FALSE(DrawIcon(dc, 0, 0, nullptr));
    EXPECT_FALSE(DrawIcon(nullptr, 0, 0, icon));
    DeleteDC(dc);
}

TEST_F(WindowTest, DrawIconOnAMonochromeBitmapDrawsBlackOrWhite) {
    HICON icon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(1));
    ASSERT_NE(icon, nullptr);
    // Red at (0,0) is dark, so black; yellow at (1,0) is bright, so white; (2,0) is
    // transparent and keeps its white.
    gdi_tests::Canvas canvas({"101"}, gdi_tests::Canvas::Format::Monochrome);
    EXPECT_TRUE(DrawIcon(canvas.dc(), 0, 0, icon));
    // Both drawn pixels are the reverse of what they were, so a call that draws nothing can't
    // pass.
    EXPECT_EQ(canvas.Pixels(), (support::Map{"011"}));
}

}  // namespace
