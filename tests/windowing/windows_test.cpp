// Windows: creation and destruction messages, queries, pixels, default processing.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "message_log.h"
#include "windowing/backend_view.h"
#include "windowing/window_access.h"

namespace {

using namespace support;

// Checks how windows are made, shown, moved, focused and destroyed, by the messages they get and
// by the state and pixels they end up with. Each test starts from FreshLayer and makes windows
// whose messages land in Log(), from which MessagesAmong picks the kinds asked for. A handler
// given to SetAnswer sees a message first: returning true answers it with the result it set,
// returning false leaves it to the usual processing. Tests clear the log after their setup when
// only later messages count. Pixels are written straight to a window's surface and read back from
// the window or the screen.
class WindowsTest : public ::testing::Test {
  protected:
    void SetUp() override { FreshLayer(); }
};

TEST_F(WindowsTest, CreationSendsNcCreateCreateShowAndActivateApp) {
    HWND w = MakePopup(0, 0, 30, 20, WS_VISIBLE, "Title");
    ASSERT_NE(w, nullptr);
    // WM_SETTEXT is among the kinds asked for but not among those expected: the title given at
    // creation is stored without that message.
    EXPECT_EQ(MessagesAmong({WM_NCCREATE, WM_CREATE, WM_SHOWWINDOW, WM_ACTIVATEAPP, WM_SETTEXT}),
              (std::vector<UINT>{WM_NCCREATE, WM_CREATE, WM_SHOWWINDOW, WM_ACTIVATEAPP}));
    for (const Logged& l : Log()) {
        if (l.message == WM_SHOWWINDOW || l.message == WM_ACTIVATEAPP) {
            EXPECT_EQ(l.wParam, static_cast<WPARAM>(TRUE));
        }
    }
    // Creating the window visible is enough to bring it to the foreground; nothing here asks for
    // it.
    EXPECT_EQ(GetForegroundWindow(), w);
    EXPECT_TRUE(IsWindowVisible(w));
}

TEST_F(WindowsTest, AHiddenWindowGetsNeitherShowNorActivation) {
    HWND w = MakePopup(0, 0, 30, 20);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(MessagesAmong({WM_NCCREATE, WM_CREATE, WM_SHOWWINDOW, WM_ACTIVATEAPP}),
              (std::vector<UINT>{WM_NCCREATE, WM_CREATE}));
    EXPECT_EQ(GetForegroundWindow(), nullptr);
}

TEST_F(WindowsTest, CreateStructCarriesTheArguments) {
    CREATESTRUCTA seen{};
    SetAnswer([&seen](HWND, UINT m, WPARAM, LPARAM lp, LRESULT&) {
        if (m == WM_CREATE) {
            // Copied whole, because lParam points to a structure that need not outlive the
            // message, and the checks run after the creation.
            seen = *reinterpret_cast<CREATESTRUCTA*>(lp);
        }
        return false;
    });
    // Only its address matters: it must reach WM_CREATE as it was passed.
    int param = 0;
    HWND w = CreateWindowExA(WS_EX_TOPMOST, kLogClass, "Screen Saver", WS_POPUP, 5, 6, 70, 80,
                             nullptr, nullptr, nullptr, &param);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(seen.lpCreateParams, &param);
    EXPECT_EQ(seen.x, 5);
    EXPECT_EQ(seen.y, 6);
    EXPECT_EQ(seen.cx, 70);
    EXPECT_EQ(seen.cy, 80);
    EXPECT_EQ(seen.dwExStyle, static_cast<DWORD>(WS_EX_TOPMOST));
    EXPECT_EQ(GetWindowLongA(w, GWL_EXSTYLE), WS_EX_TOPMOST);
}

TEST_F(WindowsTest, CreateReturningMinusOneDestroysTheWindowAndFails) {
    HWND during = nullptr;
    SetAnswer([&during](HWND w, UINT m, WPARAM, LPARAM, LRESULT& r) {
        if (m == WM_CREATE) {
            // The failed creation returns null, so this is the only way to ask about the window
            // afterwards.
            during = w;
            r = -1;
            return true;
        }
        return false;
    });
    EXPECT_EQ(MakePopup(0, 0, 10, 10, WS_VISIBLE), nullptr);
    EXPECT_FALSE(IsWindow(during));
    // Like the peer: the window that never came to be gets WM_NCDESTROY, not WM_DESTROY.
    EXPECT_EQ(MessagesAmong({WM_CREATE, WM_DESTROY, WM_NCDESTROY, WM_SHOWWINDOW}),
              (std::vector<UINT>{WM_CREATE, WM_NCDESTROY}));
}

TEST_F(WindowsTest, NcCreateFalseFailsTheCreation) {
    // Answers WM_NCCREATE with 0, which is FALSE, and lets the other messages pass.
    SetAnswer([](HWND, UINT m, WPARAM, LPARAM, LRESULT& r) {
        r = 0;
        return m == WM_NCCREATE;
    });
    EXPECT_EQ(MakePopup(0, 0, 10, 10), nullptr);
    // The refusal comes before WM_CREATE, so that message must not be sent at all.
    EXPECT_EQ(MessagesAmong({WM_CREATE}), std::vector<UINT>{});
}

TEST_F(WindowsTest, SwallowingSetTextKeepsTheTitleFromCreation) {
    SetAnswer([](HWND, UINT m, WPARAM, LPARAM, LRESULT& r) {
        r = 0;
        return m == WM_SETTEXT;
    });
    HWND w = MakePopup(0, 0, 10, 10, 0, "Screen Saver");
    char title[32] = "x";
    // The title is there although the handler swallows WM_SETTEXT, since creation doesn't go
    // through that message. The 12 leaves out the closing zero.
    EXPECT_EQ(GetWindowTextA(w, title, sizeof title), 12);
    EXPECT_STREQ(title, "Screen Saver");
    // The result is the handler's 0. The default processing, which would store the text, never
    // gets the message, so the old title stays.
    EXPECT_FALSE(SetWindowTextA(w, "Other"));
    GetWindowTextA(w, title, sizeof title);
    EXPECT_STREQ(title, "Screen Saver");
    EXPECT_EQ(FindWindowA(kLogClass, "Screen Saver"), w);
}

TEST_F(WindowsTest, SetTextThroughTheDefaultStoresTheTitle) {
    HWND w = MakePopup(0, 0, 10, 10, 0, "One");
    EXPECT_TRUE(SetWindowTextA(w, "Two"));
    char title[8];
    // The size of 3 includes the closing zero, which leaves room for two of the three letters.
    EXPECT_EQ(GetWindowTextA(w, title, 3), 2);  // cut to the buffer
    EXPECT_STREQ(title, "Tw");
    // The length is that of the stored title, not of the part copied above.
    EXPECT_EQ(GetWindowTextLengthA(w), 3);
}

// A window made with Unicode text (a dialog's caption) shows a display that text, which its
// ANSI title may not say, until the title is set anew; a window made by CreateWindowExA has
// only its ANSI title.
TEST_F(WindowsTest, TheUnicodeTextAWindowIsMadeWithIsItsTitleUntilTheTitleIsSetAnew) {
    // Two characters, for which the ANSI name below has a question mark each, so the two titles
    // can't be mistaken for one another.
    const std::u32string caption = U"\u8A2D\u5B9A";
    // Designated initialisers must follow the order in which the structure declares its fields,
    // hence cy before cx and y before x.
    const CREATESTRUCTA request{.lpCreateParams = nullptr,
                                .hInstance = nullptr,
                                .hMenu = nullptr,
                                .hwndParent = nullptr,
                                .cy = 10,
                                .cx = 10,
                                .y = 0,
                                .x = 0,
                                .style = static_cast<LONG>(WS_POPUP),
                                .lpszName = "??",
                                .lpszClass = kLogClass,
                                .dwExStyle = 0};
    HWND made = plat::windowing::CreateWindowWithText(request, caption);
    ASSERT_NE(made, nullptr);
    std::optional<plat::windowing::WindowFacts> facts = plat::windowing::OwnWindowFacts(made);
    ASSERT_TRUE(facts.has_value());
    EXPECT_EQ(facts->title, "??");
    EXPECT_EQ(facts->unicodeTitle, std::optional<std::u32string>(caption));

    EXPECT_TRUE(SetWindowTextA(made, "Other"));
    // The facts are a copy taken at the time of the call, so they have to be fetched again to show
    // the new title.
    facts = plat::windowing::OwnWindowFacts(made);
    EXPECT_EQ(facts->title, "Other");
    // The Unicode text must go when the ANSI title changes, or a display would go on showing the
    // old caption.
    EXPECT_EQ(facts->unicodeTitle, std::nullopt);

    HWND plain = MakePopup(0, 0, 10, 10, 0, "Plain");
    EXPECT_EQ(plat::windowing::OwnWindowFacts(plain)->unicodeTitle, std::nullopt);
}

TEST_F(WindowsTest, DestroySendsDestroyToTheParentThenItsChildren) {
    HWND parent = MakePopup(0, 0, 40, 40);
    HWND first = MakeChild(parent, 0, 0, 10, 10, 1);
    HWND grandchild = MakeChild(first, 0, 0, 5, 5, 3);
    HWND second = MakeChild(parent, 10, 0, 10, 10, 2);
    Log().clear();
    EXPECT_TRUE(DestroyWindow(parent));
    std::vector<HWND> destroyed;
    std::vector<HWND> ncDestroyed;
    for (const Logged& l : Log()) {
        if (l.message == WM_DESTROY) {
            destroyed.push_back(l.window);
        } else if (l.message == WM_NCDESTROY) {
            ncDestroyed.push_back(l.window);
        }
    }
    // WM_DESTROY goes down the tree: a window before its children, and the whole branch of the
    // first child before the second one.
    EXPECT_EQ(destroyed, (std::vector<HWND>{parent, first, grandchild, second}));
    // WM_NCDESTROY comes back up: the grandchild before its parent, and the topmost window last,
    // when its children have had theirs.
    EXPECT_EQ(ncDestroyed, (std::vector<HWND>{grandchild, first, second, parent}));
    for (HWND h : {parent, first, grandchild, second}) {
        EXPECT_FALSE(IsWindow(h));
    }
}

TEST_F(WindowsTest, IsWindowIsSafeForAnyNumber) {
    HWND w = MakePopup(0, 0, 10, 10);
    EXPECT_TRUE(IsWindow(w));
    // The last value is one past 32 bits. Cut to 32 bits it would be 0, so it also tries a number
    // whose low half is empty.
    for (std::uint64_t value :
         {std::uint64_t{0}, std::uint64_t{1}, std::uint64_t{2}, std::uint64_t{123},
          std::uint64_t{0x7FFFFFFF}, std::uint64_t{0xFFFFFFFF}, std::uint64_t{0x100000000}}) {
        HWND h = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(value));
        // A real handle may happen to be one of these numbers, and for that one TRUE would be
        // right.
        if (h != w) {
            EXPECT_FALSE(IsWindow(h)) << value;
        }
    }
    // Windows keeps window handles within 32 bits, in 64-bit programs too, so that they can pass
    // through 32-bit fields.
    EXPECT_LE(reinterpret_cast<std::uintptr_t>(w), 0xFFFFFFFFu);
}

