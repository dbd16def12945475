// Input as the devices deliver it: cursor messages, merged moves, translation, defaults.
#include <gtest/gtest.h>

#include <ostream>

#include "message_log.h"

namespace {

using namespace support;
using plat::test::MouseButton;

// Each test starts with one visible popup at screen (100, 100), 200 by 100 in size, and an empty
// log. Devices only queue input, and the tests run the queue with Dispatched() before they look at
// the log.
class InputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        FreshLayer();
        window = MakePopup(100, 100, 200, 100, WS_VISIBLE);
        plat::test::RunUntilIdle();
        // The creation and first paint have been logged by now. Clearing them lets tests count
        // entries and use fixed index numbers.
        Log().clear();
    }
    // Clears the log, runs the queue and returns the message numbers. The log stays filled
    // afterwards, so a caller can go on to check window and parameters. Anything logged before the
    // call is lost.
    std::vector<UINT> Dispatched() {
        Log().clear();
        plat::test::RunUntilIdle();
        std::vector<UINT> out;
        for (const Logged& l : Log()) {
            out.push_back(l.message);
        }
        return out;
    }
    HWND window = nullptr;
};

TEST_F(InputTest, EachMouseMessageIsPrecededBySetCursor) {
    plat::test::Click(150, 120, MouseButton::Left);
    EXPECT_EQ(Dispatched(), (std::vector<UINT>{WM_SETCURSOR, WM_MOUSEMOVE, WM_SETCURSOR,
                                               WM_LBUTTONDOWN, WM_SETCURSOR, WM_LBUTTONUP}));
}

TEST_F(InputTest, MouseMessagesCarryClientCoordinatesAndSetCursorTheHitCode) {
    plat::test::MoveMouse(110, 130);
    Dispatched();
    ASSERT_EQ(Log().size(), 2u);
    EXPECT_EQ(Log()[0].wParam, reinterpret_cast<WPARAM>(window));
    EXPECT_EQ(LOWORD(Log()[0].lParam), HTCLIENT);
    EXPECT_EQ(HIWORD(Log()[0].lParam), WM_MOUSEMOVE);
    // The screen point (110, 130) less the window's origin (100, 100) gives (10, 30).
    EXPECT_EQ(GET_X_LPARAM(Log()[1].lParam), 10);
    EXPECT_EQ(GET_Y_LPARAM(Log()[1].lParam), 30);
}

TEST_F(InputTest, ConsecutiveMovesMergeIntoTheLast) {
    plat::test::MoveMouse(101, 101);
    plat::test::MoveMouse(102, 103);
    plat::test::MoveMouse(105, 107);
    EXPECT_EQ(Dispatched(), (std::vector<UINT>{WM_SETCURSOR, WM_MOUSEMOVE}));
    // The last move, to (105, 107), is the one that survives, which gives (5, 7) in the client
    // area.
    EXPECT_EQ(GET_X_LPARAM(Log()[1].lParam), 5);
    EXPECT_EQ(GET_Y_LPARAM(Log()[1].lParam), 7);
}

TEST_F(InputTest, MovesSeparatedByAButtonAreNotMerged) {
    plat::test::MoveMouse(101, 101);
    plat::test::MouseDown(MouseButton::Right);
    plat::test::MoveMouse(102, 102);
    EXPECT_EQ(Dispatched(), (std::vector<UINT>{WM_SETCURSOR, WM_MOUSEMOVE, WM_SETCURSOR,
                                               WM_RBUTTONDOWN, WM_SETCURSOR, WM_MOUSEMOVE}));
    // Entry 5 is the second move, made while the right button was held, so its wParam carries that
    // button.
    EXPECT_EQ(Log()[5].wParam, static_cast<WPARAM>(MK_RBUTTON));
}

TEST_F(InputTest, GetCursorPosFollowsEveryMove) {
    // The point lies outside the window and no message has been run yet: the position follows the
    // device at once and not the queue.
    plat::test::MoveMouse(3, 4);
    POINT p{};
    ASSERT_TRUE(GetCursorPos(&p));
    EXPECT_EQ(p.x, 3);
    EXPECT_EQ(p.y, 4);
    plat::test::MoveMouse(150, 140);
    GetCursorPos(&p);
    EXPECT_EQ(p.x, 150);
    EXPECT_EQ(p.y, 140);
}

