// Window timers: minimum elapse, the grid of due instants, one pending message per timer.
#include <gtest/gtest.h>

#include <ostream>

#include "kernel/clock.h"
#include "message_log.h"
#include "platform/calendar.h"

namespace {

using namespace support;

class TimersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        FreshLayer();
        window = MakePopup(0, 0, 10, 10);
    }
    // Counts the WM_TIMER messages the queue gives now for id.
    int PendingTimers(UINT_PTR id) {
        int n = 0;
        MSG msg;
        while (PeekMessageA(&msg, window, WM_TIMER, WM_TIMER, PM_REMOVE)) {
            n += msg.wParam == id ? 1 : 0;
        }
        return n;
    }
    HWND window = nullptr;
};

struct ElapseCase {
    UINT elapse;
    std::uint64_t firstDue;
};

void PrintTo(const ElapseCase& c, std::ostream* os) {
    *os << "elapse " << c.elapse;
}

class MinimumElapse : public TimersTest, public ::testing::WithParamInterface<ElapseCase> {};

TEST_P(MinimumElapse, TimerFallsDueAtTheTakenPeriod) {
    const ElapseCase& c = GetParam();
    ASSERT_EQ(SetTimer(window, 1, c.elapse, nullptr), 1u);
    plat::test::AdvanceClock(c.firstDue - 1);
    EXPECT_EQ(PendingTimers(1), 0);
    plat::test::AdvanceClock(1);
    EXPECT_EQ(PendingTimers(1), 1);
}

INSTANTIATE_TEST_SUITE_P(Elapses, MinimumElapse,
                         ::testing::Values(ElapseCase{0, 10}, ElapseCase{5, 10}, ElapseCase{9, 10},
                                           ElapseCase{10, 10}, ElapseCase{11, 11},
                                           ElapseCase{250, 250}));

TEST_F(TimersTest, ALongWaitLeavesOnlyOneMessagePending) {
    SetTimer(window, 4, 100, nullptr);
    plat::test::AdvanceClock(1000);
    EXPECT_EQ(PendingTimers(4), 1);
}

TEST_F(TimersTest, DueInstantsStayOnTheGridOfTheSettingTime) {
    plat::test::AdvanceClock(3);
    SetTimer(window, 2, 100, nullptr);  // due at 103, 203, 303, ...
    plat::test::AdvanceClock(150);      // now 153: the message of 103 is pending
    EXPECT_EQ(PendingTimers(2), 1);
    plat::test::AdvanceClock(49);  // 202
    EXPECT_EQ(PendingTimers(2), 0);
    plat::test::AdvanceClock(1);  // 203
    EXPECT_EQ(PendingTimers(2), 1);
}

TEST_F(TimersTest, GetMessageDeliversTicksAtTheirInstants) {
    SetTimer(window, 9, 40, nullptr);
    std::vector<std::uint64_t> seen;
    MSG msg;
    for (int i = 0; i < 3 && GetMessageA(&msg, nullptr, 0, 0); ++i) {
        seen.push_back(plat::test::Now());
    }
    EXPECT_EQ(seen, (std::vector<std::uint64_t>{40, 80, 120}));
}

TEST_F(TimersTest, SettingTheSameIdReplacesTheTimer) {
    SetTimer(window, 5, 100, nullptr);
    plat::test::AdvanceClock(60);
    SetTimer(window, 5, 100, nullptr);  // now due at 160
    plat::test::AdvanceClock(40);       // 100
    EXPECT_EQ(PendingTimers(5), 0);
    plat::test::AdvanceClock(60);  // 160
    EXPECT_EQ(PendingTimers(5), 1);
}

TEST_F(TimersTest, KillTimerStopsItAndReportsWhetherItExisted) {
    SetTimer(window, 6, 10, nullptr);
    plat::test::AdvanceClock(10);
    EXPECT_TRUE(KillTimer(window, 6));
    EXPECT_EQ(PendingTimers(6), 0);
    EXPECT_FALSE(KillTimer(window, 6));
}

TEST_F(TimersTest, TimersDieWithTheirWindow) {
    HWND other = MakePopup(0, 0, 10, 10);
    SetTimer(other, 1, 10, nullptr);
    DestroyWindow(other);
    plat::test::AdvanceClock(100);
    MSG msg;
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE));
    EXPECT_FALSE(KillTimer(other, 1));
    EXPECT_EQ(SetTimer(other, 1, 10, nullptr), 0u);
}

VOID CALLBACK CountingTimerProc(HWND window, UINT message, UINT_PTR id, DWORD tick) {
    Log().push_back(Logged{window, message, id, static_cast<LPARAM>(tick)});
}

TEST_F(TimersTest, ATimerProcedureIsCalledByDispatch) {
    SetTimer(window, 8, 20, CountingTimerProc);
    plat::test::AdvanceClock(20);
    Log().clear();
    plat::test::RunUntilIdle();
    ASSERT_EQ(Log().size(), 1u);
    EXPECT_EQ(Log()[0].window, window);
    EXPECT_EQ(Log()[0].message, static_cast<UINT>(WM_TIMER));
    EXPECT_EQ(Log()[0].wParam, 8u);
    EXPECT_EQ(Log()[0].lParam, 20);
}

TEST_F(TimersTest, ThreadTimersGetFreshIds) {
    UINT_PTR a = SetTimer(nullptr, 0, 10, CountingTimerProc);
    UINT_PTR b = SetTimer(nullptr, 0, 10, CountingTimerProc);
    EXPECT_NE(a, 0u);
    EXPECT_NE(b, 0u);
    EXPECT_NE(a, b);
    EXPECT_TRUE(KillTimer(nullptr, a));
    EXPECT_TRUE(KillTimer(nullptr, b));
}

TEST_F(TimersTest, SleepMovesTheClockAndTickCount) {
    DWORD before = GetTickCount();
    Sleep(25);
    EXPECT_EQ(GetTickCount() - before, 25u);
    Sleep(0);
    EXPECT_EQ(GetTickCount() - before, 25u);
}

TEST_F(TimersTest, TickCountWrapsAtTwoToThe32) {
    plat::test::SetTickCount(0xFFFFFFF0u);
    EXPECT_EQ(GetTickCount(), 0xFFFFFFF0u);
    plat::test::AdvanceClock(0x20);
    EXPECT_EQ(GetTickCount(), 0x10u);
    EXPECT_EQ(GetTickCount() - 0xFFFFFFF0u, 0x20u);
}

TEST_F(TimersTest, TheRealTimeClockNeverGoesBackAndMovesOnlyForward) {
    plat::test::AdvanceClock(40);
    plat::kernel::UseRealTimeClock();
    std::uint64_t start = plat::test::Now();
    EXPECT_GE(start, 40u);
    plat::kernel::AdvanceClockTo(start + 3);  // waits for that instant
    EXPECT_GE(plat::test::Now(), start + 3);
    plat::kernel::AdvanceClockTo(start);  // never back
    EXPECT_GE(plat::test::Now(), start + 3);
}

TEST_F(TimersTest, CalendarTimeAdvancesWithTheVirtualClock) {
    plat::test::SetCalendarTime(1000000);
    EXPECT_EQ(CalendarSeconds(), 1000000u);
    plat::test::AdvanceClock(999);
    EXPECT_EQ(CalendarSeconds(), 1000000u);
    plat::test::AdvanceClock(1);
    EXPECT_EQ(CalendarSeconds(), 1000001u);
}

}  // namespace
