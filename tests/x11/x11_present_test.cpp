// What the display shows follows the drawing calls: each present sends only the damage, so
// after each call the server's pixels under the window must come to equal the layer's
// composed screen, with and without shared memory.
#include <gtest/gtest.h>

#include <X11/Xutil.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/test_api.h"
#include "win32.h"
#include "x_session.h"

namespace {

// Drives one pop-up window through a fixed series of drawing calls on a private server, comparing
// the server's pixels with the layer's own screen after each. The steps share the window and one
// child handle, so each starts from the picture that the step before it left. Waiting means
// polling the comparison, and the comparison itself runs the layer's pending work before it looks.
// The series runs once per transport, on a fresh server each time.
constexpr int kWaitMs = 30000;
// In screen coordinates, right and bottom excluded: 200 by 120 pixels ending at (210,132). Stripes
// repeats that size as literals, so change both together.
constexpr RECT kPlace{10, 12, 10 + 200, 12 + 120};

// Registration goes unchecked here; if the class is missing, creation gives a null handle, which
// the test asserts against.
HWND MakeWindow() {
    WNDCLASSA cls{};
    cls.lpfnWndProc = DefWindowProcA;
    cls.lpszClassName = "X11PresentWindow";
    RegisterClassA(&cls);
    return CreateWindowExA(0, "X11PresentWindow", "present", WS_POPUP | WS_VISIBLE, kPlace.left,
                           kPlace.top, kPlace.right - kPlace.left, kPlace.bottom - kPlace.top,
                           nullptr, nullptr, nullptr, nullptr);
}

void Fill(HWND window, const RECT& r, COLORREF colour) {
    HDC dc = GetDC(window);
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
    ReleaseDC(window, dc);
}

// Stripes of many colours, so that a scroll or a blit changes most pixels it moves.
void Stripes(HWND window) {
    for (int x = 0; x < 200; ++x) {
        Fill(window, RECT{x, 0, x + 1, 120}, RGB(x, 255 - x, (x * 37) & 0xFF));
    }
    // The columns alone look the same in every row, so a vertical scroll would not show; these
    // rows, 0, 3, up to 117, make it visible.
    for (int y = 0; y < 120; y += 3) {
        Fill(window, RECT{0, y, 200, y + 1}, RGB(y * 2, y, 200));
    }
}

// Whether the server shows, under the window, what the layer's screen holds there; the
// first differing pixel goes into where.
bool DisplayShowsTheLayer(support::PrivateServer& server, std::string& where) {
    plat::test::RunUntilIdle();
    const plat::Picture screen = plat::test::ReadScreen();
    const int width = kPlace.right - kPlace.left;
    const int height = kPlace.bottom - kPlace.top;
    // Reading the root takes in the windows shown on it, so this is the picture a viewer would
    // see.
    XImage* image =
        XGetImage(server.display(), server.root(), kPlace.left, kPlace.top,
                  static_cast<unsigned>(width), static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (image == nullptr) {
        where = "the root could not be read";
        return false;
    }
    bool same = true;
    for (int y = 0; y < height && same; ++y) {
        for (int x = 0; x < width && same; ++x) {
            // Image coordinates start at the window's corner, but the layer's picture uses the
            // screen's: (5,6) here is compared with (15,18) there. The mask keeps the 24 colour
            // bits.
            const auto shown = static_cast<std::uint32_t>(XGetPixel(image, x, y) & 0xFFFFFF);
            const std::uint32_t wanted = screen.At(kPlace.left + x, kPlace.top + y);
            if (shown != wanted) {
                where = "(" + std::to_string(x) + "," + std::to_string(y) + ") shows " +
                        std::to_string(shown) + ", the layer has " + std::to_string(wanted);
                same = false;
            }
        }
    }
    XDestroyImage(image);
    return same;
}

// The child is passed by reference because one step creates it and later ones move and destroy it.
struct Step {
    const char* what;
    std::function<void(HWND window, HWND& child)> draw;
};

// Order matters: the child must appear before it moves or goes.
const std::vector<Step>& Steps() {
    static const std::vector<Step> steps = {
        {"a fill",
         [](HWND w, HWND&) {
             Fill(w, RECT{5, 6, 20, 30}, RGB(250, 10, 20));
         }},
        {"a scroll of a rectangle",
         [](HWND w, HWND&) {
             const RECT area{8, 8, 40, 40};
             ScrollWindow(w, 1, -1, &area, nullptr);
         }},
        {"a scroll of the whole window, which the server repeats",
         [](HWND w, HWND&) { ScrollWindow(w, -3, 2, nullptr, nullptr); }},
        {"a fill, then a scroll that takes it along, then a fill",
         [](HWND w, HWND&) {
             // The scroll carries this fill from rows 90-100 to 60-70, where the next fill covers
             // its right half; only columns 150 to 160 stay green.
             Fill(w, RECT{150, 90, 170, 100}, RGB(0, 250, 0));
             ScrollWindow(w, 0, -30, nullptr, nullptr);
             Fill(w, RECT{160, 60, 190, 70}, RGB(250, 250, 0));
         }},
        {"two scrolls with a landing clip",
         [](HWND w, HWND&) {
             // Nothing may land beyond column 180 or row 110; inside, a pixel at (10,10) goes to
             // (15,10), then (15,17).
             const RECT clip{0, 0, 180, 110};
             ScrollWindow(w, 5, 0, nullptr, &clip);
             ScrollWindow(w, 0, 7, nullptr, &clip);
         }},
        {"an inverting pattern blit",
         [](HWND w, HWND&) {
             HDC dc = GetDC(w);
             // The result depends on the pixels already there: RGB(250,10,20) becomes
             // RGB(5,245,235).
             PatBlt(dc, 30, 20, 25, 15, DSTINVERT);
             ReleaseDC(w, dc);
         }},
        {"a child that appears and draws",
         [](HWND w, HWND& child) {
             child = CreateWindowExA(0, "X11PresentWindow", "", WS_CHILD | WS_VISIBLE, 40, 4, 16,
                                     12, w, nullptr, nullptr, nullptr);
             Fill(child, RECT{0, 0, 16, 12}, RGB(0, 0, 250));
         }},
        {"a child that moves",
         [](HWND, HWND& child) {
             // SWP_NOSIZE makes the zero sizes ignored. The move also uncovers the parent at the
             // child's old place, (40,4).
             SetWindowPos(child, nullptr, 4, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
         }},
        {"a child that goes", [](HWND, HWND& child) { DestroyWindow(child); }},
        {"a caret that shows",
         [](HWND w, HWND&) {
             CreateCaret(w, nullptr, 3, 10);
             SetCaretPos(20, 20);
             ShowCaret(w);
         }},
    };
    return steps;
}

class X11Present : public testing::TestWithParam<bool> {};

TEST_P(X11Present, TheDisplayFollowsEachDrawingCall) {
    const bool sharedMemory = GetParam();
    support::PrivateServer server(320, 240,
                                  sharedMemory ? std::vector<std::string>{}
                                               : std::vector<std::string>{"-extension", "MIT-SHM"});
    ASSERT_TRUE(server.Running()) << "Xvfb could not be started (Debian package xvfb)";
    // Must be set before the backend starts, so that it connects to this server.
    setenv("DISPLAY", server.Name().c_str(), 1);
    plat::test::Reset();
    ASSERT_TRUE(plat::test::StartBackend("x11"));
    HWND window = MakeWindow();
    ASSERT_NE(window, nullptr);
    Stripes(window);
    std::string where;
    // Fatal, unlike the check in the loop: without a first picture the steps prove nothing, while
    // one failed step still lets the others run.
    ASSERT_TRUE(server.WaitUntil([&] { return DisplayShowsTheLayer(server, where); }, kWaitMs))
        << "the window's first picture never reached the display: " << where;
    HWND child = nullptr;
    for (const Step& step : Steps()) {
        step.draw(window, child);
        EXPECT_TRUE(server.WaitUntil([&] { return DisplayShowsTheLayer(server, where); }, kWaitMs))
            << "after " << step.what << " the display never showed the layer's pixels: " << where;
    }
    // Lets go of the display while the server, destroyed at the end of the scope, is still
    // running.
    plat::test::Reset();
    unsetenv("DISPLAY");
}

INSTANTIATE_TEST_SUITE_P(Images, X11Present, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Shared" : "OverTheSocket");
                         });

}  // namespace
