// The message queue: retrieval order, filters, sent messages and nested pumping.
#include <gtest/gtest.h>

#include <ostream>

#include "message_log.h"

namespace {

using namespace support;

// Tests put work in the queue by posting, setting timers, simulating keys or damaging windows,
// then read it back with PeekMessageA or GetMessageA and compare what comes out. FreshLayer runs
// before each test, which matters because some expectations need a clock at zero and no registered
// message names. Where a test must see the window procedure at work, SetAnswer supplies its reply
// and Log() lists the messages that reached it, so the log is cleared just before the step under
// test.
class MessagesTest : public ::testing::Test {
  protected:
    void SetUp() override { FreshLayer(); }
};

// Takes every message the queue gives without dispatching; a WM_PAINT is validated so
// that it is given once.
std::vector<UINT> DrainOrder() {
    std::vector<UINT> order;
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        order.push_back(msg.message);
        // In Win32 a WM_PAINT is produced for as long as the update region is not empty, and
        // PM_REMOVE does not empty it. Without the validation this loop would not end.
        if (msg.message == WM_PAINT) {
            ValidateRect(msg.hwnd, nullptr);
        }
    }
    return order;
}

// Arrival order is paint (from showing the window), timer, key, post, so the expected list can
// only come from ranking the kinds of message, not from first come, first served.
TEST_F(MessagesTest, RetrievalOrderIsPostedInputPaintTimer) {
    HWND w = MakePopup(0, 0, 50, 40, WS_VISIBLE);
    ASSERT_NE(w, nullptr);
    SetTimer(w, 7, 10, nullptr);
    plat::test::AdvanceClock(10);   // the timer is due first ...
    plat::test::KeyDown('A');       // ... then input arrives ...
    PostMessageA(w, WM_APP, 0, 0);  // ... and last a posted message
    EXPECT_EQ(DrainOrder(), (std::vector<UINT>{WM_APP, WM_KEYDOWN, WM_PAINT, WM_TIMER}));
}

// The flags choose which sources the test raises, and expected is what DrainOrder must then
// return.
struct OrderCase {
    const char* name;
    bool post;
    bool key;
    bool paint;
    bool timer;
    std::vector<UINT> expected;
};

// GoogleTest finds this overload by argument type and prints the case's name in reports instead of
// its raw bytes.
void PrintTo(const OrderCase& c, std::ostream* os) {
    *os << c.name;
}

class RetrievalPairs : public ::testing::TestWithParam<OrderCase> {
  protected:
    void SetUp() override { FreshLayer(); }
};

// Sources are raised in the order paint, timer, key, post. In three of the four cases the expected
// order is therefore the reverse of arrival; paint and timer already arrive in rank order.
TEST_P(RetrievalPairs, HigherClassComesFirst) {
    const OrderCase& c = GetParam();
    // A window made visible starts with an update region, which is what yields the WM_PAINT; a
    // hidden one adds no paint to the cases that expect none.
    HWND w = MakePopup(0, 0, 20, 20, c.paint ? WS_VISIBLE : 0);
    if (c.timer) {
        SetTimer(w, 1, 10, nullptr);
        plat::test::AdvanceClock(10);
    }
    if (c.key) {
        plat::test::KeyDown('B');
    }
    if (c.post) {
        PostMessageA(w, WM_USER, 0, 0);
    }
    // The key is already down at this point and must still be delivered, so the focus only has to
    // be set before the queue is read.
    if (!c.paint) {
        SetFocus(w);  // keys need a window to go to when none was activated
    }
    EXPECT_EQ(DrainOrder(), c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, RetrievalPairs,
    ::testing::Values(
        OrderCase{"posted before input", true, true, false, false, {WM_USER, WM_KEYDOWN}},
        OrderCase{"input before paint", false, true, true, false, {WM_KEYDOWN, WM_PAINT}},
        OrderCase{"paint before timer", false, false, true, true, {WM_PAINT, WM_TIMER}},
        OrderCase{"posted before timer", true, false, false, true, {WM_USER, WM_TIMER}}));

TEST_F(MessagesTest, PostedMessagesKeepTheirOrderAndParameters) {
    HWND w = MakePopup(0, 0, 10, 10);
    // The numbers all differ, so swapped messages or a wParam exchanged with lParam would show up.
    PostMessageA(w, WM_USER + 1, 11, 12);
    PostMessageA(w, WM_USER + 2, 21, 22);
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, w);
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 1));
    EXPECT_EQ(msg.wParam, 11u);
    EXPECT_EQ(msg.lParam, 12);
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 2));
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(MessagesTest, PeekWithoutRemoveLeavesTheMessage) {
    HWND w = MakePopup(0, 0, 10, 10);
    PostMessageA(w, WM_USER, 0, 0);
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
    // The same message must come a second time because the first peek only copied it out.
    // PM_NOYIELD is combined with PM_REMOVE to show that it does not hinder the removal.
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE | PM_NOYIELD));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER));
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(MessagesTest, RangeFilterSkipsMessagesOutsideIt) {
    HWND w = MakePopup(0, 0, 10, 10);
    PostMessageA(w, WM_APP, 0, 0);
    PostMessageA(w, WM_USER + 5, 0, 0);
    PostMessageA(w, WM_CHAR, 'x', 0);
    MSG msg;
    // The WM_APP message was posted earlier but lies above the range, so it is passed over and
    // stays queued for the last peek.
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_USER, WM_USER + 10, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 5));
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_USER, WM_USER + 10, PM_REMOVE));
    // The filter goes by message number, not by origin: a WM_CHAR that was posted still matches
    // the keyboard range.
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_CHAR));
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_APP));
}

