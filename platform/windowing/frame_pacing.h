// One wake-up per display frame, for the backends that show windows on a real display: every
// timer that falls due within a frame is handled in one wake-up, and the damage is presented
// in the same wake-up, at most once per frame. The backend says how long a frame is and tells
// when it woke and when it presented; the window manager asks it to present while a message
// handler draws for longer than a frame, so that the drawing shows as it goes. Without a frame
// length (the headless backend) nothing is paced and timers keep the exact virtual time.
#pragma once

#include <cstdint>
#include <optional>

namespace plat::windowing {

constexpr std::uint64_t kDefaultFrameUs = 1000000 / 60;

// Microseconds per frame; 0 stops pacing.
void SetFrameLength(std::uint64_t us);
std::uint64_t FrameLength();
// How far behind a timer may fall and still get each of its periods: one frame, rounded up to
// whole milliseconds (0 without pacing: a late timer then skips to its next instant).
std::uint64_t TimerCatchUpMs();

// The backend's wait ended at nowUs: handling starts.
void NoteWoken(std::uint64_t nowUs);
// The backend pushed the windows' damage at nowUs.
void NotePresented(std::uint64_t nowUs);
// Whether a present at nowUs, once the queue is empty, keeps to one per frame.
bool MayPresent(std::uint64_t nowUs);
// Whether a present at nowUs may come while messages are still being handled: a frame has
// passed since the last present and since the wake-up (or the last present) began the
// handling, so that a wake-up that handles its messages within a frame presents once, at
// its end.
bool MayPresentWhileBusy(std::uint64_t nowUs);

// The instant (microseconds of the kernel's clock) to wake at: the next timer or scheduled
// action, but not before a frame has passed since the last present, so that timers due
// within one frame share one wake-up; and when damage is owed, a frame after the last
// present. Nothing when nothing is to come.
std::optional<std::uint64_t> NextWakeUs(bool damageOwed);

// The backend's present of what drawing wrote so far, or null; called while a handler draws,
// when MayPresentWhileBusy.
void SetBusyPresenter(void (*present)());
// A drawing call is about to write on a window's pixels.
void NoteWindowDrawing();

void ResetFramePacing();

}  // namespace plat::windowing