TEST_F(WindowsTest, ChildGeometryAndParent) {
    HWND parent = MakePopup(100, 50, 200, 150);
    HWND child = MakeChild(parent, 10, 20, 30, 40, 77);
    RECT r;
    ASSERT_TRUE(GetWindowRect(child, &r));
    // A child's position counts from its parent's client area: 100 + 10 across and 50 + 20 down.
    // Adding its size of 30 by 40 gives 140 and 110.
    EXPECT_EQ(r.left, 110);
    EXPECT_EQ(r.top, 70);
    EXPECT_EQ(r.right, 140);
    EXPECT_EQ(r.bottom, 110);
    ASSERT_TRUE(GetClientRect(child, &r));
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.right, 30);
    EXPECT_EQ(r.bottom, 40);
    EXPECT_EQ(GetParent(child), parent);
    // A popup made without an owner has neither parent nor owner to report.
    EXPECT_EQ(GetParent(parent), nullptr);
    EXPECT_EQ(GetDlgCtrlID(child), 77);
    EXPECT_TRUE(IsChild(parent, child));
    POINT p{1, 2};
    ClientToScreen(child, &p);
    // The child's corner on the screen is (110, 70), and the point (1, 2) inside it is added to
    // that.
    EXPECT_EQ(p.x, 111);
    EXPECT_EQ(p.y, 72);
}

