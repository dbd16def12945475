// The drift saver's tick reaches the drawing layer as ScrollWindow calls and
// GetDC/DrawIcon/ReleaseDC: once warm, none of them may allocate.
#include "allocation_counter.h"
#include "window_fixture.h"

namespace {

using gdi_tests::WindowTest;

// One tick: ten 256-pixel squares, each moved by one of the drift's steps (some reach past
// the window's edges), and an icon drawn through its own DC after each.
void Tick(HWND window, HICON icon) {
    static const POINT moves[] = {{1, 1},  {-1, 0}, {0, -2}, {2, -1}, {-1, 2},
                                  {1, -1}, {-2, 0}, {0, 1},  {1, 2},  {-1, -1}};
    for (int i = 0; i < 10; ++i) {
        const int left = (i * 97) % 600 - 50;
        const int top = (i * 53) % 400 - 40;
        const RECT square{left, top, left + 256, top + 256};
        ScrollWindow(window, moves[i].x, moves[i].y, &square, nullptr);
        HDC dc = GetDC(window);
        DrawIcon(dc, left + 100, top + 100, icon);
        ReleaseDC(window, dc);
    }
}

TEST_F(WindowTest, ADriftTickAllocatesNothingOnceWarm) {
    HWND window = MakeWindow(0, 0, 640, 480);
    HICON icon = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(1));
    ASSERT_NE(icon, nullptr);
    for (int warm = 0; warm < 3; ++warm) {
        Tick(window, icon);
        ValidateRect(window, nullptr);
    }
    support::StartCountingAllocations();
    for (int tick = 0; tick < 5; ++tick) {
        Tick(window, icon);
        ValidateRect(window, nullptr);
    }
    EXPECT_EQ(support::StopCountingAllocations(), 0u);
}

}  // namespace
