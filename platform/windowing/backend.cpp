// The backend in use, the calls into it, and the idle wait.
#include "windowing/backend.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "kernel/clock.h"
#include "kernel/process.h"
#include "w32/kernel.h"
#include "windowing/manager.h"

namespace plat::windowing {
namespace {

// The exit code of a run that waits for something that can never come.
constexpr UINT kIdleExitCode = 3;

// Returns a reference so that SetBackend can assign through it. The static sits inside the
// function and starts as null, so a call before any SetBackend finds no driver.
const BackendDriver*& Current() {
    static const BackendDriver* driver = nullptr;
    return driver;
}

}  // namespace

// Keeps the pointer itself and not a copy of the table, so the table must stay alive while it is
// in use. Null also takes the exit action away.
void SetBackend(const BackendDriver* driver) {
    Current() = driver;
    // Its finish comes before the process ends: the last snapshot, the display's close.
    kernel::SetExitAction(driver != nullptr ? driver->finish : nullptr);
}

const BackendDriver* CurrentBackend() {
    return Current();
}

void PollBackend() {
    const BackendDriver* driver = Current();
    if (driver != nullptr && driver->poll != nullptr) {
        driver->poll();
    }
}

void NotifyBackend(HWND window, WindowEvent event) {
    const BackendDriver* driver = Current();
    if (driver != nullptr && driver->windowEvent != nullptr) {
        driver->windowEvent(window, event);
    }
}

std::uint32_t FindDisplayWindow(const char* className, const char* title) {
    const BackendDriver* driver = Current();
    return driver != nullptr && driver->findDisplayWindow != nullptr
               ? driver->findDisplayWindow(className, title)
               : 0;
}

void ActivateForeignWindow(HWND window) {
    const BackendDriver* driver = Current();
    if (driver != nullptr && driver->activateForeignWindow != nullptr) {
        driver->activateForeignWindow(ValueFromHwnd(window));
    }
}

// Without a backend, or without its hook, the answer is true, as if the message had been
// delivered; false comes from the driver alone.
bool PostForeignMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const BackendDriver* driver = Current();
    return driver == nullptr || driver->postForeignMessage == nullptr ||
           driver->postForeignMessage(ValueFromHwnd(window), message, wParam, lParam);
}

bool DisplayDecorates(DWORD style, HWND owner) {
    const BackendDriver* driver = Current();
    return driver != nullptr && driver->decorates != nullptr && driver->decorates(style, owner);
}

std::optional<std::uint64_t> NextEventInstant() {
    std::optional<std::uint64_t> timer = NextTimerInstant();
    std::optional<std::uint64_t> action = kernel::NextActionTime();
    if (timer && action) {
        return std::min(*timer, *action);
    }
    // At most one of the two is set here, so this gives that one, or nothing when both are empty.
    return timer ? timer : action;
}

int MsToNextEvent() {
    std::optional<std::uint64_t> next = NextEventInstant();
    if (!next) {
        return -1;
    }
    const std::uint64_t now = kernel::NowMs();
    // The comparison comes first because the times are unsigned: with next at 90 and now at 100,
    // the subtraction would wrap to a huge wait. A long wait is cut to INT_MAX so that it cannot
    // turn negative and read as the -1 for nothing set.
    return *next <= now ? 0 : static_cast<int>(std::min<std::uint64_t>(*next - now, INT_MAX));
}

bool AdvanceToNextEvent() {
    std::optional<std::uint64_t> at = NextEventInstant();
    if (!at) {
        return false;
    }
    // An action due at the same instant as a timer runs first: it comes before the timers.
    kernel::AdvanceClockTo(*at);
    return true;
}

// A driver without its own wait falls back to jumping the virtual clock. False means the same on
// both paths: nothing will ever come.
bool WaitForEvents() {
    const BackendDriver* driver = Current();
    return driver != nullptr && driver->waitForEvents != nullptr ? driver->waitForEvents()
                                                                 : AdvanceToNextEvent();
}

void EndIdleRun() {
    std::fputs(
        "savers: nothing is left to happen (no message, timer or input to come); "
        "ending the run\n",
        stderr);
    ExitProcess(kIdleExitCode);
}

}  // namespace plat::windowing