TEST_F(WindowsTest, AnOwnedPopupNamesItsOwnerAsParent) {
    HWND owner = MakePopup(0, 0, 10, 10);
    // For a popup, the window passed in the parent's place becomes its owner.
    HWND popup =
        CreateWindowExA(0, kLogClass, "", WS_POPUP, 0, 0, 5, 5, owner, nullptr, nullptr, nullptr);
    EXPECT_EQ(GetParent(popup), owner);
    EXPECT_EQ(GetWindow(popup, GW_OWNER), owner);
    // An owned popup is not a child, yet it must go when its owner goes.
    DestroyWindow(owner);
    EXPECT_FALSE(IsWindow(popup));
}

TEST_F(WindowsTest, ChildWithoutParentFails) {
    // A child window needs a parent to stand in, so creation fails at once, as it does below for a
    // class nobody registered.
    EXPECT_EQ(
        CreateWindowExA(0, kLogClass, "", WS_CHILD, 0, 0, 5, 5, nullptr, nullptr, nullptr, nullptr),
        nullptr);
    EXPECT_EQ(CreateWindowExA(0, "NoSuchClass", "", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr, nullptr,
                              nullptr),
              nullptr);
}

TEST_F(WindowsTest, RegisteringAClassTwiceFails) {
    WNDCLASSA cls{};
    cls.lpfnWndProc = DefWindowProcA;
    cls.lpszClassName = "coretestlog";  // same name, other case
    // The class of the logging windows is already registered, and class names are compared without
    // regard to case.
    EXPECT_EQ(RegisterClassA(&cls), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_ALREADY_EXISTS));
}

