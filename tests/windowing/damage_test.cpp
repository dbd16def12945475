// The damage of a window: each drawing call that the savers and the window manager use,
// drawn on a window of noise, adds rectangles that cover every pixel it changed and reach
// at most a small margin beyond them. The damage list itself: merging and its limit.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "gdi/damage.h"
#include "gdi/region.h"
#include "platform/test_api.h"
#include "w32/gdi.h"
#include "w32/kernel.h"
#include "w32/resources.h"
#include "w32/text.h"
#include "w32/user.h"
#include "windowing/window_access.h"

namespace {

// The client size of the fixture's window. The coordinates in Cases() are chosen against it: calls
// named "PartlyOutside" cross one of these edges, so changing the size can turn them into ordinary
// calls.
constexpr int kWidth = 120;
constexpr int kHeight = 90;
// How far the damage may reach beyond the box of the pixels that changed.
constexpr int kMargin = 2;

// Pixels that differ from their neighbours and from any colour a call draws with.
plat::Picture Noise(int width, int height, std::uint32_t seed) {
    // A xorshift generator: the same seed gives the same picture on every run. The seed must not
    // be zero, because a zero state stays zero through all three steps and the picture would be
    // one flat colour. The mask keeps the low 24 bits of each pixel.
    plat::Picture picture(width, height);
    std::uint32_t state = seed;
    for (plat::Pixel& p : picture.pixels) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        p = state & 0xFFFFFFu;
    }
    return picture;
}

// Rectangles are half-open, as RECT is: left and top belong to them, right and bottom do not. A
// rectangle from 10 to 20 holds 19 but not 20.
bool Inside(const std::vector<RECT>& rects, int x, int y) {
    for (const RECT& r : rects) {
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) {
            return true;
        }
    }
    return false;
}

// Used only in failure messages. An empty list gives "nothing", so that a message about missing
// damage still reads clearly.
std::string Describe(const std::vector<RECT>& rects) {
    std::string out;
    for (const RECT& r : rects) {
        out += "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" +
               std::to_string(r.right) + "," + std::to_string(r.bottom) + ") ";
    }
    return out.empty() ? "nothing" : out;
}

// What a call's damage is held to besides covering every pixel that changed.
enum class Expect {
    Tight,    // it reaches at most kMargin beyond the box of the changed pixels
    Cover,    // only the cover is checked: the call writes some pixels without changing them
              // (an icon's transparent parts) or twice, so that they come back to their
              // values (a caret that moves, a paint that erases before it draws)
    Nothing,  // the call changes nothing shown, and there is no damage
};

// A drawing call on the fixture's window: its set-up (whose damage is dropped) and the call.
struct Fixture;
// setUp may be null, and the test then skips it. draw must be set, since it is called without a
// check. A case that names no expectation is held to the strictest one, Tight.
struct DrawCase {
    const char* name;
    std::function<void(Fixture&)> setUp;
    std::function<void(Fixture&)> draw;
    Expect expect = Expect::Tight;
};

// GoogleTest finds this by its argument type and prints the case's name instead of the raw bytes
// of the struct.
void PrintTo(const DrawCase& c, std::ostream* out) {
    *out << c.name;
}

// Handles shared by a case's two steps. child stays null until MakeChild runs, so a case that uses
// it must call MakeChild in its set-up or in its draw.
struct Fixture {
    HWND window = nullptr;
    HWND child = nullptr;
    HDC source = nullptr;  // a memory DC of noise, 40 x 30
    HBITMAP sourceBitmap = nullptr;
};

// Fills the whole client area on purpose. The DC from BeginPaint is clipped to the update region,
// so only that part may change, and the damage must follow the clip and not the rectangle passed
// to FillRect.
LRESULT CALLBACK PaintingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(window, &ps);
        const RECT all{0, 0, kWidth, kHeight};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        EndPaint(window, &ps);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// The window is a popup without a border, so its client area is the full kWidth by kHeight and
