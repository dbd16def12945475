#include "core/clock.h"

#include <map>
#include <utility>

#include "core/reset.h"
#include "platform/calendar.h"
#include "w32/kernel.h"

namespace plat::core {
namespace {

struct Clock {
    std::uint64_t now = 0;
    std::uint32_t tickAtZero = 0;
    std::int64_t calendarAtZeroMs = 0;
    // Keyed by instant, then by order of scheduling.
    std::multimap<std::uint64_t, std::function<void()>> actions;
};

Clock& State() {
    static Clock clock;
    return clock;
}

}  // namespace

std::uint64_t NowMs() {
    return State().now;
}

void RunDueActions() {
    Clock& c = State();
    while (!c.actions.empty() && c.actions.begin()->first <= c.now) {
        auto action = std::move(c.actions.begin()->second);
        c.actions.erase(c.actions.begin());
        action();
    }
}

void AdvanceClockTo(std::uint64_t atMs) {
    Clock& c = State();
    while (!c.actions.empty() && c.actions.begin()->first <= atMs) {
        c.now = std::max(c.now, c.actions.begin()->first);
        RunDueActions();
    }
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
    const Clock& c = State();
    return c.tickAtZero + static_cast<std::uint32_t>(c.now);
}

void SetTickAtNow(std::uint32_t tick) {
    Clock& c = State();
    c.tickAtZero = tick - static_cast<std::uint32_t>(c.now);
}

void SetCalendarSecondsAtNow(std::int64_t seconds) {
    Clock& c = State();
    c.calendarAtZeroMs = seconds * 1000 - static_cast<std::int64_t>(c.now);
}

std::int64_t CalendarSecondsNow() {
    const Clock& c = State();
    std::int64_t ms = c.calendarAtZeroMs + static_cast<std::int64_t>(c.now);
    return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}

void ResetClock() {
    State() = Clock{};
}

}  // namespace plat::core

DWORD WINAPI GetTickCount() {
    // Wraps modulo 2^32 like the system's tick count.
    return plat::core::TickCount();
}

VOID WINAPI Sleep(DWORD milliseconds) {
    plat::core::AdvanceClockTo(plat::core::NowMs() + milliseconds);
}

DWORD CalendarSeconds(void) {
    return static_cast<DWORD>(plat::core::CalendarSecondsNow());
}