TEST_F(MessagesTest, TimerRangePeekDropsUpToTwoTimerMessages) {
    HWND w = MakePopup(0, 0, 10, 10);
    SetTimer(w, 1, 100, nullptr);
    SetTimer(w, 2, 100, nullptr);
    SetTimer(w, 3, 100, nullptr);
    plat::test::AdvanceClock(100);
    PostMessageA(w, WM_USER, 0, 0);
    MSG msg;
    // Posted messages normally come before timers, but the range holds WM_TIMER alone, so the
    // WM_USER is skipped. Each peek removes one timer's message, leaving one of the three.
    ASSERT_TRUE(PeekMessageA(&msg, w, WM_TIMER, WM_TIMER, PM_REMOVE | PM_NOYIELD));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_TIMER));
    ASSERT_TRUE(PeekMessageA(&msg, w, WM_TIMER, WM_TIMER, PM_REMOVE | PM_NOYIELD));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_TIMER));
    // The third timer and the posted message are still there.
    EXPECT_EQ(DrainOrder(), (std::vector<UINT>{WM_USER, WM_TIMER}));
}

TEST_F(MessagesTest, WindowFilterTakesTheWindowAndItsChildren) {
    HWND a = MakePopup(0, 0, 10, 10);
    HWND b = MakePopup(0, 0, 10, 10);
    HWND child = MakeChild(b, 0, 0, 5, 5);
    // This clears any damage the new child has, so that no WM_PAINT for it can match the filter on
    // its parent below.
    ValidateRect(child, nullptr);
    PostMessageA(a, WM_USER + 1, 0, 0);
    PostMessageA(child, WM_USER + 2, 0, 0);
    PostMessageA(nullptr, WM_USER + 3, 0, 0);
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, b, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 2));
    EXPECT_EQ(msg.hwnd, child);
    EXPECT_FALSE(PeekMessageA(&msg, b, 0, 0, PM_REMOVE));
    // A window filter of -1 accepts only messages posted with a null window, so the one still
    // waiting for a is not returned here.
    ASSERT_TRUE(PeekMessageA(&msg, reinterpret_cast<HWND>(-1), 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 3));
    ASSERT_TRUE(PeekMessageA(&msg, a, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 1));
}

TEST_F(MessagesTest, SendMessageCallsTheProcedureDirectly) {
    HWND w = MakePopup(0, 0, 10, 10);
    SetAnswer([](HWND, UINT m, WPARAM wp, LPARAM lp, LRESULT& r) {
        if (m != WM_USER) {
            return false;
        }
        // Returning true makes r the result of the send, here 40 + 2 = 42.
        r = static_cast<LRESULT>(wp) + lp;
        return true;
    });
    Log().clear();
    EXPECT_EQ(SendMessageA(w, WM_USER, 40, 2), 42);
    ASSERT_EQ(Log().size(), 1u);
    MSG msg;
    // The message went straight to the procedure, so nothing may be left in the queue.
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(MessagesTest, MessagesAreDispatchedFromInsideASendWhoseCalleePumps) {
    HWND a = MakePopup(0, 0, 10, 10);
    HWND b = MakePopup(0, 0, 10, 10);
    SetAnswer([a](HWND w, UINT m, WPARAM, LPARAM, LRESULT& r) {
        if (w != a || m != WM_USER) {
            return false;
        }
        MSG msg;
        // This inner loop runs while the outer SendMessageA has not yet returned, and it is what
        // delivers the message posted to b.
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageA(&msg);
        }
        r = 7;
        return true;
    });
    PostMessageA(b, WM_APP + 1, 0, 0);
    Log().clear();
    EXPECT_EQ(SendMessageA(a, WM_USER, 0, 0), 7);
    // The send to a is logged on entry, before its answer starts pumping, so it precedes the
    // nested dispatch to b.
    ASSERT_EQ(Log().size(), 2u);
    EXPECT_EQ(Log()[0].window, a);
    EXPECT_EQ(Log()[0].message, static_cast<UINT>(WM_USER));
    EXPECT_EQ(Log()[1].window, b);
    EXPECT_EQ(Log()[1].message, static_cast<UINT>(WM_APP + 1));
}