TEST_F(WindowsTest, FindWindowMatchesClassAndTitleWithoutCase) {
    HWND a = MakePopup(0, 0, 10, 10, 0, "Screen Saver");
    HWND b = MakePopup(0, 0, 10, 10, 0, "Preview");
    EXPECT_EQ(FindWindowA(kLogClass, "Preview"), b);
    EXPECT_EQ(FindWindowA("coretestlog", "screen saver"), a);
    EXPECT_EQ(FindWindowA(kLogClass, "Nothing"), nullptr);
    // Class and title must both match: a window with this title exists, but its class is another.
    EXPECT_EQ(FindWindowA("Other", "Screen Saver"), nullptr);
    HWND foreign = plat::test::CreateForeignWindow("WindowsScreenSaverClass", "Screen Saver",
                                                   RECT{0, 0, 5, 5});
    // The search finds another program's windows as well as this one's.
    EXPECT_EQ(FindWindowA("WindowsScreenSaverClass", "Screen Saver"), foreign);
}

TEST_F(WindowsTest, WindowPixelsStartAsTheScreenUnderIt) {
    plat::Picture picture(64, 48);
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 64; ++x) {
            // Each pixel holds its own position, so a value read later tells which point of the
            // screen it came from: (10, 5) gives 5 * 256 + 10.
            picture.Row(y)[x] = static_cast<plat::Pixel>(y * 256 + x);
        }
    }
    plat::test::SetScreenPicture(picture);
    HWND top = MakePopup(10, 5, 20, 20, WS_VISIBLE);
    plat::Picture own = plat::test::ReadWindow(top);
    ASSERT_EQ(own.width, 20);
    ASSERT_EQ(own.height, 20);
    EXPECT_EQ(own.At(0, 0), static_cast<plat::Pixel>(5 * 256 + 10));
    EXPECT_EQ(own.At(19, 19), static_cast<plat::Pixel>(24 * 256 + 29));
    // A child starts with its parent's pixels.
    plat::windowing::WindowSurface(top)->Row(3)[4] = 0xABCDEF;
    HWND child = MakeChild(top, 2, 1, 5, 5);
    // The child stands at (2, 1) in its parent, so its pixel (2, 2) is the parent's (4, 3), the
    // one just written.
    EXPECT_EQ(plat::test::ReadWindow(child).At(2, 2), 0xABCDEFu);
    // A window over the edge of the screen keeps zero outside it.
    HWND edge = MakePopup(60, 40, 10, 10);
    // From (60, 40), the pixel (3, 7) is the screen's last one, (63, 47). The pixel (4, 8) below
    // would be (64, 48), the first point outside.
    EXPECT_EQ(plat::test::ReadWindow(edge).At(3, 7), static_cast<plat::Pixel>(47 * 256 + 63));
    EXPECT_EQ(plat::test::ReadWindow(edge).At(4, 8), 0u);
}

