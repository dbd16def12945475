/*
 * Answers when a backend may present and when it should wake, from one shared record of the frame
 * length, the last present and the start of the current handling. NoteWoken and NotePresented
 * update that record, and the queries compare the given time with it. The backend has to report
 * both for the answers to hold.
 */
#include "windowing/frame_pacing.h"

#include <algorithm>

#include "kernel/clock.h"
#include "windowing/backend_view.h"

namespace plat::windowing {
namespace {

struct Pacing {
    std::uint64_t frameUs = 0;
    std::optional<std::uint64_t> presentedUs;
    std::uint64_t busySinceUs = 0;
    void (*presenter)() = nullptr;
};

Pacing& State() {
    static Pacing pacing;
    return pacing;
}

std::uint64_t FrameAfterPresent(const Pacing& p) {
    // Before the first present this is 0, so the first frame is not held back.
    return p.presentedUs ? *p.presentedUs + p.frameUs : 0;
}

}  // namespace

void SetFrameLength(std::uint64_t us) {
    State().frameUs = us;
}

std::uint64_t FrameLength() {
    return State().frameUs;
}

std::uint64_t TimerCatchUpMs() {
    // Adding 999 rounds up: 16666 microseconds give 17 ms.
    return (State().frameUs + 999) / 1000;
}

void NoteWoken(std::uint64_t nowUs) {
    State().busySinceUs = nowUs;
}

void NotePresented(std::uint64_t nowUs) {
    Pacing& p = State();
    p.presentedUs = nowUs;
    p.busySinceUs = nowUs;
}

bool MayPresent(std::uint64_t nowUs) {
    return nowUs >= FrameAfterPresent(State());
}

bool MayPresentWhileBusy(std::uint64_t nowUs) {
    const Pacing& p = State();
    return p.frameUs != 0 && nowUs >= FrameAfterPresent(p) && nowUs >= p.busySinceUs + p.frameUs;
}

std::optional<std::uint64_t> NextWakeUs(bool damageOwed) {
    const Pacing& p = State();
    const std::uint64_t frame = FrameAfterPresent(p);
    std::optional<std::uint64_t> wake;
    if (std::optional<std::uint64_t> next = NextEventInstant()) {
        // Event times are in milliseconds, frames in microseconds. After a present at 100000 with
        // a frame of 16666, a timer due at 105 ms wakes at 116666.
        wake = std::max(*next * 1000, frame);
    }
    if (damageOwed) {
        wake = wake ? std::min(*wake, frame) : frame;
    }
    return wake;
}

void SetBusyPresenter(void (*present)()) {
    State().presenter = present;
}

void NoteWindowDrawing() {
    const Pacing& p = State();
    if (p.presenter != nullptr && MayPresentWhileBusy(kernel::NowUs())) {
        p.presenter();
    }
}

void ResetFramePacing() {
    State() = Pacing{};
}

}  // namespace plat::windowing