TEST_F(InputTest, TheMouseOverNoWindowOfOursGivesNothing) {
    // The popup begins at (100, 100), so this point is outside it.
    plat::test::MoveMouse(5, 5);
    EXPECT_EQ(Dispatched(), std::vector<UINT>{});
}

TEST_F(InputTest, RightButtonUpBecomesContextMenuAtTheScreenPoint) {
    plat::test::Click(120, 110, MouseButton::Right);
    std::vector<UINT> seen = Dispatched();
    ASSERT_EQ(MessagesAmong({WM_RBUTTONUP, WM_CONTEXTMENU}),
              (std::vector<UINT>{WM_RBUTTONUP, WM_CONTEXTMENU}));
    for (const Logged& l : Log()) {
        if (l.message == WM_CONTEXTMENU) {
            EXPECT_EQ(l.wParam, reinterpret_cast<WPARAM>(window));
            // WM_CONTEXTMENU carries screen coordinates, so the clicked point comes back
            // unchanged. In client coordinates it would be (20, 10).
            EXPECT_EQ(GET_X_LPARAM(l.lParam), 120);
            EXPECT_EQ(GET_Y_LPARAM(l.lParam), 110);
        }
    }
}

TEST_F(InputTest, F1BecomesHelp) {
    HELPINFO seen{};
    SetAnswer([&seen](HWND, UINT m, WPARAM, LPARAM lp, LRESULT&) {
        if (m == WM_HELP && lp != 0) {
            // The structure is copied while the message is being handled, because the pointer in
            // lParam need not be valid once the handler returns.
            seen = *reinterpret_cast<const HELPINFO*>(lp);
        }
        return false;
    });
    plat::test::PressKey(VK_F1);
    Dispatched();
    EXPECT_EQ(MessagesAmong({WM_KEYDOWN, WM_HELP, WM_KEYUP}),
              (std::vector<UINT>{WM_KEYDOWN, WM_HELP, WM_KEYUP}));
    EXPECT_EQ(seen.cbSize, sizeof(HELPINFO));
    EXPECT_EQ(seen.iContextType, HELPINFO_WINDOW);
    EXPECT_EQ(seen.hItemHandle, window);
}

struct CharCase {
    std::vector<UINT> keys;  // pressed in order; VK_SHIFT is held for the rest when first
    std::vector<WPARAM> chars;
};

void PrintTo(const CharCase& c, std::ostream* os) {
    *os << c.keys.size() << " keys";
}

// Takes the window and log from InputTest and the parameter from GoogleTest's interface, since
// InputTest itself has no parameters.
class Translation : public InputTest, public ::testing::WithParamInterface<CharCase> {};

TEST_P(Translation, PrintableKeysGiveCharacters) {
    const CharCase& c = GetParam();
    // Only a leading VK_SHIFT means "hold". Anywhere else it is pressed like other keys, as in the
    // last case below, which expects no characters.
    bool shift = !c.keys.empty() && c.keys.front() == VK_SHIFT;
    for (std::size_t i = shift ? 1 : 0; i < c.keys.size(); ++i) {
        // Shift goes down just before the first real key and is released after the loop, so
        // {VK_SHIFT, 'A', '1'} gives 'A' and '!'.
        if (shift && i == 1) {
            plat::test::KeyDown(VK_SHIFT);
        }
        plat::test::PressKey(c.keys[i]);
    }
    if (shift) {
        plat::test::KeyUp(VK_SHIFT);
    }
    Dispatched();
    std::vector<WPARAM> chars;
    for (const Logged& l : Log()) {
        if (l.message == WM_CHAR) {
            chars.push_back(l.wParam);
        }
    }
    EXPECT_EQ(chars, c.chars);
}