TEST_F(WindowsTest, TheScreenShowsWindowsInZOrder) {
    plat::test::SetScreenPicture(plat::Picture(40, 40, 0x111111));
    HWND low = MakePopup(0, 0, 20, 20, WS_VISIBLE);
    HWND high = MakePopup(10, 10, 20, 20, WS_VISIBLE);
    // The surfaces are filled directly, with no DC and no painting, so what the screen shows
    // depends on the stacking alone.
    std::fill(plat::windowing::WindowSurface(low)->pixels.begin(),
              plat::windowing::WindowSurface(low)->pixels.end(), 0x0000FF);
    std::fill(plat::windowing::WindowSurface(high)->pixels.begin(),
              plat::windowing::WindowSurface(high)->pixels.end(), 0x00FF00);
    plat::Picture screen = plat::test::ReadScreen();
    EXPECT_EQ(screen.At(5, 5), 0x0000FFu);
    // The windows overlap from (10, 10) to (19, 19). The one made later lies on top there.
    EXPECT_EQ(screen.At(15, 15), 0x00FF00u);
    EXPECT_EQ(screen.At(35, 5), 0x111111u);
    SetForegroundWindow(low);  // raises it
    EXPECT_EQ(plat::test::ReadScreen().At(15, 15), 0x0000FFu);
    ShowWindow(low, SW_HIDE);
    // Only the lower window covered this point, so once it is hidden the screen's own picture
    // shows again.
    EXPECT_EQ(plat::test::ReadScreen().At(5, 5), 0x111111u);
}

TEST_F(WindowsTest, AComposedWindowShowsItsChildrenOverIt) {
    HWND top = MakePopup(0, 0, 10, 10, WS_VISIBLE);
    HWND child = MakeChild(top, 4, 4, 3, 3);
    HWND hidden = MakeChild(top, 0, 0, 2, 2);
    // MakeChild's windows are made visible, so this one has to be hidden by a call.
    ShowWindow(hidden, SW_HIDE);
    std::fill(plat::windowing::WindowSurface(top)->pixels.begin(),
              plat::windowing::WindowSurface(top)->pixels.end(), 0x0000AA);
    std::fill(plat::windowing::WindowSurface(child)->pixels.begin(),
              plat::windowing::WindowSurface(child)->pixels.end(), 0x00BB00);
    std::fill(plat::windowing::WindowSurface(hidden)->pixels.begin(),
              plat::windowing::WindowSurface(hidden)->pixels.end(), 0xCC0000);
    plat::Picture out;
    plat::windowing::ComposeWindowArea(top, out, RECT{0, 0, 10, 10});
    ASSERT_EQ(out.width, 10);
    EXPECT_EQ(out.At(0, 0), 0x0000AAu);  // the hidden child is not drawn
    EXPECT_EQ(out.At(4, 4), 0x00BB00u);
    // The child covers 4 to 6 both ways: (6, 6) is its last pixel, and (7, 7) is the parent's
    // again.
    EXPECT_EQ(out.At(6, 6), 0x00BB00u);
    EXPECT_EQ(out.At(7, 7), 0x0000AAu);
    EXPECT_EQ(plat::test::ReadWindow(top).At(4, 4), 0x0000AAu);  // its own pixels are apart
    // A part composed again leaves the rest of out as it was.
    std::fill(plat::windowing::WindowSurface(child)->pixels.begin(),
              plat::windowing::WindowSurface(child)->pixels.end(), 0x00DD00);
    // The right and bottom edges are exclusive, so of the child only (4, 4) is composed again. The
    // pixel (5, 5) keeps the colour of the first pass.
    plat::windowing::ComposeWindowArea(top, out, RECT{0, 0, 5, 5});
    EXPECT_EQ(out.At(4, 4), 0x00DD00u);
    EXPECT_EQ(out.At(5, 5), 0x00BB00u);
}