TEST_F(MessagesTest, QuitEndsGetMessageWithItsCode) {
    HWND w = MakePopup(0, 0, 10, 10);
    PostMessageA(w, WM_USER, 0, 0);
    PostQuitMessage(5);
    MSG msg;
    // The quit was requested before this call, yet the posted message is still delivered first.
    // Only then does GetMessageA return FALSE, with the exit code in wParam.
    EXPECT_EQ(GetMessageA(&msg, nullptr, 0, 0), TRUE);
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER));
    EXPECT_EQ(GetMessageA(&msg, nullptr, 0, 0), FALSE);
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(msg.wParam, 5u);
}

// With nothing queued, GetMessageA moves the virtual clock to the next due timer, from 0 to 250,
// instead of really waiting.
TEST_F(MessagesTest, GetMessageWaitsForTheNextTimerInVirtualTime) {
    HWND w = MakePopup(0, 0, 10, 10);
    SetTimer(w, 3, 250, nullptr);
    MSG msg;
    ASSERT_EQ(GetMessageA(&msg, nullptr, 0, 0), TRUE);
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_TIMER));
    EXPECT_EQ(msg.wParam, 3u);
    EXPECT_EQ(plat::test::Now(), 250u);
}

TEST_F(MessagesTest, GetMessageWithNothingLeftEndsTheRun) {
    MakePopup(0, 0, 10, 10);
    // With no message and no timer the wait could never end, so the process exits with code 3.
    // EXPECT_EXIT runs the statement in a child process, which keeps the test program alive.
    EXPECT_EXIT(
        {
            MSG msg;
            GetMessageA(&msg, nullptr, 0, 0);
        },
        ::testing::ExitedWithCode(3), "nothing is left to happen");
}

// Destruction discards what was already queued for the window, and the stale handle then fails
// quietly: posting returns FALSE and sending returns 0.
TEST_F(MessagesTest, MessagesToADestroyedWindowAreDropped) {
    HWND w = MakePopup(0, 0, 10, 10);
    PostMessageA(w, WM_USER, 0, 0);
    DestroyWindow(w);
    MSG msg;
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_FALSE(PostMessageA(w, WM_USER, 0, 0));
    EXPECT_EQ(SendMessageA(w, WM_USER, 0, 0), 0);
}

TEST_F(MessagesTest, AFullQueueRefusesMorePostedMessages) {
    HWND w = MakePopup(0, 0, 10, 10);
    for (int i = 0; i < 10000; ++i) {
        ASSERT_TRUE(PostMessageA(w, WM_USER, static_cast<WPARAM>(i), 0));
    }
    // Posts 0 to 9999 fill the queue, so this one is refused. Taking out the oldest, with wParam
    // 0, frees one place and the same post then succeeds.
    EXPECT_FALSE(PostMessageA(w, WM_USER, 10000, 0));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_QUOTA));
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 0u);
    EXPECT_TRUE(PostMessageA(w, WM_USER, 10000, 0));
}

TEST_F(MessagesTest, RegisteredMessagesShareIdsByNameWithoutCase) {
    UINT first = RegisterWindowMessageA("QueryCancelAutoPlay");
    UINT second = RegisterWindowMessageA("SomethingElse");
    // Ids are handed out upwards from 0xC000 in order of registration, so these exact values need
    // a layer where no name is registered yet. Zero is the failure result for an empty or null
    // name.
    EXPECT_EQ(first, 0xC000u);
    EXPECT_EQ(second, 0xC001u);
    EXPECT_EQ(RegisterWindowMessageA("querycancelautoplay"), first);
    EXPECT_EQ(RegisterWindowMessageA(""), 0u);
    EXPECT_EQ(RegisterWindowMessageA(nullptr), 0u);
}

}  // namespace