// window pixels equal client pixels. A null background leaves the class without a brush, so
// default erasing paints nothing over what a test has put there.
HWND MakeWindow(const char* className, WNDPROC proc, HBRUSH background) {
    WNDCLASSA cls{};
    cls.lpfnWndProc = proc;
    cls.hInstance = GetModuleHandleA(nullptr);
    cls.lpszClassName = className;
    cls.hbrBackground = background;
    RegisterClassA(&cls);
    return CreateWindowExA(0, className, "", WS_POPUP | WS_VISIBLE, 30, 20, kWidth, kHeight,
                           nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
}

// Gets a DC for this one drawing and releases it afterwards, so a case need not pair the calls
// itself. The DC must not be kept beyond the callback.
void WithDc(Fixture& f, const std::function<void(HDC)>& draw) {
    HDC dc = GetDC(f.window);
    draw(dc);
    ReleaseDC(f.window, dc);
}

// Puts a black child over columns 70 to 99 and rows 50 to 69 of the window. It relies on the
// "DamageWindow" class that SetUp registers. The solid black differs from the noise below it, so
// showing, moving or hiding the child changes pixels that the test can see.
void MakeChild(Fixture& f) {
    f.child = CreateWindowExA(0, "DamageWindow", "", WS_CHILD | WS_VISIBLE, 70, 50, 30, 20,
                              f.window, nullptr, GetModuleHandleA(nullptr), nullptr);
    HDC dc = GetDC(f.child);
    const RECT all{0, 0, 30, 20};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    ReleaseDC(f.child, dc);
}

// The table is built once, on the first call, and lives until the program ends, so the reference
// stays valid. GoogleTest copies the cases out of it when the suite is instantiated.
const std::vector<DrawCase>& Cases() {
    static const std::vector<DrawCase> cases = {
        {"BitBltFromAMemoryDcPartlyOutside", nullptr,
         [](Fixture& f) {
             // The target spans columns 100 to 139 and rows 70 to 99, of which only 20 by 20
             // pixels lie in the window. The damage must be cut to that part.
             WithDc(f, [&](HDC dc) { BitBlt(dc, 100, 70, 40, 30, f.source, 0, 0, SRCCOPY); });
         }},
        {"BitBltWithinTheWindow", nullptr,
         [](Fixture& f) {
             // Source and target overlap, shifted by 2 columns and 1 row. Only the target at (12,
             // 9) may become damage.
             WithDc(f, [&](HDC dc) { BitBlt(dc, 12, 9, 32, 32, dc, 10, 8, SRCCOPY); });
         }},
        {"BitBltToAMemoryDcChangesNothingShown", nullptr,
         [](Fixture& f) {
             // Here the window is the source and the memory DC is the target, so reading from a
             // window must not count as drawing on it.
             WithDc(f, [&](HDC dc) { BitBlt(f.source, 0, 0, 40, 30, dc, 5, 5, SRCCOPY); });
         },
         Expect::Nothing},
        {"StretchBltEnlarging", nullptr,
         [](Fixture& f) {
             WithDc(f,
                    [&](HDC dc) { StretchBlt(dc, 5, 6, 70, 50, f.source, 0, 0, 40, 30, SRCCOPY); });
         }},
        {"StretchBltMirrored", nullptr,
         [](Fixture& f) {
             WithDc(f, [&](HDC dc) {
                 // Negative extents run left and up from (90, 60), so the picture is mirrored both
                 // ways and lands at about columns 40 to 89 and rows 40 to 59. The damage has to
                 // be put in order, or it would be an empty rectangle.
                 StretchBlt(dc, 90, 60, -50, -20, f.source, 0, 0, 40, 30, SRCCOPY);
             });
         }},
        {"PatBltBlackness", nullptr,
         [](Fixture& f) { WithDc(f, [](HDC dc) { PatBlt(dc, 20, 30, 17, 11, BLACKNESS); }); }},
        {"PatBltInvertWithNegativeExtents", nullptr,
         [](Fixture& f) { WithDc(f, [](HDC dc) { PatBlt(dc, 60, 40, -25, -15, DSTINVERT); }); }},
        {"FillRectPartlyOutside", nullptr,
         [](Fixture& f) {
             WithDc(f, [](HDC dc) {
                 // Only columns 0 to 29 and rows 80 to 89 of this rectangle are in the window.
                 const RECT r{-10, 80, 30, 120};
                 FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
             });
         }},
        {"FrameRgn", nullptr,
         [](Fixture& f) {
             WithDc(f, [](HDC dc) {
                 // Only a frame one pixel thick changes, but its box is the whole region. Damage
                 // of the full rectangle therefore still passes as tight.
                 HRGN region = CreateRectRgn(10, 10, 50, 40);
                 FrameRgn(dc, region, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)), 1, 1);
                 DeleteObject(region);
             });
         }},
        {"FillRgnOfTwoPieces", nullptr,
         [](Fixture& f) {
             WithDc(f, [](HDC dc) {
                 HRGN region = CreateRectRgn(5, 5, 15, 15);
                 HRGN other = CreateRectRgn(80, 60, 100, 70);
                 // The two pieces lie far apart. The tight check measures against the box around
                 // both, (5,5)-(100,70), so separate rectangles pass and so does a single one
                 // around them.
                 CombineRgn(region, region, other, RGN_OR);
                 FillRgn(dc, region, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
                 DeleteObject(region);
                 DeleteObject(other);
             });
         }},
        {"SetPixel", nullptr,
         [](Fixture& f) { WithDc(f, [](HDC dc) { SetPixel(dc, 33, 44, RGB(1, 2, 3)); }); }},
        {"DrawIcon", nullptr,
         [](Fixture& f) {
             WithDc(f, [](HDC dc) {
                 DrawIcon(dc, 80, 50, LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(1)));
             });
         }},
        {"DrawIconPartlyOutside", nullptr,
         [](Fixture& f) {
             WithDc(f, [](HDC dc) {
                 // The icon starts 10 rows above the window and its upper part is cut off.
                 DrawIcon(dc, 100, -10, LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(1)));
             });
         },
         Expect::Cover},
        {"TextOutOpaque", nullptr,
         [](Fixture& f) {
             WithDc(f, [](HDC dc) {
                 // In opaque mode the background behind the letters is written too, so the damage
                 // has to cover the text's cell and not just the glyphs. The transparent case
                 // below changes glyph pixels alone.
                 SetBkMode(dc, OPAQUE);
                 TextOutA(dc, 8, 30, "Damage", 6);
             });
         }},
        {"TextOutTransparent", nullptr,
         [](Fixture& f) {
             WithDc(f, [](HDC dc) {
                 SetBkMode(dc, TRANSPARENT);
                 TextOutA(dc, 8, 30, "Wq", 2);
             });
         }},
        {"ScrollWindowOfARectangle", nullptr,
         [](Fixture& f) {
             // A square of 32 by 32 that moves one pixel right and one up, the kind of small shift
             // that is repeated many times in an animation.
             const RECT area{10, 10, 42, 42};
             ScrollWindow(f.window, 1, -1, &area, nullptr);
         }},
        {"ScrollWindowOfTheWholeWindow", nullptr,
         [](Fixture& f) { ScrollWindow(f.window, -7, 3, nullptr, nullptr); }},
        {"ScrollWindowWithALandingClip", nullptr,
         [](Fixture& f) {
             // The clip limits where the moved pixels may land: nothing at or beyond column 60 or
             // row 45 may change, though the whole window is scrolled.
             const RECT clip{0, 0, 60, 45};
             ScrollWindow(f.window, 5, 5, nullptr, &clip);
         }},
        {"ShowCaret",
         [](Fixture& f) {
             // Creating and placing the caret belongs to the set-up, so that the measured step is
             // the showing alone.
             CreateCaret(f.window, nullptr, 2, 12);
             SetCaretPos(50, 40);
         },
         [](Fixture& f) { ShowCaret(f.window); }},
        {"TheCaretBlinks",
         [](Fixture& f) {
             CreateCaret(f.window, nullptr, 8, 3);
             // The caret covers columns 110 to 117 and rows 85 to 87, close to the corner but
             // still wholly inside the window.
             SetCaretPos(110, 85);
             ShowCaret(f.window);
         },
         [](Fixture&) { plat::test::RunUntil(plat::test::Now() + GetCaretBlinkTime()); }},
        {"SetCaretPosMovesTheCaret",
         [](Fixture& f) {
             // The caret must be visible before the move. Then the measured call both removes it
             // at (50, 40) and draws it at (10, 10), and both places need damage.
             CreateCaret(f.window, nullptr, 2, 12);
             SetCaretPos(50, 40);
             ShowCaret(f.window);
         },
         [](Fixture&) { SetCaretPos(10, 10); }, Expect::Cover},
        {"TheEraseOfAnUpdateRegion", nullptr,
         [](Fixture& f) {
             const RECT r{40, 30, 70, 55};
             // TRUE asks for an erase. The window uses DefWindowProcA, so the paint run by
             // RunUntilIdle fills this rectangle with the class's gray brush and leaves the rest
             // as noise.
             InvalidateRect(f.window, &r, TRUE);
             plat::test::RunUntilIdle();
         }},
        {"APaintLimitedToItsUpdateRegion",
         [](Fixture& f) {
             // The procedure is swapped in the set-up, after the fixture's first paint has been
             // dealt with, so its white fill runs only for the region invalidated in the draw
             // step.
             SetWindowLongPtrA(f.window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&PaintingProc));
         },
         [](Fixture& f) {
             const RECT r{5, 50, 25, 60};
             InvalidateRect(f.window, &r, TRUE);
             plat::test::RunUntilIdle();
         },
         Expect::Cover},
        {"AChildAppears", nullptr, [](Fixture& f) { MakeChild(f); }},
        {"AChildDraws", [](Fixture& f) { MakeChild(f); },
         [](Fixture& f) {
             HDC dc = GetDC(f.child);
             // In the child's coordinates, and reaching beyond it on the left and below. Clipped
             // to the child it is (0,5)-(10,20), which is (70,55)-(80,70) in the window, where the
             // damage is expected.
             const RECT r{-5, 5, 10, 30};
             FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
             ReleaseDC(f.child, dc);
         }},
        {"AChildMoves", [](Fixture& f) { MakeChild(f); },
         [](Fixture& f) {
             // Two places change: the old one at (70, 50), where the window's noise shows again,
             // and the new one at (10, 15). Size, order and activation are left alone so that only
             // the move is measured.
             SetWindowPos(f.child, nullptr, 10, 15, 0, 0,
                          SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
         }},
        {"AChildIsHidden", [](Fixture& f) { MakeChild(f); },
         [](Fixture& f) { ShowWindow(f.child, SW_HIDE); }},
        {"AChildIsDestroyed", [](Fixture& f) { MakeChild(f); },
         [](Fixture& f) { DestroyWindow(f.child); }},
    };
    return cases;
}