TEST_F(WindowsTest, MovingAndSizingKeepThePixelsThatStillFit) {
    HWND w = MakePopup(10, 10, 4, 4, WS_VISIBLE);
    // Lets what the creation left pending run first, so that the log cleared below holds only what
    // the move causes.
    plat::test::RunUntilIdle();
    plat::windowing::WindowSurface(w)->Row(1)[1] = 0x445566;
    Log().clear();
    // The window grows from 4 to 6 across and shrinks from 4 to 2 down. The marked pixel (1, 1)
    // lies within both sizes, so it must survive.
    ASSERT_TRUE(MoveWindow(w, 20, 30, 6, 2, FALSE));
    RECT r;
    GetWindowRect(w, &r);
    EXPECT_EQ(r.left, 20);
    EXPECT_EQ(r.top, 30);
    EXPECT_EQ(r.right, 26);
    EXPECT_EQ(r.bottom, 32);
    plat::Picture own = plat::test::ReadWindow(w);
    EXPECT_EQ(own.width, 6);
    EXPECT_EQ(own.height, 2);
    EXPECT_EQ(own.At(1, 1), 0x445566u);
    EXPECT_EQ(MessagesAmong({WM_MOVE, WM_SIZE}), (std::vector<UINT>{WM_MOVE, WM_SIZE}));
    // The flags make the zeros count for nothing; without them the window would go to the origin
    // with no size.
    ASSERT_TRUE(SetWindowPos(w, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER));
    GetWindowRect(w, &r);
    EXPECT_EQ(r.left, 20);
    EXPECT_EQ(r.right, 26);
}

TEST_F(WindowsTest, GetWindowWalksSiblingsFromTheTop) {
    HWND parent = MakePopup(0, 0, 40, 40);
    HWND first = MakeChild(parent, 0, 0, 5, 5, 1);
    HWND second = MakeChild(parent, 0, 0, 5, 5, 2);
    // Siblings are walked from the top of the stack down, here second and then first, with null
    // past the end.
    EXPECT_EQ(GetWindow(parent, GW_CHILD), second);  // the last made is on top
    EXPECT_EQ(GetWindow(second, GW_HWNDNEXT), first);
    EXPECT_EQ(GetWindow(first, GW_HWNDNEXT), nullptr);
    EXPECT_EQ(GetWindow(first, GW_HWNDPREV), second);
    EXPECT_EQ(GetWindow(first, GW_HWNDFIRST), second);
    EXPECT_EQ(GetWindow(second, GW_HWNDLAST), first);
}

TEST_F(WindowsTest, HidingTheForegroundWindowActivatesTheNextOne) {
    HWND below = MakePopup(0, 0, 10, 10, WS_VISIBLE);
    HWND above = MakePopup(0, 0, 10, 10, WS_VISIBLE);
    EXPECT_EQ(GetForegroundWindow(), above);
    Log().clear();
    // ShowWindow returns whether the window was visible before, so the same call gives TRUE here
    // and FALSE at the end.
    EXPECT_TRUE(ShowWindow(above, SW_HIDE));
    EXPECT_EQ(GetForegroundWindow(), below);
    // Still this program's: no WM_ACTIVATEAPP, a WM_SHOWWINDOW FALSE.
    EXPECT_EQ(MessagesAmong({WM_SHOWWINDOW, WM_ACTIVATEAPP}), std::vector<UINT>{WM_SHOWWINDOW});
    EXPECT_FALSE(ShowWindow(above, SW_HIDE));
}

TEST_F(WindowsTest, TheLastWindowGoingDeactivatesTheProgram) {
    HWND w = MakePopup(0, 0, 10, 10, WS_VISIBLE);
    Log().clear();
    DestroyWindow(w);
    // The program hears that it is no longer active while the window still exists to be told,
    // before WM_DESTROY.
    EXPECT_EQ(MessagesAmong({WM_ACTIVATEAPP, WM_DESTROY}),
              (std::vector<UINT>{WM_ACTIVATEAPP, WM_DESTROY}));
    EXPECT_EQ(GetForegroundWindow(), nullptr);
}