INSTANTIATE_TEST_SUITE_P(Keys, Translation,
                         ::testing::Values(CharCase{{'A', 'Z'}, {'a', 'z'}},
                                           CharCase{{VK_SHIFT, 'A', '1'}, {'A', '!'}},
                                           CharCase{{'0', VK_SPACE, VK_RETURN}, {'0', ' ', '\r'}},
                                           CharCase{{VK_ESCAPE, VK_BACK}, {0x1B, 0x08}},
                                           CharCase{{VK_F2, VK_LEFT, VK_SHIFT}, {}}));

TEST_F(InputTest, KeysGoToTheFocusWindow) {
    HWND child = MakeChild(window, 0, 0, 10, 10, 5);
    SetFocus(child);
    plat::test::RunUntilIdle();  // the child's first paint
    plat::test::KeyDown('Q');
    Dispatched();
    // The key is pressed and not released, so there are just two messages: the key, and the
    // character translated from it, lower case because Shift is up.
    ASSERT_EQ(Log().size(), 2u);
    EXPECT_EQ(Log()[0].window, child);
    EXPECT_EQ(Log()[0].message, static_cast<UINT>(WM_KEYDOWN));
    EXPECT_EQ(Log()[0].wParam, static_cast<WPARAM>('Q'));
    EXPECT_EQ(Log()[1].window, child);
    EXPECT_EQ(Log()[1].message, static_cast<UINT>(WM_CHAR));
    EXPECT_EQ(Log()[1].wParam, static_cast<WPARAM>('q'));
}

TEST_F(InputTest, KeyStateFollowsTheRetrievedMessages) {
    plat::test::KeyDown(VK_SHIFT);
    // The press is queued but not yet retrieved, so the high bit, which means "down", is still
    // clear. It changes only once Dispatched() has run the queue.
    EXPECT_EQ(GetKeyState(VK_SHIFT) & 0x8000, 0);
    Dispatched();
    EXPECT_NE(GetKeyState(VK_SHIFT) & 0x8000, 0);
    plat::test::KeyUp(VK_SHIFT);
    Dispatched();
    EXPECT_EQ(GetKeyState(VK_SHIFT) & 0x8000, 0);
}

TEST_F(InputTest, AClickInAPreviewChildOfAForeignHostReachesTheChild) {
    HWND host = plat::test::CreateForeignWindow("Host", "Host", RECT{400, 400, 552, 512}, 1);
    HWND preview = CreateWindowExA(0, kLogClass, "Preview", WS_CHILD | WS_VISIBLE, 0, 0, 152, 112,
                                   host, nullptr, nullptr, nullptr);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(host), 1u);
    EXPECT_EQ(GetParent(preview), host);
    // The host starts at (400, 400) and the preview fills it, so this point is (10, 20) in the
    // child.
    plat::test::Click(410, 420, MouseButton::Right);
    Dispatched();
    EXPECT_EQ(MessagesAmong({WM_RBUTTONDOWN, WM_RBUTTONUP, WM_CONTEXTMENU}),
              (std::vector<UINT>{WM_RBUTTONDOWN, WM_RBUTTONUP, WM_CONTEXTMENU}));
    // The default processing of the child hands WM_CONTEXTMENU on to the host.
    auto foreign = plat::test::ForeignMessages();
    ASSERT_EQ(foreign.size(), 1u);
    EXPECT_EQ(foreign[0].window, host);
    EXPECT_EQ(foreign[0].message, static_cast<UINT>(WM_CONTEXTMENU));
    EXPECT_FALSE(foreign[0].posted);
}

struct ClickCase {
    const char* name;
    UINT classStyle;
    std::uint64_t pauseMs;  // between the two clicks
    int dx;                 // the second click's offset
    UINT secondPress;
};

void PrintTo(const ClickCase& c, std::ostream* os) {
    *os << c.name;
}

class DoubleClicks : public ::testing::TestWithParam<ClickCase> {};

