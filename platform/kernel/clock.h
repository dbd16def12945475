// The layer's virtual clock: milliseconds since start, moved only on purpose (an idle
// queue, Sleep, the test API), with actions scheduled at given instants.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace plat::kernel {

std::uint64_t NowMs();
// The same clock in microseconds: finer in real-time mode, NowMs() x 1000 otherwise.
std::uint64_t NowUs();
// Moves the clock to atMs (never back), running each scheduled action at its own instant.
void AdvanceClockTo(std::uint64_t atMs);
// Runs the actions due at the current instant or before.
void RunDueActions();
void ScheduleAction(std::uint64_t atMs, std::function<void()> action);
std::optional<std::uint64_t> NextActionTime();

std::uint32_t TickCount();
// From now on the clock follows real (monotonic) time, and moving it forward waits for
// the instant: for backends on a real display.
void UseRealTimeClock();
// SAVER_TIME seconds if set (an integer), else the real calendar time, at the current
// instant.
void StartCalendarFromEnvironment();

void SetTickAtNow(std::uint32_t tick);
void SetCalendarSecondsAtNow(std::int64_t seconds);
std::int64_t CalendarSecondsNow();

}  // namespace plat::kernel