// Runs each drawing call on a fresh window of noise, with a memory DC of different noise to copy
// from. Damage is compared with pixels that really changed, found by composing the window before
// and after the call.
class DamageTest : public testing::TestWithParam<DrawCase> {
  protected:
    void SetUp() override {
        plat::test::Reset();
        f_.window = MakeWindow("DamageWindow", DefWindowProcA,
                               static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
        ASSERT_NE(f_.window, nullptr);
        *plat::windowing::WindowSurface(f_.window) = Noise(kWidth, kHeight, 12345);
        // Drops the pending first paint. Without this the RunUntilIdle below would erase the noise
        // with the gray brush, and many calls would then draw on a flat colour.
        ValidateRect(f_.window, nullptr);
        f_.source = CreateCompatibleDC(nullptr);
        f_.sourceBitmap = CreateCompatibleBitmap(nullptr, 40, 30);
        SelectObject(f_.source, f_.sourceBitmap);
        plat::test::RunUntilIdle();
        // Must come after SelectObject: a new memory DC holds only a 1 by 1 bitmap, and the noise
        // has to land in the 40 by 30 one.
        FillSource();
    }
    void TearDown() override {
        // The DC goes first, because a bitmap cannot be deleted while it is selected into a DC.
        DeleteDC(f_.source);
        DeleteObject(f_.sourceBitmap);
    }

    // Uses another seed than the window, so that a copied pixel hardly ever equals the one it
    // replaces and goes uncounted as a change.
    void FillSource() {
        const plat::Picture noise = Noise(40, 30, 777);
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 40; ++x) {
                SetPixel(f_.source, x, y, plat::ColorRefFromPixel(noise.At(x, y)));
            }
        }
    }

    // The window as it is shown, with children and caret, and not just its own surface. The cases
    // about children and carets depend on this, since their changes have to be visible in the
    // comparison.
    plat::Picture Composed() {
        plat::Picture out;
        plat::windowing::ComposeWindowArea(f_.window, out, RECT{0, 0, kWidth, kHeight});
        return out;
    }

    Fixture f_;
};