TEST_F(WindowsTest, ForeignWindowsTakeRecordsNotMessages) {
    HWND foreign = plat::test::CreateForeignWindow("Host", "Host", RECT{5, 6, 25, 36});
    EXPECT_TRUE(IsWindow(foreign));
    RECT r;
    ASSERT_TRUE(GetClientRect(foreign, &r));
    // Client coordinates start at 0, so the right and bottom are the size: 25 - 5 and 36 - 6.
    EXPECT_EQ(r.right, 20);
    EXPECT_EQ(r.bottom, 30);
    EXPECT_TRUE(PostMessageA(foreign, WM_HELP, 1, 2));
    // Nobody here answers for another program's window: the message is recorded and the result is
    // 0.
    EXPECT_EQ(SendMessageA(foreign, WM_USER, 3, 4), 0);
    auto seen = plat::test::ForeignMessages();
    // Posted and sent messages share one list in the order they were made, and the posted flag
    // tells them apart.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen[0].posted);
    EXPECT_EQ(seen[0].message, static_cast<UINT>(WM_HELP));
    EXPECT_EQ(seen[0].wParam, 1u);
    EXPECT_FALSE(seen[1].posted);
    MSG msg;
    // A message posted to another program must not turn up in this program's own queue.
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_FALSE(DestroyWindow(foreign));  // another program's window
    plat::test::DestroyForeignWindow(foreign);
    EXPECT_FALSE(IsWindow(foreign));
}

TEST_F(WindowsTest, InvalidatingEveryWindowWithNull) {
    HWND a = MakePopup(0, 0, 10, 10, WS_VISIBLE);
    HWND b = MakePopup(0, 0, 10, 10, WS_VISIBLE);
    // Windows just made may still have painting to do. Settling that first makes sure that the
    // update regions found below come from InvalidateRect.
    plat::test::RunUntilIdle();
    InvalidateRect(nullptr, nullptr, FALSE);
    RECT r;
    EXPECT_TRUE(GetUpdateRect(a, &r, FALSE));
    EXPECT_TRUE(GetUpdateRect(b, &r, FALSE));
}

TEST_F(WindowsTest, WindowLongsReadAndWriteTheFields) {
    HWND w = MakePopup(0, 0, 10, 10, WS_VISIBLE);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongA(w, GWL_STYLE)),
              static_cast<DWORD>(WS_POPUP | WS_VISIBLE));
    // The call returns the value it replaces, which is 0 for a field not set before.
    EXPECT_EQ(SetWindowLongA(w, GWL_USERDATA, 1234), 0);
    EXPECT_EQ(GetWindowLongA(w, GWL_USERDATA), 1234);
    // Offsets from 0 up address the class's extra bytes, of which this class has none. As 0 could
    // also be a stored value, the error code is what shows the failure.
    EXPECT_EQ(GetWindowLongA(w, 0), 0);  // no extra bytes
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_INDEX));
}

TEST_F(WindowsTest, ExtraBytesHoldDialogData) {
    WNDCLASSA cls{};
    cls.lpfnWndProc = DefWindowProcA;
    // Without these bytes the DWL_ and DWLP_ offsets below would lie outside the window's storage.
    cls.cbWndExtra = DLGWINDOWEXTRA;
    cls.lpszClassName = "WithExtra";
    ASSERT_NE(RegisterClassA(&cls), 0);
    HWND w = CreateWindowExA(0, "WithExtra", "", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr, nullptr,
                             nullptr);
    EXPECT_EQ(SetWindowLongA(w, DWL_MSGRESULT, 5), 0);
    EXPECT_EQ(GetWindowLongA(w, DWL_MSGRESULT), 5);
    int marker = 0;
    // A pointer needs the LongPtr call, since a LONG is 32 bits and would cut it in a 64-bit
    // program.
    SetWindowLongPtrA(w, DWLP_USER, reinterpret_cast<LONG_PTR>(&marker));
    EXPECT_EQ(GetWindowLongPtrA(w, DWLP_USER), reinterpret_cast<LONG_PTR>(&marker));
    // A LONG takes four bytes and only three are left from this offset.
    EXPECT_EQ(GetWindowLongA(w, DLGWINDOWEXTRA - 3), 0);  // would run past the end
}

TEST_F(WindowsTest, CloseThroughTheDefaultDestroysTheWindow) {
    HWND w = MakePopup(0, 0, 10, 10);
    // SendMessageA returns after the message has been handled, so the window must be gone by the
    // next line.
    SendMessageA(w, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(w));
}

