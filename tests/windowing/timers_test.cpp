// Window timers: minimum elapse, the grid of due instants, one pending message per timer; on a
// paced display, every period of a timer that a frame's wake-up finds due, and the instant of
// that wake-up.
#include <gtest/gtest.h>

#include <ostream>

#include "kernel/clock.h"
#include "message_log.h"
#include "windowing/frame_pacing.h"
#include "platform/calendar.h"

namespace {

using namespace support;

// Tests set timers on a window, move the virtual clock by exact milliseconds and count the
// WM_TIMER messages that peeking then yields. Without a frame length a late timer gives one
// message and skips to its next instant; after SetFrameLength one wake-up can give several. The
// last tests check the clocks beneath the timers: tick count, real time and calendar.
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
        // The loop removes the ticks of every timer on the window, not just those of id, so a
        // second count at the same instant gives 0.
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

// The parameter interface is added to TimersTest rather than using TestWithParam, so the window
// and PendingTimers are inherited.
class MinimumElapse : public TimersTest, public ::testing::WithParamInterface<ElapseCase> {};

TEST_P(MinimumElapse, TimerFallsDueAtTheTakenPeriod) {
    const ElapseCase& c = GetParam();
    ASSERT_EQ(SetTimer(window, 1, c.elapse, nullptr), 1u);
    // Stopping one millisecond short pins the due instant from both sides. An elapse of 9 is
    // raised to 10: nothing at 9, one message at 10.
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
    // Ten periods have passed, but without pacing they collapse into a single message.
    EXPECT_EQ(PendingTimers(4), 1);
}

TEST_F(TimersTest, DueInstantsStayOnTheGridOfTheSettingTime) {
    plat::test::AdvanceClock(3);
    SetTimer(window, 2, 100, nullptr);  // due at 103, 203, 303, ...
    plat::test::AdvanceClock(150);      // now 153: the message of 103 is pending
    // Taking the message late, at 153, does not shift the timer: the next one is due at 203, not
    // at 253.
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
    // The count is tested first, so no fourth GetMessageA moves the clock on. Each call jumps to
    // the next due instant.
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
    // Had the first setting survived, its message would be due at this moment.
    EXPECT_EQ(PendingTimers(5), 0);
    plat::test::AdvanceClock(60);  // 160
    EXPECT_EQ(PendingTimers(5), 1);
}

TEST_F(TimersTest, KillTimerStopsItAndReportsWhetherItExisted) {
    SetTimer(window, 6, 10, nullptr);
    plat::test::AdvanceClock(10);
    EXPECT_TRUE(KillTimer(window, 6));
    // The timer was already due when it was killed, so this shows that the waiting tick goes with
    // it.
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
    // A destroyed window cannot get a new timer either; 0 is SetTimer's failure result.
    EXPECT_EQ(SetTimer(other, 1, 10, nullptr), 0u);
}

// It writes to the same log as the window procedure, so a test can tell from the entry count
// whether both were called.
VOID CALLBACK CountingTimerProc(HWND window, UINT message, UINT_PTR id, DWORD tick) {
    Log().push_back(Logged{window, message, id, static_cast<LPARAM>(tick)});
}

TEST_F(TimersTest, ATimerProcedureIsCalledByDispatch) {
    SetTimer(window, 8, 20, CountingTimerProc);
    plat::test::AdvanceClock(20);
    Log().clear();
    plat::test::RunUntilIdle();
    // One entry means that dispatch called the timer procedure instead of the window procedure,
    // not in addition to it. The tick argument is 20 because the clock started at 0.
    ASSERT_EQ(Log().size(), 1u);
    EXPECT_EQ(Log()[0].window, window);
    EXPECT_EQ(Log()[0].message, static_cast<UINT>(WM_TIMER));
    EXPECT_EQ(Log()[0].wParam, 8u);
    EXPECT_EQ(Log()[0].lParam, 20);
}

// With a null window the id passed in is not used; SetTimer picks one and returns it, and that
// value is needed to kill the timer.
TEST_F(TimersTest, ThreadTimersGetFreshIds) {
    UINT_PTR a = SetTimer(nullptr, 0, 10, CountingTimerProc);
    UINT_PTR b = SetTimer(nullptr, 0, 10, CountingTimerProc);
    EXPECT_NE(a, 0u);
    EXPECT_NE(b, 0u);
    EXPECT_NE(a, b);
    EXPECT_TRUE(KillTimer(nullptr, a));
    EXPECT_TRUE(KillTimer(nullptr, b));
}

// The ids of the WM_TIMER messages that the queue gives now, in their order.
std::vector<UINT_PTR> TimerOrder(HWND window) {
    std::vector<UINT_PTR> ids;
    MSG msg;
    while (PeekMessageA(&msg, window, WM_TIMER, WM_TIMER, PM_REMOVE)) {
        ids.push_back(msg.wParam);
    }
    return ids;
}

struct PacedCase {
    const char* what;
    std::uint64_t wokenAt;  // when the frame's wake-up comes
    int ticks;              // of a 10 ms timer set at 0
};

void PrintTo(const PacedCase& c, std::ostream* os) {
    *os << c.what;
}

class PacedTimer : public TimersTest, public ::testing::WithParamInterface<PacedCase> {};

TEST_P(PacedTimer, AWakeUpGetsThePeriodsOfTheLastFrameAndNoOlderOnes) {
    const PacedCase& c = GetParam();
    // Setting a frame length switches pacing on, which lets one timer yield more than one message
    // per wake-up.
    plat::windowing::SetFrameLength(plat::windowing::kDefaultFrameUs);
    SetTimer(window, 1, 10, nullptr);
    plat::test::AdvanceClock(c.wokenAt);
    EXPECT_EQ(PendingTimers(1), c.ticks);
}

INSTANTIATE_TEST_SUITE_P(
    WakeUps, PacedTimer,
    ::testing::Values(PacedCase{"a frame later: 10 and its next period", 17, 1},
                      PacedCase{"two frames later: 10, 20 and 30", 34, 3},
                      // Behind by more than a frame (a handler ran long): the instant first due
                      // and the periods of the last frame, 90 and 100, not the ones before.
                      PacedCase{"a long handler later", 100, 3}));

TEST_F(TimersTest, PacedTimersComeInTheOrderOfTheirInstants) {
    plat::windowing::SetFrameLength(plat::windowing::kDefaultFrameUs);
    SetTimer(window, 1, 10, nullptr);
    SetTimer(window, 2, 15, nullptr);
    plat::test::AdvanceClock(34);
    // 10, 15, 20, 30 and 30 again: the timer set first comes first at the same instant.
    EXPECT_EQ(TimerOrder(window), (std::vector<UINT_PTR>{1, 2, 1, 1, 2}));
    plat::test::AdvanceClock(6);  // 40
    // Timer 2 is next due at 45, so only timer 1 has reached an instant.
    EXPECT_EQ(TimerOrder(window), (std::vector<UINT_PTR>{1}));
}

TEST_F(TimersTest, WithoutPacingALateTimerSkipsToItsNextInstant) {
    SetTimer(window, 1, 10, nullptr);
    plat::test::AdvanceClock(34);
    // The instants 10, 20 and 30 have all passed, yet one message comes; the paced case with the
    // same wake-up at 34 gives three.
    EXPECT_EQ(PendingTimers(1), 1);
    plat::test::AdvanceClock(5);  // 39: the next instant is 40
    EXPECT_EQ(PendingTimers(1), 0);
}

// NextWakeUs names the instant, in microseconds, at which to wake next, and its argument says
// whether damage is still to be presented. The frame is counted from the last present, here 0.
TEST_F(TimersTest, TimersDueWithinAFrameOfThePresentShareTheFramesWakeUp) {
    using plat::windowing::NextWakeUs;
    const std::uint64_t frame = plat::windowing::kDefaultFrameUs;
    plat::windowing::SetFrameLength(frame);
    EXPECT_FALSE(NextWakeUs(false).has_value()) << "nothing is to come";
    plat::windowing::NotePresented(0);
    EXPECT_EQ(NextWakeUs(true), frame) << "owed damage waits for the frame";
    SetTimer(window, 1, 10, nullptr);
    EXPECT_EQ(NextWakeUs(false), frame) << "a timer due at 10 ms waits for the frame";
    // Left running, this timer would keep the answer at the frame and hide the one set next.
    KillTimer(window, 1);
    SetTimer(window, 2, 40, nullptr);
    EXPECT_EQ(NextWakeUs(false), 40000u) << "a timer due after the frame is woken for at once";
    EXPECT_EQ(NextWakeUs(true), frame) << "owed damage comes first";
}

// While messages are still queued, a present needs a full frame since the last wake-up as well as
// since the last present. At frame + 200 only 100 microseconds have passed since waking, so
// MayPresent agrees but the busy check does not. An interval of exactly one frame is enough.
TEST_F(TimersTest, APresentWhileBusyNeedsAFrameSinceTheWakeUpAndSinceThePresent) {
    using plat::windowing::MayPresent;
    using plat::windowing::MayPresentWhileBusy;
    const std::uint64_t frame = plat::windowing::kDefaultFrameUs;
    EXPECT_FALSE(MayPresentWhileBusy(10 * frame)) << "without pacing no present comes early";
    plat::windowing::SetFrameLength(frame);
    plat::windowing::NotePresented(0);
    plat::windowing::NoteWoken(frame + 100);
    EXPECT_TRUE(MayPresent(frame + 200)) << "once the queue is empty";
    EXPECT_FALSE(MayPresentWhileBusy(frame + 200)) << "the wake-up's handling just began";
    EXPECT_TRUE(MayPresentWhileBusy(2 * frame + 100)) << "a handler drew for a frame";
    plat::windowing::NotePresented(2 * frame + 100);
    EXPECT_FALSE(MayPresentWhileBusy(3 * frame)) << "one present per frame";
    EXPECT_TRUE(MayPresentWhileBusy(3 * frame + 100));
}

TEST_F(TimersTest, SleepMovesTheClockAndTickCount) {
    DWORD before = GetTickCount();
    Sleep(25);
    // Sleep moves the virtual clock by its argument, so the difference is exact; a zero sleep
    // moves nothing.
    EXPECT_EQ(GetTickCount() - before, 25u);
    Sleep(0);
    EXPECT_EQ(GetTickCount() - before, 25u);
}

TEST_F(TimersTest, TickCountWrapsAtTwoToThe32) {
    plat::test::SetTickCount(0xFFFFFFF0u);
    EXPECT_EQ(GetTickCount(), 0xFFFFFFF0u);
    plat::test::AdvanceClock(0x20);
    // 0xFFFFFFF0 + 0x20 passes 32 bits and leaves 0x10. Unsigned subtraction still gives the true
    // 0x20, so elapsed time stays correct across the wrap.
    EXPECT_EQ(GetTickCount(), 0x10u);
    EXPECT_EQ(GetTickCount() - 0xFFFFFFF0u, 0x20u);
}

TEST_F(TimersTest, TheRealTimeClockNeverGoesBackAndMovesOnlyForward) {
    plat::test::AdvanceClock(40);
    plat::kernel::UseRealTimeClock();
    std::uint64_t start = plat::test::Now();
    // The real-time clock continues from the virtual 40 rather than restarting. Later checks use
    // "at least" because real time goes on between calls.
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
    // Only whole seconds are counted, so 999 ms change nothing and one more millisecond completes
    // the second.
    EXPECT_EQ(CalendarSeconds(), 1000000u);
    plat::test::AdvanceClock(1);
    EXPECT_EQ(CalendarSeconds(), 1000001u);
}

}  // namespace