TEST_P(DamageTest, CoversEveryChangedPixelAndLittleMore) {
    const DrawCase& c = GetParam();
    if (c.setUp) {
        c.setUp(f_);
        plat::test::RunUntilIdle();
    }
    // Empties the list, so that the damage of creating the window and of the set-up is not
    // credited to the call under test.
    plat::test::TakeDamage(f_.window);
    const plat::Picture before = Composed();
    c.draw(f_);
    const plat::Picture after = Composed();
    const std::vector<RECT> damage = plat::test::TakeDamage(f_.window);

    // Starts inside out, so the first changed pixel sets all four sides. A single change at (33,
    // 44) gives (33,44)-(34,45), and with a margin of 2 the damage may then reach (31,42)-(36,47).
    RECT changed{kWidth, kHeight, 0, 0};
    int count = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            if (before.At(x, y) == after.At(x, y)) {
                continue;
            }
            ++count;
            changed =
                RECT{std::min<LONG>(changed.left, x), std::min<LONG>(changed.top, y),
                     std::max<LONG>(changed.right, x + 1), std::max<LONG>(changed.bottom, y + 1)};
            // An ASSERT, so the first uncovered pixel ends the test instead of reporting thousands
            // of them.
            ASSERT_TRUE(Inside(damage, x, y))
                << "pixel (" << x << "," << y << ") changed outside the damage "
                << Describe(damage);
        }
    }
    // These checks come before the early returns below, so they hold for every kind of case: no
    // empty rectangles, and none that leaves the window.
    for (const RECT& r : damage) {
        EXPECT_FALSE(plat::gdi::RectIsEmpty(r)) << Describe(damage);
        EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= kWidth && r.bottom <= kHeight)
            << "damage outside the window: " << Describe(damage);
    }
    if (c.expect == Expect::Nothing) {
        EXPECT_EQ(count, 0);
        EXPECT_TRUE(damage.empty()) << Describe(damage);
        return;
    }
    // Guards against a case that passes without testing anything: if no pixel changed, the cover
    // check above never ran.
    ASSERT_GT(count, 0) << "the call changed nothing on the window";
    if (c.expect == Expect::Cover) {
        return;
    }
    for (const RECT& r : damage) {
        EXPECT_GE(r.left, changed.left - kMargin) << Describe(damage);
        EXPECT_GE(r.top, changed.top - kMargin) << Describe(damage);
        EXPECT_LE(r.right, changed.right + kMargin) << Describe(damage);
        EXPECT_LE(r.bottom, changed.bottom + kMargin) << Describe(damage);
    }
}