TEST_F(WindowsTest, SysCommandCloseSendsClose) {
    HWND w = MakePopup(0, 0, 10, 10);
    Log().clear();
    // Two defaults work in turn: the one for SC_CLOSE sends WM_CLOSE, and the one for WM_CLOSE
    // destroys the window.
    SendMessageA(w, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(MessagesAmong({WM_CLOSE, WM_DESTROY}), (std::vector<UINT>{WM_CLOSE, WM_DESTROY}));
    EXPECT_FALSE(IsWindow(w));
}

TEST_F(WindowsTest, EnableWindowReportsThePreviousStateAndSendsEnable) {
    HWND w = MakePopup(0, 0, 10, 10);
    Log().clear();
    // The result says whether the window was disabled before, so the first call gives FALSE and
    // the second TRUE.
    EXPECT_FALSE(EnableWindow(w, FALSE));
    EXPECT_FALSE(IsWindowEnabled(w));
    EXPECT_TRUE(EnableWindow(w, TRUE));
    EXPECT_TRUE(IsWindowEnabled(w));
    EXPECT_EQ(MessagesAmong({WM_ENABLE}), (std::vector<UINT>{WM_ENABLE, WM_ENABLE}));
}

TEST_F(WindowsTest, FocusMovesWithKillAndSetFocus) {
    HWND top = MakePopup(0, 0, 50, 50, WS_VISIBLE);
    HWND a = MakeChild(top, 0, 0, 10, 10, 1);
    HWND b = MakeChild(top, 10, 0, 10, 10, 2);
    // Activating a top-level window gives it the focus, so the test starts with the popup holding
    // it.
    EXPECT_EQ(GetFocus(), top);
    SetFocus(a);
    Log().clear();
    EXPECT_EQ(SetFocus(b), a);
    // The whole log is counted, not a selection: a change of focus within one window sends these
    // two messages and no more, to the loser first.
    ASSERT_EQ(Log().size(), 2u);
    EXPECT_EQ(Log()[0].window, a);
    EXPECT_EQ(Log()[0].message, static_cast<UINT>(WM_KILLFOCUS));
    EXPECT_EQ(Log()[1].window, b);
    EXPECT_EQ(Log()[1].message, static_cast<UINT>(WM_SETFOCUS));
    EXPECT_EQ(GetFocus(), b);
    DestroyWindow(b);
    // When the window with the focus is destroyed, the focus goes to no window; the parent does
    // not inherit it.
    EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(WindowsTest, FocusInAnInactiveWindowActivatesItFirst) {
    HWND a = MakePopup(0, 0, 10, 10, WS_VISIBLE);
    // Made without WS_VISIBLE, so it does not take the foreground from the first window.
    HWND b = MakePopup(0, 0, 10, 10);
    HWND child = MakeChild(b, 0, 0, 5, 5, 1);
    EXPECT_EQ(GetFocus(), a);
    EXPECT_EQ(SetFocus(child), a);  // the focus before the call
    EXPECT_EQ(GetFocus(), child);
    // The child can't be activated itself, so its top-level window becomes the foreground one,
    // although it was never shown.
    EXPECT_EQ(GetForegroundWindow(), b);
}

TEST_F(WindowsTest, AnotherProgramTakingTheForegroundDeactivates) {
    HWND w = MakePopup(0, 0, 10, 10, WS_VISIBLE);
    Log().clear();
    plat::test::ActivateOtherProgram();
    ASSERT_EQ(MessagesAmong({WM_ACTIVATEAPP}), (std::vector<UINT>{WM_ACTIVATEAPP}));
    for (const Logged& l : Log()) {
        if (l.message == WM_ACTIVATEAPP) {
            // FALSE tells the window that its program is losing the foreground, not gaining it.
            EXPECT_EQ(l.wParam, static_cast<WPARAM>(FALSE));
        }
    }
    // The foreground belongs to another program now, and the query gives null for that.
    EXPECT_EQ(GetForegroundWindow(), nullptr);
    Log().clear();
    SetForegroundWindow(w);
    // Coming back from another program sends the message again, unlike a change between two
    // windows of this one.
    EXPECT_EQ(MessagesAmong({WM_ACTIVATEAPP}), (std::vector<UINT>{WM_ACTIVATEAPP}));
    EXPECT_EQ(GetForegroundWindow(), w);
}

}  // namespace
