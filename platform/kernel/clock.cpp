#include "kernel/clock.h"

#include <algorithm>
#include <ctime>
#include <map>
#include <optional>
#include <utility>

#include "environment/checked_values.h"
#include "kernel/reset.h"
#include "platform/calendar.h"
#include "w32/kernel.h"

namespace plat::kernel {
namespace {

struct Clock {
    std::uint64_t now = 0;
    bool realTime = false;
    std::int64_t realAtZeroUs = 0;  // the monotonic time at which now was 0
    std::uint32_t tickAtZero = 0;
    std::int64_t calendarAtZeroMs = 0;
    // Keyed by instant, then by order of scheduling.
    std::multimap<std::uint64_t, std::function<void()>> actions;
};

Clock& State() {
    static Clock clock;
    return clock;
}

std::int64_t MonotonicUs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<std::int64_t>(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

// Microseconds since the real-time clock's 0; never below the milliseconds that now holds.
std::uint64_t RealUs(const Clock& c) {
    const std::int64_t elapsed = MonotonicUs() - c.realAtZeroUs;
    return std::max(c.now * 1000, elapsed > 0 ? static_cast<std::uint64_t>(elapsed) : 0);
}

// In real-time mode the clock catches up with the monotonic clock (never going back).
void CatchUp(Clock& c) {
    if (c.realTime) {
        c.now = RealUs(c) / 1000;
    }
}

void WaitUntil(const Clock& c, std::uint64_t atMs) {
    if (!c.realTime) {
        return;
    }
    std::int64_t wait = c.realAtZeroUs + static_cast<std::int64_t>(atMs) * 1000 - MonotonicUs();
    if (wait > 0) {
        timespec t{static_cast<time_t>(wait / 1000000), static_cast<long>(wait % 1000000) * 1000};
        nanosleep(&t, nullptr);
    }
}

}  // namespace

std::uint64_t NowMs() {
    Clock& c = State();
    CatchUp(c);
    return c.now;
}

std::uint64_t NowUs() {
    Clock& c = State();
    if (!c.realTime) {
        return c.now * 1000;
    }
    const std::uint64_t us = RealUs(c);
    c.now = us / 1000;
    return us;
}

void UseRealTimeClock() {
    Clock& c = State();
    c.realTime = true;
    c.realAtZeroUs = MonotonicUs() - static_cast<std::int64_t>(c.now) * 1000;
}

void StartCalendarFromEnvironment() {
    std::int64_t seconds = 0;
    if (const std::optional<std::uint64_t> fixed =
            environment::NumberValue(environment::Variable::Time)) {
        seconds = static_cast<std::int64_t>(*fixed);
    } else {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        seconds = now.tv_sec;
    }
    SetCalendarSecondsAtNow(seconds);
}

void RunDueActions() {
    Clock& c = State();
    CatchUp(c);
    while (!c.actions.empty() && c.actions.begin()->first <= c.now) {
        auto action = std::move(c.actions.begin()->second);
        c.actions.erase(c.actions.begin());
        action();
    }
}

void AdvanceClockTo(std::uint64_t atMs) {
    Clock& c = State();
    CatchUp(c);
    while (!c.actions.empty() && c.actions.begin()->first <= atMs) {
        WaitUntil(c, c.actions.begin()->first);
        c.now = std::max(c.now, c.actions.begin()->first);
        RunDueActions();
    }
    WaitUntil(c, atMs);
    c.now = std::max(c.now, atMs);
}

void ScheduleAction(std::uint64_t atMs, std::function<void()> action) {
    State().actions.emplace(atMs, std::move(action));
}

std::optional<std::uint64_t> NextActionTime() {
    const Clock& c = State();
    if (c.actions.empty()) {
        return std::nullopt;
    }
    return c.actions.begin()->first;
}

std::uint32_t TickCount() {
    return State().tickAtZero + static_cast<std::uint32_t>(NowMs());
}

void SetTickAtNow(std::uint32_t tick) {
    State().tickAtZero = tick - static_cast<std::uint32_t>(NowMs());
}

void SetCalendarSecondsAtNow(std::int64_t seconds) {
    // Far enough for any calendar, and no overflow in milliseconds.
    constexpr std::int64_t kLimit = std::int64_t{1} << 50;
    seconds = std::clamp(seconds, -kLimit, kLimit);
    State().calendarAtZeroMs = seconds * 1000 - static_cast<std::int64_t>(NowMs());
}

std::int64_t CalendarSecondsNow() {
    std::int64_t ms = State().calendarAtZeroMs + static_cast<std::int64_t>(NowMs());
    return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}

void ResetClock() {
    State() = Clock{};
}

}  // namespace plat::kernel

DWORD WINAPI GetTickCount() {
    // Wraps modulo 2^32 like the system's tick count.
    return plat::kernel::TickCount();
}

VOID WINAPI Sleep(DWORD milliseconds) {
    plat::kernel::AdvanceClockTo(plat::kernel::NowMs() + milliseconds);
}

DWORD CalendarSeconds(void) {
    return static_cast<DWORD>(plat::kernel::CalendarSecondsNow());
}
