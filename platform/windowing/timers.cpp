// Window and thread timers. A timer set at t falls due at t + k x period; its WM_TIMER is
// made when the queue is read, so there is never more than one pending per timer.
#include <algorithm>
#include <vector>

#include "kernel/clock.h"
#include "w32/kernel.h"
#include "windowing/frame_pacing.h"
#include "windowing/manager.h"
#include "windowing/reset.h"
#include "windowing/window_table.h"

namespace plat::windowing {
namespace {

constexpr UINT kMinimumElapse = 10;  // USER_TIMER_MINIMUM
constexpr UINT_PTR kFirstThreadTimer = 0x7FF0;

struct Timer {
    HWND window;
    UINT_PTR id;
    std::uint64_t period;
    std::uint64_t start;
    std::uint64_t due;
    TIMERPROC proc;
};

struct Timers {
    std::vector<Timer> list;  // in order of setting
    UINT_PTR nextThreadId = kFirstThreadTimer;
};

Timers& State() {
    static Timers timers;
    return timers;
}

// The first instant of the timer's grid that lies after now.
std::uint64_t NextGridInstant(const Timer& t, std::uint64_t now) {
    return t.start + ((now - t.start) / t.period + 1) * t.period;
}

// The instant after the one just taken: its next period, unless the timer has fallen behind
// by more than a paced display's frame, as after a handler that ran long; then, since timer
// messages never queue up, the first instant after now.
std::uint64_t NextDueInstant(const Timer& t, std::uint64_t now) {
    const std::uint64_t catchUp = TimerCatchUpMs();
    const std::uint64_t from = now > t.start + catchUp ? now - catchUp : t.start;
    return NextGridInstant(t, std::max(t.due, from));
}

}  // namespace

void KillTimersOf(HWND window) {
    std::erase_if(State().list, [window](const Timer& t) { return t.window == window; });
}

std::optional<std::uint64_t> NextTimerInstant() {
    std::uint64_t now = kernel::NowMs();
    std::optional<std::uint64_t> next;
    for (const Timer& t : State().list) {
        std::uint64_t at = t.due > now ? t.due : NextGridInstant(t, now);
        next = next ? std::min(*next, at) : at;
    }
    return next;
}

bool TakeDueTimer(HWND filter, UINT filterMin, UINT filterMax, bool remove, MSG* out) {
    if (!(filterMin == 0 && filterMax == 0) && (WM_TIMER < filterMin || WM_TIMER > filterMax)) {
        return false;
    }
    std::uint64_t now = kernel::NowMs();
    Timer* chosen = nullptr;
    for (Timer& t : State().list) {
        if (t.due <= now && (filter == nullptr || PassesWindowFilter(t.window, filter)) &&
            (chosen == nullptr || t.due < chosen->due)) {
            chosen = &t;
        }
    }
    if (chosen == nullptr) {
        return false;
    }
    *out = MSG{chosen->window,      WM_TIMER,
               chosen->id,          reinterpret_cast<LPARAM>(chosen->proc),
               kernel::TickCount(), CursorScreenPos()};
    if (remove) {
        chosen->due = NextDueInstant(*chosen, now);
    }
    return true;
}

bool IsTimerProc(HWND window, UINT_PTR id, LPARAM proc) {
    const auto& list = State().list;
    return std::any_of(list.begin(), list.end(), [&](const Timer& t) {
        return t.window == window && t.id == id && reinterpret_cast<LPARAM>(t.proc) == proc;
    });
}

void ResetTimers() {
    State() = Timers{};
}

}  // namespace plat::windowing

using namespace plat::windowing;

UINT_PTR WINAPI SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC proc) {
    if (window != nullptr) {
        Window* w = FindOwnWindow(window);
        if (w == nullptr || w->destroying) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return 0;
        }
    }
    Timers& s = State();
    if (window == nullptr) {
        auto known = std::find_if(s.list.begin(), s.list.end(), [id](const Timer& t) {
            return t.window == nullptr && t.id == id;
        });
        if (id == 0 || known == s.list.end()) {
            id = s.nextThreadId++;
        }
    }
    std::uint64_t period = std::max(elapse, kMinimumElapse);
    std::uint64_t now = plat::kernel::NowMs();
    Timer timer{window, id, period, now, now + period, proc};
    auto same = std::find_if(s.list.begin(), s.list.end(),
                             [&](const Timer& t) { return t.window == window && t.id == id; });
    if (same != s.list.end()) {
        *same = timer;
    } else {
        s.list.push_back(timer);
    }
    // A window timer with id 0 is still a timer; the call must report success.
    return window != nullptr && id == 0 ? 1 : id;
}

BOOL WINAPI KillTimer(HWND window, UINT_PTR id) {
    auto& list = State().list;
    auto before = list.size();
    std::erase_if(list, [&](const Timer& t) { return t.window == window && t.id == id; });
    return list.size() != before ? TRUE : FALSE;
}
