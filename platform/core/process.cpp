// The backend in use, the idle wait, and the end of the process.
#include <cstdio>
#include <unistd.h>

#include "core/backend.h"
#include "core/clock.h"
#include "core/window_table.h"
#include "core/windowing.h"
#include "w32/kernel.h"

namespace plat::core {
namespace {

// The exit code of a run that waits for something that can never come.
constexpr UINT kIdleExitCode = 3;

const BackendDriver*& Current() {
    static const BackendDriver* driver = nullptr;
    return driver;
}

}  // namespace

void SetBackend(const BackendDriver* driver) {
    Current() = driver;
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

bool PostForeignMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const BackendDriver* driver = Current();
    return driver == nullptr || driver->postForeignMessage == nullptr ||
           driver->postForeignMessage(ValueFromHwnd(window), message, wParam, lParam);
}

bool DisplayDecorates(DWORD style, HWND owner) {
    const BackendDriver* driver = Current();
    return driver != nullptr && driver->decorates != nullptr && driver->decorates(style, owner);
}

bool AdvanceToNextEvent() {
    std::optional<std::uint64_t> timer = NextTimerInstant();
    std::optional<std::uint64_t> action = NextActionTime();
    if (!timer && !action) {
        return false;
    }
    // An action due at the same instant as a timer runs first: it comes before the timers.
    std::uint64_t at = timer && action ? std::min(*timer, *action) : timer ? *timer : *action;
    AdvanceClockTo(at);
    return true;
}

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

}  // namespace plat::core

VOID WINAPI ExitProcess(UINT exitCode) {
    const plat::core::BackendDriver* driver = plat::core::CurrentBackend();
    if (driver != nullptr && driver->finish != nullptr) {
        driver->finish();
    }
    std::fflush(nullptr);
    // The run-time library's exit processing does not run, as on Windows.
    _exit(static_cast<int>(exitCode & 0xFF));
}