// The names become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(DrawingCalls, DamageTest, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<DrawCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(WindowDamage, ANewWindowIsDamagedWholeOnceAndTakingClearsIt) {
    plat::test::Reset();
    HWND window = MakeWindow("DamageWindow", DefWindowProcA, nullptr);
    const std::vector<RECT> first = plat::test::TakeDamage(window);
    ASSERT_EQ(first.size(), 1u) << Describe(first);
    EXPECT_EQ(first[0].left, 0);
    EXPECT_EQ(first[0].top, 0);
    EXPECT_EQ(first[0].right, kWidth);
    EXPECT_EQ(first[0].bottom, kHeight);
    // Taking empties the list, and nothing was drawn in between.
    EXPECT_TRUE(plat::test::TakeDamage(window).empty());
}

TEST(WindowDamage, ALargeScrollIsAMoveThatCarriesThePendingDamageAlong) {
    plat::test::Reset();
    HWND window = MakeWindow("DamageWindow", DefWindowProcA, nullptr);
    SetWindowPos(window, nullptr, 0, 0, 200, 150, SWP_NOZORDER | SWP_NOACTIVATE);
    *plat::windowing::WindowSurface(window) = Noise(200, 150, 99);
    ValidateRect(window, nullptr);
    plat::gdi::Damage damage;
    std::vector<plat::windowing::PixelMove> moves;
    // Takes the damage of creation and resizing away, so that what follows comes only from the
    // fill and the scroll.
    plat::windowing::TakeDamage(window, damage, &moves);
    HDC dc = GetDC(window);
    const RECT fill{10, 100, 20, 110};
    FillRect(dc, &fill, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    ReleaseDC(window, dc);
    ScrollWindow(window, 0, -40, nullptr, nullptr);
    plat::windowing::TakeDamage(window, damage, &moves);
    ASSERT_EQ(moves.size(), 1u);
    // Rows 0 to 39 would leave the window at the top, so the move starts at row 40 and carries
    // rows 40 to 149 up to 0 to 109.
    EXPECT_EQ(moves[0].from.left, 0);
    EXPECT_EQ(moves[0].from.top, 40);
    EXPECT_EQ(moves[0].from.right, 200);
    EXPECT_EQ(moves[0].from.bottom, 150);
    EXPECT_EQ(moves[0].dx, 0);
    EXPECT_EQ(moves[0].dy, -40);
    // The fill stays damage where it was drawn and where the move took it.
    EXPECT_TRUE(Inside(damage.Rects(), 10, 100)) << Describe(damage.Rects());
    // The fill covered rows 100 to 109 and the move took it to rows 60 to 69, so (19, 69) is its
    // last pixel there.
    EXPECT_TRUE(Inside(damage.Rects(), 19, 69)) << Describe(damage.Rects());
    // This pixel was moved as well, but the move itself tells of it, so it must not be damage too.
    EXPECT_FALSE(Inside(damage.Rects(), 100, 20)) << Describe(damage.Rects());
}

TEST(WindowDamage, AMoveIsDamageWhereItLandsForTheTestsAndSmallOnesAreMovesToo) {
    plat::test::Reset();
    HWND window = MakeWindow("DamageWindow", DefWindowProcA, nullptr);
    SetWindowPos(window, nullptr, 0, 0, 200, 150, SWP_NOZORDER | SWP_NOACTIVATE);
    plat::test::TakeDamage(window);
    ScrollWindow(window, 3, 0, nullptr, nullptr);
    // This helper gives no list of moves and reports a move as damage where it lands. Columns 0 to
    // 196 shifted by 3 land on 3 to 199, hence left 3 and right 200. The strip that was uncovered
    // is not damage, as nothing was drawn there.
    std::vector<RECT> damage = plat::test::TakeDamage(window);
    ASSERT_EQ(damage.size(), 1u) << Describe(damage);
    EXPECT_EQ(damage[0].left, 3);
    EXPECT_EQ(damage[0].right, 200);
    EXPECT_EQ(damage[0].bottom, 150);
    // Of every size and count: a display repeats each, in order, and is sent no pixels.
    const RECT small{0, 0, 32, 32};
    const RECT tiny{50, 50, 52, 51};
    for (int i = 0; i < 40; ++i) {
        ScrollWindow(window, 1, 1, &small, nullptr);
        ScrollWindow(window, -1, 0, &tiny, nullptr);
    }
    plat::gdi::Damage kept;
    std::vector<plat::windowing::PixelMove> moves;
    plat::windowing::TakeDamage(window, kept, &moves);
    // 40 rounds of two scrolls, each kept as a separate entry. Even index numbers are the small
    // square and odd ones the tiny rectangle, so the order of the calls is kept.
    ASSERT_EQ(moves.size(), 80u);
    EXPECT_EQ(moves[0].from.right, 32);  // where it lands is clipped to the client area only
    EXPECT_EQ(moves[0].dx, 1);
    EXPECT_EQ(moves[1].from.left, 50);
    EXPECT_EQ(moves[1].dx, -1);
    EXPECT_TRUE(kept.Rects().empty()) << Describe(kept.Rects());
}

TEST(WindowDamage, MovesThatNoPresentTakesBecomeDamageBeyondABound) {
    plat::test::Reset();
    HWND window = MakeWindow("DamageWindow", DefWindowProcA, nullptr);
    SetWindowPos(window, nullptr, 0, 0, 200, 150, SWP_NOZORDER | SWP_NOACTIVATE);
    plat::test::TakeDamage(window);
    const RECT small{0, 0, 32, 32};
    for (int i = 0; i < 10000; ++i) {
        ScrollWindow(window, 1, 0, &small, nullptr);
    }
    plat::gdi::Damage kept;
    std::vector<plat::windowing::PixelMove> moves;
    plat::windowing::TakeDamage(window, kept, &moves);
    // Far fewer than the 10000 scrolls made, so the list of moves cannot grow without end when
    // nobody takes it. What is no longer listed must show up as damage where it landed, which the
    // pixel (31, 31) checks.
    EXPECT_LT(moves.size(), 1000u);
    EXPECT_TRUE(Inside(kept.Rects(), 31, 31)) << Describe(kept.Rects());
}

// Text that rewrites pixels with the colour they had changes nothing, so it is no damage:
// the same text drawn again, opaque or not, and an opaque blank of the colour under it.
TEST(WindowDamage, TextThatRewritesThePixelsItFindsIsNoDamage) {
    plat::test::Reset();
    HWND window = MakeWindow("DamageWindow", DefWindowProcA, nullptr);
    SetWindowPos(window, nullptr, 0, 0, 200, 150, SWP_NOZORDER | SWP_NOACTIVATE);
    HDC dc = GetDC(window);
    const RECT all{0, 0, 200, 150};
    // Black is also the background colour set below. Opaque text then finds its own background
    // already in place, and the blanks further down write black on black.
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    SetTextColor(dc, RGB(0, 255, 0));
    SetBkColor(dc, RGB(0, 0, 0));
    for (int mode : {TRANSPARENT, OPAQUE}) {
        SetBkMode(dc, mode);
        TextOutA(dc, 8, 30, "Wq", 2);
        // Drops whatever the first drawing left, so that the check below sees only the repetition.
        plat::test::TakeDamage(window);
        TextOutA(dc, 8, 30, "Wq", 2);
        EXPECT_TRUE(plat::test::TakeDamage(window).empty()) << "mode " << mode;
    }
    SetBkMode(dc, OPAQUE);
    TextOutA(dc, 100, 100, "  ", 2);
    EXPECT_TRUE(plat::test::TakeDamage(window).empty());
    // New text is damage where its pixels changed.
    TextOutA(dc, 100, 100, "I", 1);
    const std::vector<RECT> changed = plat::test::TakeDamage(window);
    EXPECT_FALSE(changed.empty());
    ReleaseDC(window, dc);
}

TEST(DamageList, KeepsFarApartRectanglesApartAndMergesNearOnes) {
    plat::gdi::Damage damage;
    damage.Add(RECT{0, 0, 10, 10});
    damage.Add(RECT{500, 500, 510, 510});
    EXPECT_EQ(damage.Rects().size(), 2u);
    // The two share the edge at column 10 and join to (0,0)-(20,10), so the count stays at 2
    // although a third rectangle was added.
    damage.Add(RECT{10, 0, 20, 10});  // beside the first: one rectangle
    ASSERT_EQ(damage.Rects().size(), 2u);
    damage.Add(RECT{3, 3, 4, 4});  // inside
    EXPECT_EQ(damage.Rects().size(), 2u);
    // Left equals right, so it holds no pixel and must not enter the list.
    damage.Add(RECT{5, 5, 5, 9});  // empty
    EXPECT_EQ(damage.Rects().size(), 2u);
    damage.Clear();
    EXPECT_TRUE(damage.IsEmpty());
}

TEST(DamageList, StaysShortAndStillCoversEveryRectangleAdded) {
    plat::gdi::Damage damage;
    std::vector<RECT> added;
    for (int i = 0; i < 400; ++i) {
        // Multiplying and taking the remainder scatters the rectangles in a repeatable way. For i
        // = 1 the position is (3919, 2729) and the size 2 by 2. The largest product, 399 times
        // 104729, still fits in an int.
        const int x = (i * 7919) % 4000;
        const int y = (i * 104729) % 3000;
        added.push_back(RECT{x, y, x + 1 + i % 5, y + 1 + i % 3});
        damage.Add(added.back());
    }
    // Staying within the limit means that distant rectangles get merged, so the list may cover too
    // much. The loop below checks that it never covers too little.
    EXPECT_LE(damage.Rects().size(), 32u);
    for (const RECT& r : added) {
        for (int y = r.top; y < r.bottom; ++y) {
            for (int x = r.left; x < r.right; ++x) {
                ASSERT_TRUE(Inside(damage.Rects(), x, y)) << x << "," << y;
            }
        }
    }
}

}  // namespace