// Presses three times: the second after the case's pause and offset, the third at once in the same
// place as the second. Only presses are compared, and the moves, cursor messages and releases are
// filtered out.
TEST_P(DoubleClicks, ASecondPressNearAndSoonIsADoubleClick) {
    const ClickCase& c = GetParam();
    // Sets the layer up again with the case's class style, since CS_DBLCLKS belongs to the window
    // class and must be there when it is registered.
    FreshLayer(nullptr, c.classStyle);
    HWND w = MakePopup(0, 0, 100, 100, WS_VISIBLE);
    plat::test::RunUntilIdle();
    plat::test::Click(50, 50);
    plat::test::AdvanceClock(c.pauseMs);
    plat::test::Click(50 + c.dx, 50);
    plat::test::Click(50 + c.dx, 50);  // a third press starts over
    Log().clear();
    plat::test::RunUntilIdle();
    std::vector<UINT> presses;
    for (const Logged& l : Log()) {
        if (l.window == w && l.message != WM_SETCURSOR && l.message != WM_MOUSEMOVE &&
            l.message != WM_LBUTTONUP) {
            presses.push_back(l.message);
        }
    }
    // After a double click the third press counts as a first one. If the second press was itself a
    // plain one, as after 501 ms, the third is near and soon enough to make a double click with
    // it, provided the class has CS_DBLCLKS.
    UINT third = c.secondPress == WM_LBUTTONDBLCLK  ? WM_LBUTTONDOWN
                 : (c.classStyle & CS_DBLCLKS) != 0 ? WM_LBUTTONDBLCLK
                                                    : WM_LBUTTONDOWN;
    EXPECT_EQ(presses, (std::vector<UINT>{WM_LBUTTONDOWN, c.secondPress, third}));
}

// The cases sit on both sides of each limit: 500 ms still counts and 501 does not, and 2 pixels
// still count and 3 do not.
INSTANTIATE_TEST_SUITE_P(
    Cases, DoubleClicks,
    ::testing::Values(ClickCase{"at once", CS_DBLCLKS, 0, 0, WM_LBUTTONDBLCLK},
                      ClickCase{"within 500 ms", CS_DBLCLKS, 500, 0, WM_LBUTTONDBLCLK},
                      ClickCase{"after 501 ms", CS_DBLCLKS, 501, 0, WM_LBUTTONDOWN},
                      ClickCase{"2 pixels away", CS_DBLCLKS, 0, 2, WM_LBUTTONDBLCLK},
                      ClickCase{"3 pixels away", CS_DBLCLKS, 0, 3, WM_LBUTTONDOWN},
                      ClickCase{"class without CS_DBLCLKS", 0, 0, 0, WM_LBUTTONDOWN}));

TEST_F(InputTest, SetCursorNullHidesTheCursor) {
    EXPECT_FALSE(plat::test::CursorHidden());
    // A made-up handle: the test only compares its value, and no cursor is loaded.
    HCURSOR shape = reinterpret_cast<HCURSOR>(std::uintptr_t{0x55});
    SetCursor(shape);
    // SetCursor returns the shape that was set before, so this also shows that the earlier call
    // took effect.
    EXPECT_EQ(SetCursor(nullptr), shape);
    EXPECT_TRUE(plat::test::CursorHidden());
    SetCursor(shape);
    EXPECT_FALSE(plat::test::CursorHidden());
}

TEST_F(InputTest, ScreenSaverRunningCallsAreRecorded) {
    // Neither TRUE nor FALSE, so the check for FALSE below shows that the call really wrote the
    // old state here.
    BOOL previous = 7;
    EXPECT_TRUE(SystemParametersInfoA(SPI_SETSCREENSAVERRUNNING, TRUE, &previous, 0));
    EXPECT_EQ(previous, FALSE);
    EXPECT_TRUE(SystemParametersInfoA(SPI_SETSCREENSAVERRUNNING, FALSE, &previous, 0));
    // The second call reports the state that the first one set, so the setting is remembered
    // between calls as well as recorded.
    EXPECT_EQ(previous, TRUE);
    auto calls = plat::test::SystemParameterCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].action, 97u);
    EXPECT_EQ(calls[0].uiParam, 1u);
    EXPECT_EQ(calls[1].uiParam, 0u);
    EXPECT_EQ(calls[1].winIni, 0u);
}

}  // namespace
